#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Image;
class Note;
class Slider;

/// How a progress bar turns a note into its value.
enum class UpdateApproach { NONE = 0, USE_REMINDER = 1, USE_COEFFICIENT = 2 };

/// Follows the note `key` and shows it as a fill: `coefficient` * note, or note mod `remider`.
class ProgressBar : public Component {
public:
    UpdateApproach approach = UpdateApproach::NONE;
    std::string key;
    float coefficient = 1;
    /// Above 0 (checked where content is read; 0 here shows the note unreduced).
    int remider = 10;

    virtual void SetValue(float /*newValue*/, float /*duration*/) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleNote(const Note& note);

    Subscriptions _subs;
};

/// A slider that glides to each new value.
class ContinuesProgressBar : public ProgressBar {
public:
    Slider* slider = nullptr;

    void SetValue(float newValue, float duration) override;
    /// At once.
    void SetValue(float newValue);
    float Value() const;

private:
    TweenHandle _tween;
};

/// One image of a discrete bar.
class OnImage : public Component {
public:
    Image* image = nullptr;
    void ChangeImageVisibility(bool newState);
};

/// A row of images: the first `value` of them shown.
class DiscreteProgressBar : public ProgressBar {
public:
    /// Its `OnImage` children in child order, gathered on first use when empty.
    std::vector<OnImage*> onImages;

    void SetValue(float newValue, float duration) override;
};

}  // namespace tuvelo
