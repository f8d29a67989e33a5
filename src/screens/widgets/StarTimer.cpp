/*
 * Runs a level's star countdown and prints a timer's remaining time. PlayTimer builds one sequence
 * of three steps; the end of each step writes the new star count and greys a star. Pause, Resume
 * and IsRunning act on that sequence through _tween, so they concern the latest run only. The
 * numeric display is separate and is driven by its Timer's event while enabled.
 */
#include "screens/widgets/StarTimer.h"

#include <algorithm>
#include <cmath>

#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/timers/Timer.h"
#include "screens/widgets/Blinks.h"

namespace tuvelo {

void ContinuesTimer::Awake() {
    if (!colorChangers.empty())
        return;
    for (GameObject* child : Object().Children()) {
        if (auto* changer = child->GetComponent<ImageColorChanger>())
            colorChangers[changer->ID()] = changer;
    }
}

void ContinuesTimer::PlayTimer() {
    // An earlier run has to end first, or both would drive the slider and the star count.
    _tween.Kill();
    if (notepad != nullptr)
        notepad->Add("achieved stars count", std::to_string(achievableStarsCount), false);
    // Kept at 1 or more because it divides the slider target below.
    const int stars = std::max(1, achievableStarsCount);
    const float third = std::max(0.001f, duration) / 3.0f;
    if (slider != nullptr)
        slider->SetValue(1);
    SequenceHandle run = Tweens().Sequence().SetOwner(this);
    for (int lost = 1; lost <= 3; ++lost) {
        // With 3 stars and a duration of 90, left is 2, 1, 0 and the slider targets are 2/3, 1/3
        // and 0, at 30 seconds each.
        const int left = achievableStarsCount - lost;
        // Without a slider an empty interval takes the step's place, so the stars are still lost
        // on time.
        TweenHandle step =
            slider != nullptr
                ? Tweens().To<float>(
                      [this] { return slider->Value(); }, [this](float v) { slider->SetValue(v); },
                      static_cast<float>(std::max(0, left)) / static_cast<float>(stars), third)
                : Tweens().Sequence().AppendInterval(third);
        step.OnComplete([this, left] {
            if (notepad != nullptr)
                notepad->Add("achieved stars count", std::to_string(left), false);
            // The star just lost is one above those left: after the first third left is 2 and the
            // key is "3 star".
            auto it = colorChangers.find(std::to_string(left + 1) + " star");
            if (it != colorChangers.end() && it->second != nullptr)
                it->second->ChangeColor(disableColor, 0.1f);
        });
        run.Append(step);
    }
    _tween = run;
}

void ContinuesTimer::Pause() {
    _tween.Pause();
}

void ContinuesTimer::Resume() {
    _tween.Play();
}

bool ContinuesTimer::IsRunning() const {
    return _tween.IsPlaying();
}

void ContinuesTimer::ResetStars(Color wonColor) {
    // Killed first, so that no later step greys a star again or moves the slider. The star count
    // in the notepad is not touched here.
    _tween.Kill();
    for (auto& [id, changer] : colorChangers) {
        if (changer != nullptr)
            changer->ChangeColor(wonColor, 0.001f);
    }
    if (slider != nullptr)
        slider->SetValue(1);
}

void NumericTimerUI::OnEnable() {
    if (timer == nullptr)
        timer = Object().GetComponent<Timer>();
    if (timer != nullptr)
        _subs += timer->OnPassedSecond.Subscribe(
            [this](int passed, float remaining) { HandlePassedSecond(passed, remaining); });
}

void NumericTimerUI::OnDisable() {
    _subs.Clear();
}

void NumericTimerUI::HandlePassedSecond(int /*passed*/, float remaining) {
    // For 125.7 seconds r is 125, giving "02" and "05". Minutes need the leading zero below 600
    // seconds, which is ten minutes.
    const int r = static_cast<int>(remaining);
    const int m = r / 60;
    const int s = static_cast<int>(std::fmod(remaining, 60.0f));
    if (minutes != nullptr)
        minutes->text = (r < 600 ? "0" : "") + std::to_string(m);
    if (seconds != nullptr)
        seconds->text = (s < 10 ? "0" : "") + std::to_string(s);
}

}  // namespace tuvelo
