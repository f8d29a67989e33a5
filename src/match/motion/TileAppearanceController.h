#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/motion/TileController.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class MeshRenderer;
class SpriteRenderer;
struct Sprite;

/// Gives a tile its picture (the sprite named like its tile ID) and tints its body: the select
/// colour under a finger, its holder's colour while the holder spells a word, and a looping
/// blink while the hint points at it.
class TileAppearanceController : public TileController {
public:
    /// Refill the picture whenever a field is generated.
    bool fillWithRandomSprite = true;
    /// The body whose material colour "_Color" is tinted.
    MeshRenderer* renderer = nullptr;
    Color deselectColor = Color::White();
    /// Under a finger, and the colour of the player's holder spelling a word.
    Color selectColor = Color::White();
    /// The colour of any other holder spelling a word.
    Color opponentSelectColor = Color::White();
    Color blinkColor = Color::White();
    /// Seconds of each half of a blink.
    float blinkDuration = 0.4f;
    /// Every sprite renderer below the tile, collected when it is created.
    std::vector<SpriteRenderer*> spriteRenderers;
    /// The picture last applied.
    std::shared_ptr<const Sprite> sprite;

    void FillSpriteRenderers(bool normal = true);
    /// Asks every tile to refill its picture.
    void FillWithNewSprite();
    /// Tweens the body to `color` in a third of the tile's cycle, unless it is that colour.
    void ChangeColor(Color color);
    /// The look the tile rests in (a skin's): the resting colour, to which a tile at rest
    /// turns, and the texture of its faces under the letter (a picture below the content
    /// folder; empty for a plain face). Tints under a finger or in a holder tint that texture.
    void SetRestingLook(Color color, const std::string& faceTexture);
    /// Blinks towards `blinkColor` and back until a tile is touched.
    void Blink();
    /// The hint points at this tile: it blinks.
    bool Blinking() const { return _blinking; }
    Color GetTrueColor(const std::string& holderID) const;
    /// The body's current colour.
    Color CurrentColor() const;
    const TweenHandle& ColorTween() const { return colorTween; }

protected:
    void Awake() override;
    void Start() override;
    void AfterOnEnable() override;
    void AfterOnDisable() override;
    void HandlePhysicStateChange(bool newState) override;
    void HandleNews(const Message& message) override;
    void HandleTileDeselect() override;
    void HandleTileSelect() override;
    void HandleTileChoose() override;
    /// A tile taken back from a holder drops the tint it had there (or from the finger on it).
    void HandleBackToUnChoosed() override;

private:
    void HandleTileSelecting(Tile* selecting);
    void HandleGeneration(const std::vector<std::string>& levelIdList);
    void SetColor(Color color);

    TweenHandle colorTween;
    bool _blinking = false;
    Subscriptions _ownSubs;
};

}  // namespace tuvelo
