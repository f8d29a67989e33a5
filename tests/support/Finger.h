#pragma once

#include <cstdint>

#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace tuvelo::test {

/// Touches the screen the way a finger does, stepping the scene one frame after each change:
///     Finger finger(*scene, *input);
///     finger.Tap({270, 480});              // Began, Stationary, Ended on three frames
///     finger.TapWorld(*camera, tilePosition);
///     finger.Press(a); finger.Move(b); finger.Release();  // a drag
/// After each call the frame that showed the change has run, so its events can be checked.
class Finger {
public:
    /// A touch-screen finger, or the mouse's primary button (which is a finger only while
    /// the input lets the mouse act as one).
    enum class Source { Touch, Mouse };

    Finger(Scene& scene, Input& input, Source source = Source::Touch, std::int64_t deviceId = 1);

    /// Seconds of each frame the finger steps.
    float frameSeconds = 1.0f / 60.0f;

    /// Presses, holds for `holdFrames` more frames, and lifts at the same point.
    void Tap(Vector2 screenPoint, int holdFrames = 1);
    /// Taps where `world` appears through `camera`; a point behind the camera or off the
    /// screen fails the test instead.
    bool TapWorld(const Camera& camera, Vector3 world, int holdFrames = 1);

    void Press(Vector2 screenPoint);
    void Move(Vector2 screenPoint);
    /// Lifts where the finger is.
    void Release();
    /// The touch screen gives up the touch (a touch source only).
    void Cancel();
    /// Steps `frames` frames without changing anything (the finger rests).
    void Hold(int frames = 1);

    bool IsDown() const { return _down; }
    Vector2 Position() const { return _position; }

private:
    void Frame() { _scene->Step(frameSeconds); }

    Scene* _scene;
    Input* _input;
    Source _source;
    std::int64_t _deviceId;
    bool _down = false;
    Vector2 _position;
};

}  // namespace tuvelo::test
