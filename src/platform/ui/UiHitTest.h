#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/ui/UiGeometry.h"

namespace tuvelo {

class Button;
class Graphic;
class Scene;

/// The one answer to "what widget is under this point", shared by the buttons, the touch
/// controller (through `Input::SetUiHitTest`) and the renderer's drawing order.
/// A graphic as laid out this moment, for drawing and hit tests.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    /// Its corners in screen pixels (bottom-left, top-left, top-right, bottom-right).
    UiQuad screen{};
    /// Its rectangle's size in canvas units, before scales.
    Vector2 size;
    /// Every canvas group above lets taps reach it.
    bool blocksRaycasts = true;
};

namespace UiHitTest {

/// Every graphic that draws, laid out in one pass down each canvas, in drawing order.
std::vector<UiDrawItem> DrawList(const Scene& scene);
/// Every graphic that draws, in drawing order: canvases by sorting order, then scene order;
/// inside a canvas, hierarchy order, so later siblings and children lie on top.
std::vector<Graphic*> DrawOrder(const Scene& scene);
/// The topmost raycast target under the screen point whose canvas groups let taps reach it.
Graphic* Raycast(const Scene& scene, Vector2 screenPoint);
bool IsOverUi(const Scene& scene, Vector2 screenPoint);
/// Whether a picture or panel at least half opaque covers the whole screen of `width` by
/// `height` pixels: the world under it is not drawn, so nothing 3D shows through a full-screen
/// panel.
bool HidesWorld(const std::vector<UiDrawItem>& items, float width, float height);
/// The button that takes a tap at the point: the first active button on the hit widget or
/// above it; none when nothing is hit or no button is there.
Button* ButtonAt(const Scene& scene, Vector2 screenPoint);

}  // namespace UiHitTest
}  // namespace tuvelo
