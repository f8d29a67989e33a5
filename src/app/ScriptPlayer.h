#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/Script.h"
#include "platform/Component.h"

namespace tuvelo {

class Camera;
class GameObject;
class Input;
class Notepad;
class PhysicsWorld;
class Tile;

/// Plays a script's steps one after the other, as a person would: taps, keys and drags go
/// into the input exactly as the window feeds a finger or a key, so the same touch and widget
/// hit tests decide what they reach. Checks read the state, the notes and the widgets. The
/// first step that fails ends the script with one error line naming the script line.
class ScriptPlayer : public Component {
public:
    Input* input = nullptr;
    Camera* camera = nullptr;
    PhysicsWorld* physics = nullptr;
    /// Layers the touch rays hit (the touch controller's).
    std::uint32_t touchLayers = 0;
    /// The notepad that `expect` reads notes from.
    const Notepad* notepad = nullptr;
    /// Seconds a tile tap waits for its tile to come free (still falling, flying or covered).
    float tileWaitSeconds = 3;

    /// Starts playing from its first step on the next update.
    void Play(Script script);
    /// Once the script ended: 0 when every step was done, 3 when one failed.
    std::optional<int> ExitCode() const { return _exitCode; }

protected:
    void Update() override;

private:
    enum class Progress { Done, Waiting };

    Progress Do(const ScriptSteps::Wait& step);
    Progress Do(const ScriptSteps::At& step);
    Progress Do(const ScriptSteps::Until& step);
    Progress Do(const ScriptSteps::TapPoint& step);
    Progress Do(const ScriptSteps::TapTile& step);
    Progress Do(const ScriptSteps::TapWidget& step);
    Progress Do(const ScriptSteps::PressKey& step);
    Progress Do(const ScriptSteps::Drag& step);
    Progress Do(const ScriptSteps::ExpectState& step);
    Progress Do(const ScriptSteps::ExpectNote& step);
    Progress Do(const ScriptSteps::ExpectHolder& step);
    Progress Do(const ScriptSteps::ExpectHint& step);
    Progress Do(const ScriptSteps::ExpectWidget& step);

    /// A finger down at the screen point now, lifted after `hold` seconds (none: two frames).
    Progress Tap(Vector2 screenPoint, std::optional<float> hold);
    /// Where a person would touch the tile to hit it; none when it is off screen or covered.
    std::optional<Vector2> TouchPoint(const Tile& tile) const;
    /// The IDs of the tiles the hint blinks, in activation order, joined by ".".
    static std::string BlinkingTiles();
    /// "" when the widget is as the check says, else what was found instead.
    std::string WidgetMismatch(const ScriptSteps::ExpectWidget& step) const;
    /// Ends the script with status 3 and the line "FILE:LINE: what".
    Progress Fail(const std::string& what);
    float Clock() const;
    float StepSeconds() const { return Clock() - _stepStart; }

    std::optional<Script> _script;
    std::size_t _next = 0;
    bool _stepBegun = false;
    float _stepStart = 0;
    int _stepFrame = 0;
    bool _fingerDown = false;
    Vector2 _fingerAt;
    std::optional<int> _exitCode;
};

}  // namespace tuvelo
