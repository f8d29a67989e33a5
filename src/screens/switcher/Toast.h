#pragma once

#include <string>

#include "core/MonoSingleton.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class CanvasGroup;
class Text;

/// A short line over every screen that says why a tap did nothing ("hearts are full"). It
/// takes no taps and leaves by itself; it runs on real time, so it works behind the pause.
class Toast : public MonoSingleton<Toast> {
public:
    static constexpr float kShownSeconds = 2.2f;
    static constexpr float kFadeSeconds = 0.35f;

    Text* text = nullptr;
    CanvasGroup* group = nullptr;

    /// Shows `message`, replacing the one shown.
    void Show(const std::string& message);
    /// The refusal sound ("Obstacle") and `message`, through the instance when there is one.
    static void Refuse(const std::string& message);
    /// The message shown last; empty before any.
    const std::string& Message() const { return _message; }
    bool IsShown() const;

private:
    std::string _message;
    TweenHandle _fade;
};

}  // namespace tuvelo
