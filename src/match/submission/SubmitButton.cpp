/*
 * Connects the executive's verdict on a holder's word to a button and passes taps on to the
 * player. Broadcast messages naming this button's holder switch it on or off, which sets both
 * interactability and colours. An accepted tap submits through the player, darkens the button and
 * then raises the submission event. A refused tap only plays a sound and shakes the tiles.
 */
#include "match/submission/SubmitButton.h"

#include "audio/AudioManager.h"
#include "core/BroadCast.h"
#include "core/Callbacks.h"
#include "match/holder/Holder.h"
#include "match/players/Player.h"
#include "match/tiles/Tile.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {

Event<> SubmitButton::NewWordSubmitted;
static StaticReset gReset{[] { SubmitButton::NewWordSubmitted.Clear(); }};

void SubmitButton::OnEnable() {
    _subs += BroadCast::Handle.Subscribe(this, &SubmitButton::HandleNews);
}

void SubmitButton::OnDisable() {
    _subs.Clear();
}

void SubmitButton::HandleNews(const Message& message) {
    if (message.Title() != "executive")
        return;
    const std::string* holder = message.Content().AsText();
    // Several holders may be reported under the same title, so the ID in the content decides
    // whether the verdict concerns this button.
    if (holder && *holder == holderID)
        ChangeActivation(message.Description() == "true word");
}

void SubmitButton::ChangeActivation(bool state) {
    // Verdicts can follow each other faster than the 0.4-second blend; the old one must not keep
    // pulling toward the other colours.
    _colorTween.Kill();
    if (button)
        button->interactable = state;
    const Color target = state ? enableColor : disableColor;
    SequenceHandle sequence = Tweens().Sequence();
    if (buttonImage)
        sequence.Insert(0, UiTweens::Color(Tweens(), *buttonImage, target, 0.4f));
    // Inserted at 0 like the plate's tween, so plate and label change together.
    if (persianText) {
        const Color label = state ? labelEnableColor : labelDisableColor;
        sequence.Insert(0, UiTweens::Color(Tweens(), *persianText, label, 0.4f));
    }
    sequence.SetOwner(this);
    _colorTween = sequence;
}

Player* SubmitButton::FindPlayerOnTutorial() {
    for (Player* p : GetScene().FindObjectsOfType<Player>()) {
        if (p->id == "Personal Player")
            return p;
    }
    return nullptr;
}

void SubmitButton::RefuseTap() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Obstacle");
    // Earlier shakes are completed before the positions are compared below: a tile caught in
    // mid-shake would be off its slot and be skipped.
    for (TweenHandle& shake : _shakes)
        shake.Complete();
    _shakes.clear();
    const Holder* holder = Holder::Get(holderID);
    if (holder == nullptr)
        return;
    for (Tile* tile : holder->list) {
        // Only tiles standing in their slots: one still flying there is moved by its flight.
        Transform& t = tile->GetTransform();
        if (!Vector3::Approximately(t.Position(), Holder::GetCurrentPosition(tile)))
            continue;
        _shakes.push_back(TransformTweens::ShakePosition(Tweens(), t, kShakeSeconds,
                                                         Vector3{0.18f, 0, 0}, 14, 0, true)
                              .SetOwner(this));
    }
}

void SubmitButton::Submit() {
    // Interactability is the only gate here; the word itself is not checked again.
    if (!button || !button->interactable)
        return;
    if (!_player)
        _player = FindPlayerOnTutorial();
    if (_player)
        _player->Submit();
    // Darkened at once, without waiting for the executive's next verdict, so a second tap right
    // after this one is turned away by the check above.
    ChangeActivation(false);
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("submit");
    ExecuteActionIfNotNull(NewWordSubmitted);
}

}  // namespace tuvelo
