#include "support/MatchScene.h"

#include <gtest/gtest.h>

#include "match/touch/TouchController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

// Only what stands on the engine layer is compiled here: the support library is linked before
// the game libraries, so the parts over the game live inline in the header.

namespace tuvelo::test {

bool MatchScene::CanTap(const Tile& tile) const {
    const Camera& camera = *parts.camera;
    const Vector3 screen = camera.WorldToScreenPoint(tile.GetTransform().Position());
    if (screen.z <= camera.nearClipPlane || screen.x < 0 || screen.y < 0 ||
        screen.x > camera.PixelWidth() || screen.y > camera.PixelHeight()) {
        return false;
    }
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    const auto hit =
        _physics->Raycast(ray.origin, ray.direction, kUnlimited, parts.touch->touchControllerLayer);
    return hit && hit->object == &tile.Object();
}

bool MatchScene::Tap(const Tile& tile) {
    return _finger->TapWorld(*parts.camera, tile.GetTransform().Position());
}

}  // namespace tuvelo::test
