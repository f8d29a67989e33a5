/*
 * Keeps a name label on top of its tower and mirrors it onto a screen widget. State changes drive
 * only the scale of the label object; LateUpdate then copies position and scale to the widget, so
 * the widget needs no tween of its own. TowerText adds the drawing of a name at each activation
 * and a text for what the opponent is doing. Both classes keep their subscriptions in the shared
 * _subs, which OnDisable clears.
 */
#include "match/towers/TowerText.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/lists/IDSpriteList.h"
#include "match/opponent/AIPlayer.h"
#include "match/towers/Tower.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tuvelo {

void TowerLabel::OnEnable() {
    if (text == nullptr && view != nullptr)
        text = view->Object().GetComponentInChildren<Text>(true);
    // Starts at nothing, so that the change to PLAY has something to grow from.
    GetTransform().SetLocalScale(Vector3::Zero());
    AfterOnEnable();
    _subs += GameManager::OnStateChange.Subscribe(this, &TowerLabel::HandleNewState);
}

void TowerLabel::OnDisable() {
    _subs.Clear();
}

void TowerLabel::HandleNewState(AppState state) {
    // The previous scaling may still be running when states change quickly; two tweens would pull
    // the same scale in different directions.
    _scaleTween.Kill();
    const bool play = state == AppState::PLAY;
    _scaleTween =
        TransformTweens::Scale(Tweens(), GetTransform(), play ? 1.0f : 0.0f, kScaleSeconds)
            .SetEase(Ease::InOutSine)
            .SetOwner(this);
    if (play && text != nullptr && tower != nullptr)
        text->color = tower->GetColor();
}

void TowerLabel::LateUpdate() {
    Transform& transform = GetTransform();
    if (tower != nullptr) {
        Vector3 position = transform.Position();
        // Only y follows the tower, so x and z stay as the scene placed them.
        position.y = tower->Height();
        transform.SetPosition(position);
    }
    if (view == nullptr)
        return;
    const bool shown = camera != nullptr && camera->IsActiveAndEnabled();
    // Compared first, so SetActive is called only on a real change and not each frame.
    if (view->Object().ActiveSelf() != shown)
        view->Object().SetActive(shown);
    if (!shown)
        return;
    view->PlaceAtWorld(*camera, transform.Position());
    view->GetTransform().SetLocalScale(transform.LocalScale());
}

void TowerText::AfterOnEnable() {
    if (text == nullptr)
        text = Object().GetComponent<Text>();
    if (image == nullptr)
        image = Object().GetComponent<Image>();
    _emojiTags.clear();
    for (const auto& emoji : emojis) {
        if (emoji != nullptr)
            _emojiTags[emoji->name] = emoji;
    }
    UpdatePlayerName();
    _subs += AIPlayer::OnAIPlayerStateChange.Subscribe(this, &TowerText::HandleAIPlayerStateChange);
}

void TowerText::UpdatePlayerName() {
    // A run ends after four names and the next draw starts an empty one. The memory is cleared
    // only between runs, so the first name of a new run may equal the last of the old one.
    if (!_towerTextNames || _towerTextNames->size() == kNamesRemembered) {
        _towerTextNames.emplace();
    }
    if (namesList == nullptr) {
        Log::Error("TowerText '" + Object().Name() + "': no names to draw from");
        return;
    }
    // Drawn among the usable names only, so the draw always ends.
    std::vector<const IDSprite*> eligible;
    for (const IDSprite& entry : namesList->Items()) {
        const auto& shown = *_towerTextNames;
        if (entry.ID() != kHumanName &&
            std::find(shown.begin(), shown.end(), entry.ID()) == shown.end()) {
            eligible.push_back(&entry);
        }
    }
    // With four usable names the fourth draw of a run still finds one, as three are remembered by
    // then. A shorter list can end up here, and the label then keeps its former name.
    if (eligible.empty()) {
        Log::Error("TowerText '" + Object().Name() + "': no name left to draw");
        return;
    }
    const IDSprite& pick =
        *eligible[static_cast<std::size_t>(Random::Range(0, static_cast<int>(eligible.size())))];
    if (persianTextPlace != nullptr)
        persianTextPlace->sprite = pick.GetSprite();
    if (text != nullptr)
        text->text = pick.ID();
    if (tower != nullptr)
        tower->PlayerName = pick.ID();
    _playerName = pick.ID();
    _towerTextNames->push_back(pick.ID());
}

void TowerText::HandleAIPlayerStateChange(const std::string& id, const std::string& state) {
    if (tower == nullptr || id != tower->ID() || stateText == nullptr)
        return;
    // Any state other than "think" and "placing" reads as "no word".
    stateText->text = state == "think" ? "thinking" : state == "placing" ? "placing" : "no word";
}

}  // namespace tuvelo
