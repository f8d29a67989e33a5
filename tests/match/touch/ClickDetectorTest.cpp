/*
 * Checks which touches a ClickDetector reports as a click on an object. A camera looks straight
 * down at one box on the "Tile" layer, and a simulated finger presses, moves and lifts at screen
 * points. The detector raises a static event with the object it hit, which the fixture collects in
 * `hits`.
 */
#include <gtest/gtest.h>

#include <vector>

#include "match/touch/ClickDetector.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "support/Finger.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

class ClickDetectorTest : public test::SceneTest {
protected:
    ClickDetectorTest() {
        input = scene->AddSystem(std::make_unique<Input>());
        auto* physics = scene->AddSystem(std::make_unique<PhysicsWorld>(*scene));
        if (auto settings = PhysicsSettings::Load())
            settings->Apply(*physics);
        finger = std::make_unique<test::Finger>(*scene, *input);
        Scene::Build build(*scene);
        GameObject* cam = scene->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 10, 0});
        // A pitch of 90 degrees turns the camera from looking ahead to looking straight down, so
        // the box at the origin lies under the middle of its view.
        cam->GetTransform().SetEulerAngles({90, 0, 0});
        camera = cam->AddComponent<Camera>();
        target = scene->CreateObject("target");
        target->SetLayer(Layers::NameToLayer("Tile"));
        target->AddComponent<BoxCollider>();
        auto* click = scene->CreateObject("Click")->AddComponent<ClickDetector>();
        click->clickDetectionLayer = Layers::GetMask({"Tile"});
        // The limit between tap and drag, in screen units; the drag test moves 60 and then 8 to
        // fall on either side of it.
        click->leastAcceptableDistance = 20;
        sub = ClickDetector::OnTouchedOrClicked.Subscribe(
            [this](GameObject* o) { hits.push_back(o); });
    }
    Vector2 Centre() const {
        const Vector3 p = camera->WorldToScreenPoint({0, 0, 0});
        return {p.x, p.y};
    }

    Input* input = nullptr;
    Camera* camera = nullptr;
    GameObject* target = nullptr;
    std::unique_ptr<test::Finger> finger;
    std::vector<GameObject*> hits;
    Subscription sub;
};

TEST_F(ClickDetectorTest, ATapNamesTheObjectUnderIt) {
    finger->Tap(Centre(), 3);
    EXPECT_EQ(hits, std::vector<GameObject*>{target});
    // A point near the corner of the screen, away from the box: the count stays at 1 because
    // nothing was hit.
    finger->Tap({5, 5});
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(ClickDetectorTest, ADragEndingFarFromItsStartIsNoTap) {
    // The finger lifts right on the target, yet the 60 units it has travelled are over the limit
    // of 20.
    finger->Press(Centre() + Vector2{60, 0});
    finger->Move(Centre());
    finger->Release();
    EXPECT_TRUE(hits.empty());
    // A wobble within the least distance still taps.
    finger->Press(Centre() + Vector2{8, 0});
    finger->Move(Centre());
    finger->Release();
    EXPECT_EQ(hits, std::vector<GameObject*>{target});
}

TEST_F(ClickDetectorTest, ACanceledTouchIsNoTap) {
    finger->Press(Centre());
    finger->Cancel();
    EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace tuvelo
