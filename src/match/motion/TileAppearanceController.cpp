/*
 * Shows the sprite that belongs to the tile's ID and tints the tile's body through colour tweens.
 * Tile events and broadcasts arrive through the handlers of the base class, and two further
 * subscriptions are held here. `ChangeColor` and `Blink` share `colorTween` and kill the old tween
 * before starting another, so one tween at a time drives the colour. `deselectColor` is the
 * resting colour that most handlers return to.
 */
#include "match/motion/TileAppearanceController.h"

#include "core/BroadCast.h"
#include "core/lists/SpriteLoader.h"
#include "match/field/Generator.h"
#include "match/tiles/Tile.h"
#include "platform/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"

namespace tuvelo {

void TileAppearanceController::Awake() {
    spriteRenderers = Object().GetComponentsInChildren<SpriteRenderer>(true);
}

void TileAppearanceController::Start() {
    // Done here and not in `Awake`, because the base class looks up `tile` in `OnEnable`.
    FillSpriteRenderers();
}

void TileAppearanceController::AfterOnEnable() {
    // Kept apart from the base's `_subs`, which the base clears itself before it calls
    // `AfterOnDisable`.
    _ownSubs += Tile::OnSelecting.Subscribe(this, &TileAppearanceController::HandleTileSelecting);
    _ownSubs += Generator::OnGenerated.Subscribe(
        [this](const std::vector<std::string>& ids) { HandleGeneration(ids); });
}

void TileAppearanceController::AfterOnDisable() {
    _ownSubs.Clear();
}

void TileAppearanceController::FillSpriteRenderers(bool /*normal*/) {
    const SpriteLoader* loader = SpriteLoader::Instance();
    if (loader == nullptr || tile == nullptr)
        return;
    sprite = loader->GetSprite(tile->ID(), "");
    for (SpriteRenderer* r : spriteRenderers)
        r->sprite = sprite;
}

void TileAppearanceController::FillWithNewSprite() {
    // The broadcast comes back to this controller as well, through `HandleNews`.
    BroadCast::BroadcastMessage("New Sprites", "");
}

void TileAppearanceController::HandleGeneration(const std::vector<std::string>&) {
    if (fillWithRandomSprite)
        FillSpriteRenderers();
}

Color TileAppearanceController::CurrentColor() const {
    return renderer != nullptr ? renderer->SharedMaterial()->GetColor(Material::kColor)
                               : Color::Clear();
}

void TileAppearanceController::SetColor(Color color) {
    if (renderer != nullptr)
        renderer->GetMaterial().SetColor(Material::kColor, color);
}

void TileAppearanceController::ChangeColor(Color color) {
    if (renderer == nullptr || CurrentColor() == color)
        return;
    // Killing a blink puts the body back to `deselectColor` through its kill handler, so the new
    // tween starts from there.
    colorTween.Kill();
    // A cycle of 0.6 seconds gives 0.2, the same as the fallback without a tile.
    const float seconds = tile != nullptr ? tile->CycleDuration() / 3 : 0.2f;
    colorTween = Tweens()
                     .To<Color>([this] { return CurrentColor(); }, [this](Color c) { SetColor(c); },
                                color, seconds)
                     .SetEase(Ease::InOutSine)
                     .SetOwner(this)
                     .SetLink(&Object());
}

void TileAppearanceController::SetRestingLook(Color color, const std::string& faceTexture) {
    // Must be read before `deselectColor` is overwritten, or the body would be compared with the
    // new colour. A tinted or tweening tile is left as it is and takes the new resting colour when
    // a later handler returns it to rest.
    const bool atRest = CurrentColor() == deselectColor && !colorTween.IsActive();
    deselectColor = color;
    if (renderer != nullptr)
        renderer->GetMaterial().mainTexture = faceTexture;
    if (atRest)
        ChangeColor(color);
}

void TileAppearanceController::Blink() {
    if (renderer == nullptr)
        return;
    // Has to come before `_blinking` is set below: the kill handler of an earlier blink sets the
    // flag to false.
    colorTween.Kill();
    auto get = [this] { return CurrentColor(); };
    auto set = [this](Color c) { SetColor(c); };
    SequenceHandle blink = Tweens().Sequence().SetOwner(this).SetLink(&Object());
    // One loop is two halves: at 0.4 seconds each, it takes 0.8 seconds to reach `blinkColor` and
    // return.
    blink.Append(Tweens().To<Color>(get, set, blinkColor, blinkDuration).SetEase(Ease::InExpo));
    blink.Append(
        Tweens().To<Color>(get, set, deselectColor, blinkDuration).SetEase(Ease::OutCubic));
    // -1 repeats without end, so the blink lasts until it is killed, for example by a tile being
    // selected or by `ChangeColor`.
    blink.SetLoops(-1, LoopType::Restart);
    // Reads `deselectColor` at the moment of the kill, so a resting colour set during the blink is
    // the one the body ends in.
    blink.OnKill([this] {
        _blinking = false;
        SetColor(deselectColor);
    });
    colorTween = blink;
    _blinking = true;
}

Color TileAppearanceController::GetTrueColor(const std::string& holderID) const {
    // Every ID other than "player holder" gets the opponent's colour.
    return holderID == "player holder" ? selectColor : opponentSelectColor;
}

void TileAppearanceController::HandleTileSelect() {
    ChangeColor(selectColor);
}
void TileAppearanceController::HandleTileDeselect() {
    ChangeColor(deselectColor);
}
void TileAppearanceController::HandleTileChoose() {
    ChangeColor(deselectColor);
}
void TileAppearanceController::HandleBackToUnChoosed() {
    ChangeColor(deselectColor);
}

void TileAppearanceController::HandlePhysicStateChange(bool newState) {
    if (newState)
        ChangeColor(deselectColor);
}

// The event is static and the argument is ignored: selecting one tile stops the colour tweens of
// all listening tiles, which ends the hint on each of them.
void TileAppearanceController::HandleTileSelecting(Tile*) {
    colorTween.Kill();
}

void TileAppearanceController::HandleNews(const Message& message) {
    if (message.Title() == "New Sprites") {
        FillSpriteRenderers();
        return;
    }
    if (message.Title() == "help center") {
        // Each hinted tile has its own message, and the comparison picks the one controller it is
        // for.
        if (message.Description() == "blink" && message.Content().As<Tile>() == tile)
            Blink();
        return;
    }
    if (message.Title() != "executive" || tile == nullptr)
        return;
    // The content of an "executive" message is read as a holder ID; a message without text is
    // ignored.
    const std::string* holderID = message.Content().AsText();
    if (holderID == nullptr)
        return;
    // An empty ID addresses every tile, whichever holder it is in. Otherwise tiles of other
    // holders keep their colour.
    if (holderID->empty()) {
        ChangeColor(deselectColor);
    } else if (*holderID == tile->HolderID()) {
        // "true word" for "ai holder" turns that holder's tiles to `opponentSelectColor`; any
        // other description returns them to rest.
        ChangeColor(message.Description() == "true word" ? GetTrueColor(*holderID) : deselectColor);
    }
}

}  // namespace tuvelo
