/*
 * Flattens the canvases of a scene into a list of graphics from back to front and finds what lies
 * under a screen point. `DrawList` picks the outermost canvases and `Walk` descends through each,
 * handing every object's frame to its children. `Raycast` searches that list from its end, and
 * `IsOverUi` and `ButtonAt` rely on its answer. The list is built anew for each query, so it fits
 * the current layout but costs a full walk.
 */
#include "platform/ui/UiHitTest.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tuvelo {
namespace {

bool HasCanvasAbove(const GameObject& object) {
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
        if (o->GetComponent<Canvas>())
            return true;
    }
    return false;
}

/// What a widget's children are laid out in: its rectangle and its map to canvas units.
struct Frame {
    UiRect rect;
    Affine2D toCanvas;
    float scale = 1;  // screen pixels per canvas unit
    // False once a canvas group here or higher up lets taps through.
    bool blocks = true;
};

// One enabled group that does not block is enough; disabled groups have no say.
bool GroupsBlock(const GameObject& o) {
    for (const auto& c : o.Components()) {
        const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (g && g->Enabled() && !g->blocksRaycasts)
            return false;
    }
    return true;
}

/// Lays the active tree out top down, so each widget costs the same whatever its depth.
void Walk(const GameObject& o, const Frame& parent, std::vector<UiDrawItem>& out) {
    // An object with neither a canvas nor a `RectTransform` passes its parent's frame on
    // unchanged.
    Frame own = parent;
    if (const auto* canvas = o.GetComponent<Canvas>()) {
        own.rect = canvas->Rect();
        // A nested canvas starts from the identity, so scales and turns above it do not reach its
        // widgets.
        own.toCanvas = {};
        own.scale = canvas->ScaleFactor();
    } else if (const auto* rt = o.GetComponent<RectTransform>()) {
        // Uses the parent rectangle at hand; `Rect` would climb the tree again for each widget.
        own.rect = rt->RectIn(parent.rect);
        own.toCanvas = parent.toCanvas * rt->LocalMatrixFor(own.rect);
    }
    // Going down, this can turn from true to false but not back.
    own.blocks = parent.blocks && GroupsBlock(o);
    for (const auto& c : o.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->Enabled())
            continue;
        const UiRect& r = own.rect;
        // Corners must follow the outline, as `QuadContains` takes neighbours in the array as
        // edges.
        UiQuad q{own.toCanvas.Apply(r.min), own.toCanvas.Apply({r.min.x, r.max.y}),
                 own.toCanvas.Apply(r.max), own.toCanvas.Apply({r.max.x, r.min.y})};
        for (Vector2& p : q)
            p = p * own.scale;
        // Added before the children are visited, so a parent lies behind them and later siblings
        // lie in front of earlier ones.
        out.push_back({g, q, r.Size(), own.blocks});
    }
    for (const GameObject* child : o.Children()) {
        if (child->ActiveSelf() && !child->IsDestroyed())
            Walk(*child, own, out);
    }
}

}  // namespace

namespace UiHitTest {

std::vector<UiDrawItem> DrawList(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene.FindObjectsOfType<Canvas>()) {
        // `Walk` reaches nested canvases from the outer one; starting from them as well would list
        // their graphics twice.
        if (!HasCanvasAbove(c->Object()))
            canvases.push_back(c);
    }
    // Stable, so canvases of equal order stay as they were found.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<UiDrawItem> out;
    for (const Canvas* c : canvases)
        Walk(c->Object(), Frame{}, out);
    return out;
}

std::vector<Graphic*> DrawOrder(const Scene& scene) {
    std::vector<Graphic*> out;
    for (const UiDrawItem& item : DrawList(scene))
        out.push_back(item.graphic);
    return out;
}

Graphic* Raycast(const Scene& scene, Vector2 screenPoint) {
    const std::vector<UiDrawItem> list = DrawList(scene);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // A graphic that takes no taps is passed over, so a label does not hide the button beneath
        // it.
        if (it->graphic->raycastTarget && it->blocksRaycasts &&
            QuadContains(it->screen, screenPoint)) {
            return it->graphic;
        }
    }
    return nullptr;
}

bool HidesWorld(const std::vector<UiDrawItem>& items, float width, float height) {
    constexpr float kOpaqueEnough = 0.5f;
    constexpr float kSlack = 1;  // pixels: a panel stretched to the screen may round inwards
    const Vector2 corners[] = {{kSlack, kSlack},
                               {kSlack, height - kSlack},
                               {width - kSlack, height - kSlack},
                               {width - kSlack, kSlack}};
    for (const UiDrawItem& item : items) {
        if (!dynamic_cast<const Image*>(item.graphic) ||
            item.graphic->DrawColor().a < kOpaqueEnough)
            continue;
        // One image must cover all four corners by itself; two panels of half a screen each do not
        // count. The quad is convex, so holding the corners means holding everything between them.
        bool all = true;
        for (Vector2 corner : corners)
            all = all && QuadContains(item.screen, corner);
        if (all)
            return true;
    }
    return false;
}

bool IsOverUi(const Scene& scene, Vector2 screenPoint) {
    return Raycast(scene, screenPoint) != nullptr;
}

Button* ButtonAt(const Scene& scene, Vector2 screenPoint) {
    const Graphic* hit = Raycast(scene, screenPoint);
    // The hit may be a picture or label deep inside a button, so the search climbs from it. A
    // disabled button is skipped and the climb goes on; whether the button is interactable is left
    // to the caller.
    for (const GameObject* o = hit ? &hit->Object() : nullptr; o; o = o->Parent()) {
        for (Button* b : o->GetComponents<Button>()) {
            if (b->IsActiveAndEnabled())
                return b;
        }
    }
    return nullptr;
}

}  // namespace UiHitTest
}  // namespace tuvelo
