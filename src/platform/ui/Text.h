#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace tuvelo {

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A line or paragraph of text in DejaVu Sans, laid out in its rectangle by the window's
/// renderer (headless, nothing is measured: the rectangle is its size). Text that would not
/// fit is drawn smaller. Labels let taps through unless `raycastTarget` is set.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    /// Canvas units (the height of a line, as a point size is).
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    /// Breaks lines at the rectangle's width.
    bool wrap = true;
};

/// The font files the renderer draws with.
struct Fonts {
    static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

}  // namespace tuvelo
