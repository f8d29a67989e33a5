#include "platform/ui/UiHitTest.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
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

void Collect(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy())
        return;
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->IsActiveAndEnabled())
            out.push_back(g);
    }
    for (const GameObject* child : object.Children())
        Collect(*child, out);
}

}  // namespace

namespace UiHitTest {

std::vector<Graphic*> DrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene.FindObjectsOfType<Canvas>()) {
        if (!HasCanvasAbove(c->Object()))
            canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Graphic*> out;
    for (const Canvas* c : canvases)
        Collect(c->Object(), out);
    return out;
}

Graphic* Raycast(const Scene& scene, Vector2 screenPoint) {
    const std::vector<Graphic*> order = DrawOrder(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget || !CanvasGroup::BlocksRaycastsAt(g->Object()))
            continue;
        const RectTransform* rect = g->Rect();
        if (rect && rect->ContainsScreenPoint(screenPoint))
            return g;
    }
    return nullptr;
}

bool IsOverUi(const Scene& scene, Vector2 screenPoint) {
    return Raycast(scene, screenPoint) != nullptr;
}

Button* ButtonAt(const Scene& scene, Vector2 screenPoint) {
    const Graphic* hit = Raycast(scene, screenPoint);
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
