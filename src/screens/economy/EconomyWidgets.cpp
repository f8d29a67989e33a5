/*
 * Two widgets that mirror game state on screen. HeartItemButton polls the heart count each frame
 * and acts only when it crosses the limit. ComboSliderUI is driven by the static Combo events it
 * subscribes to while enabled, filters them by relatedComboID, and keeps one tween handle that
 * each new combo step replaces.
 */
#include "screens/economy/EconomyWidgets.h"

#include "core/notepad/Notepad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "progression/boosters/Combo.h"
#include "screens/widgets/Blinks.h"

namespace tuvelo {

void HeartItemButton::Update() {
    const bool full = notepad != nullptr && notepad->GetMessageInt("hearts", 0) > 4;
    // Checked every frame; the tint is tweened only when the state turns, not once a frame.
    const int shown = full ? 1 : 0;
    // _shown starts at -1, so the first update always applies a state, whatever the scene had set.
    // Going from 5 hearts to 4 turns it from 1 to 0 and gives back the button and the white tint;
    // from 4 to 3 nothing is done. A missing notepad counts as not full.
    if (shown == _shown)
        return;
    _shown = shown;
    if (full) {
        if (button != nullptr)
            button->interactable = false;
        if (buttonChanger != nullptr)
            buttonChanger->ChangeColor(disableColor, 0.001f);
    } else if (rewardedButton == nullptr) {
        if (button != nullptr)
            button->interactable = true;
        if (buttonChanger != nullptr)
            buttonChanger->ChangeColor(Color::White(), 0.001f);
    }
}

void ComboSliderUI::OnEnable() {
    _subs += Combo::OnAdd.Subscribe(
        [this](const std::string& id, float t, int n) { HandleAdd(id, t, n); });
    _subs += Combo::OnStop.Subscribe([this](const std::string& id) {
        if (id == relatedComboID)
            _tween.Pause();
    });
    _subs += Combo::OnResume.Subscribe([this](const std::string& id) {
        if (id == relatedComboID)
            _tween.Play();
    });
    _subs += Combo::OnFinish.Subscribe([this](const std::string& id) {
        if (id == relatedComboID)
            _tween.Kill();
    });
    _subs += Combo::OnReset.Subscribe([this](const std::string& id) { HandleReset(id); });
}

void ComboSliderUI::OnDisable() {
    // The handlers capture this, so they must be gone before the component is.
    _subs.Clear();
    _tween.Kill();
}

void ComboSliderUI::HandleAdd(const std::string& id, float time, int count) {
    if (id != relatedComboID)
        return;
    // The old tween has to stop first, or it would go on pulling the slider down against the new
    // window.
    _tween.Kill();
    if (comboNumber != nullptr)
        comboNumber->text = std::to_string(count);
    if (combo == nullptr)
        return;
    // Starts full and falls evenly: with a window of 4 seconds the slider stands at 0.75 after one
    // second.
    combo->SetValue(1);
    _tween = UiTweens::Value(Tweens(), *combo, 0.0f, time).SetEase(Ease::Linear).SetOwner(this);
}

void ComboSliderUI::HandleReset(const std::string& id) {
    if (id != relatedComboID)
        return;
    // Finishing a combo only kills the tween and leaves slider and number as they are; this is
    // what clears them.
    _tween.Kill();
    if (combo != nullptr)
        combo->SetValue(0);
    if (comboNumber != nullptr)
        comboNumber->text = "0";
}

}  // namespace tuvelo
