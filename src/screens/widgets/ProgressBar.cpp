/*
 * Turns announced notes into a fill, shown by a gliding slider or by a row of images. The base
 * class filters by key, parses the message and scales it, then hands the result to the virtual
 * SetValue of the concrete bar. It listens only while enabled.
 */
#include "screens/widgets/ProgressBar.h"

#include <charconv>

#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {

void ProgressBar::OnEnable() {
    _subs += Notepad::Broadcast.Subscribe([this](const Note& n) { HandleNote(n); });
}

void ProgressBar::OnDisable() {
    _subs.Clear();
}

void ProgressBar::HandleNote(const Note& note) {
    if (approach == UpdateApproach::NONE || note.Title() != key)
        return;
    const std::string& text = note.Message();
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole message must be one int: "12" passes, while "1.5", "12 " and a number too large
    // for int leave the bar as it was.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return;
    // With remider 10 a note of 23 gives 3; the test above 0 also keeps the modulo from dividing
    // by zero.
    if (approach == UpdateApproach::USE_COEFFICIENT)
        SetValue(coefficient * static_cast<float>(n), 0.1f);
    else
        SetValue(static_cast<float>(remider > 0 ? n % remider : n), 0.1f);
}

void ContinuesProgressBar::SetValue(float newValue, float duration) {
    if (_tween.IsPlaying())
        _tween.Kill();
    if (slider == nullptr)
        return;
    _tween = UiTweens::Value(Tweens(), *slider, newValue, duration)
                 .SetEase(Ease::InOutSine)
                 .SetOwner(this);
}

void ContinuesProgressBar::SetValue(float newValue) {
    // A glide still running would overwrite the value set here.
    _tween.Kill();
    if (slider != nullptr)
        slider->SetValue(newValue);
}

float ContinuesProgressBar::Value() const {
    return slider != nullptr ? slider->Value() : 0;
}

void OnImage::ChangeImageVisibility(bool newState) {
    if (image == nullptr)
        image = Object().GetComponent<Image>();
    if (image != nullptr)
        image->SetEnabled(newState);
}

void DiscreteProgressBar::SetValue(float newValue, float /*duration*/) {
    // Looks at direct children only, and only until one is found; images added later are not
    // picked up.
    if (onImages.empty()) {
        for (GameObject* child : Object().Children()) {
            if (auto* on = child->GetComponent<OnImage>())
                onImages.push_back(on);
        }
    }
    // A value of 3 shows indexes 0, 1 and 2; 2.5 shows the same three, and 0 or less hides them
    // all.
    for (std::size_t i = 0; i < onImages.size(); ++i)
        onImages[i]->ChangeImageVisibility(static_cast<float>(i) < newValue);
}

}  // namespace tuvelo
