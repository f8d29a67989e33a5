#pragma once

#include <map>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class ImageColorChanger;
class Notepad;
class Slider;
class Text;
class Timer;

/// The star timer of a level: a slider running down in three equal thirds over `duration`,
/// each third taking away a star: "achieved stars count" goes 3, 2, 1, 0 (unannounced) and
/// the colour changer of the lost star ("3 star", "2 star", "1 star") greys out.
class ContinuesTimer : public Component {
public:
    Notepad* notepad = nullptr;
    /// Seconds of the whole run; above 0 (checked where content is read).
    float duration = 90;
    Color disableColor{0.35f, 0.38f, 0.48f, 1};
    /// Shows the stars still to win as its fill (from 1 down to 0).
    Slider* slider = nullptr;
    int achievableStarsCount = 3;
    /// By ID; filled from its children when it is created, if empty.
    std::map<std::string, ImageColorChanger*> colorChangers;

    void PlayTimer();
    void Pause();
    void Resume();
    bool IsRunning() const;
    /// A run was started and has not ended (it may be paused).
    bool InRun() const { return _tween.IsActive(); }
    /// Stops any run and shows every star won again.
    void ResetStars(Color wonColor);

protected:
    void Awake() override;

private:
    TweenHandle _tween;
};

/// Shows a `Timer`'s remaining time as minutes and seconds, each of two digits.
class NumericTimerUI : public Component {
public:
    Text* minutes = nullptr;
    Text* seconds = nullptr;
    /// The `Timer` on its object when not set.
    Timer* timer = nullptr;

    void HandlePassedSecond(int passed, float remaining);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscriptions _subs;
};

}  // namespace tuvelo
