/*
 * Plays scripted gestures into the input and runs a scene frame after each change, so no two
 * changes fall into one frame. Press, Move, Release and Cancel record the finger's state, feed the
 * input as touch or mouse, then step the scene; the taps are built from them. A gesture begins
 * with Press and ends with Release or Cancel.
 */
#include "support/Finger.h"

#include <gtest/gtest.h>

namespace tuvelo::test {

Finger::Finger(Scene& scene, Input& input, Source source, std::int64_t deviceId)
    : _scene(&scene), _input(&input), _source(source), _deviceId(deviceId) {}

void Finger::Tap(Vector2 screenPoint, int holdFrames) {
    // Press and Release step a frame each, so a tap takes holdFrames + 2 frames, and two even when
    // holdFrames is 0.
    Press(screenPoint);
    Hold(holdFrames);
    Release();
}

bool Finger::TapWorld(const Camera& camera, Vector3 world, int holdFrames) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    // Depth is tested first, because a point behind the camera can still project to x and y within
    // the screen.
    if (screen.z <= camera.nearClipPlane) {
        ADD_FAILURE() << "cannot tap " << ToString(world) << ": it is not in front of the camera";
        return false;
    }
    if (screen.x < 0 || screen.y < 0 || screen.x > camera.PixelWidth() ||
        screen.y > camera.PixelHeight()) {
        ADD_FAILURE() << "cannot tap " << ToString(world) << ": it is off the screen at ("
                      << screen.x << ", " << screen.y << ")";
        return false;
    }
    Tap({screen.x, screen.y}, holdFrames);
    return true;
}

void Finger::Press(Vector2 screenPoint) {
    EXPECT_FALSE(_down) << "the finger is already down";
    _position = screenPoint;
    _down = true;
    if (_source == Source::Touch) {
        _input->FeedTouch(_deviceId, TouchAction::Down, screenPoint);
    } else {
        // The pointer moves before the button goes down, so the press starts at the new point.
        _input->FeedMouseMove(screenPoint);
        _input->FeedMouseButton(0, true);
    }
    Frame();
}

void Finger::Move(Vector2 screenPoint) {
    EXPECT_TRUE(_down) << "the finger must be down to move";
    _position = screenPoint;
    if (_source == Source::Touch) {
        _input->FeedTouch(_deviceId, TouchAction::Move, screenPoint);
    } else {
        _input->FeedMouseMove(screenPoint);
    }
    Frame();
}

void Finger::Release() {
    EXPECT_TRUE(_down) << "the finger must be down to lift";
    _down = false;
    if (_source == Source::Touch) {
        _input->FeedTouch(_deviceId, TouchAction::Up, _position);
    } else {
        _input->FeedMouseButton(0, false);
    }
    Frame();
}

void Finger::Cancel() {
    EXPECT_EQ(_source, Source::Touch) << "only a touch screen cancels a touch";
    EXPECT_TRUE(_down) << "the finger must be down to be canceled";
    _down = false;
    _input->FeedTouch(_deviceId, TouchAction::Cancel, _position);
    Frame();
}

void Finger::Hold(int frames) {
    for (int i = 0; i < frames; ++i)
        Frame();
}

}  // namespace tuvelo::test
