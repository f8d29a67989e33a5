#pragma once

#include "platform/Math.h"

namespace tuvelo {

/// Where a finger is in its life this frame. Every finger shows Began on its first frame and
/// exactly one Ended or Canceled on its last, with Moved or Stationary on the frames between.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

/// One finger on the screen, as seen this frame.
struct Touch {
    /// Small number, the lowest free while the finger is down; reused after it lifts.
    int fingerId = -1;
    /// Pixels, origin at the bottom-left corner of the screen, y up.
    Vector2 position;
    /// Pixels moved since the previous frame; zero on Began.
    Vector2 deltaPosition;
    /// Where the finger went down.
    Vector2 startPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// What a touch screen reports about one of its fingers.
enum class TouchAction { Down, Move, Up, Cancel };

}  // namespace tuvelo
