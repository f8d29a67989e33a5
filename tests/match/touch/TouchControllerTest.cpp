/*
 * Follows a finger through a TouchController and checks the events that come out, in order.
 * Resting on an object raises select, leaving it raises deselect, and lifting raises end, followed
 * by choose if the touch still counts as a tap. The fixture writes each event as one line of text
 * with the object's name and the controller's ID, so a test compares a whole gesture with one
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/touch/TouchController.h"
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

/// A camera looking down on two boxes on the "Tile" layer and one on "Ignore Tiles", a touch
/// controller whose rays hit "Tile", and a record of its events.
class TouchControllerTest : public test::SceneTest {
protected:
    TouchControllerTest() {
        input = scene->AddSystem(std::make_unique<Input>());
        auto* physics = scene->AddSystem(std::make_unique<PhysicsWorld>(*scene));
        if (auto settings = PhysicsSettings::Load())
            settings->Apply(*physics);
        finger = std::make_unique<test::Finger>(*scene, *input);
        {
            Scene::Build build(*scene);
            GameObject* cam = scene->CreateObject("Main Camera");
            cam->SetTag("MainCamera");
            cam->GetTransform().SetPosition({0, 10, 0});
            cam->GetTransform().SetEulerAngles({90, 0, 0});
            camera = cam->AddComponent<Camera>();
            left = Box("left", {-2, 0, 0}, "Tile");
            right = Box("right", {2, 0, 0}, "Tile");
            // Stands apart from the other two boxes in the camera's view, so a touch aimed at it
            // does not meet them by accident.
            hidden = Box("hidden", {0, 0, 2}, "Ignore Tiles");
            touch = scene->CreateObject("Touch")->AddComponent<TouchController>();
            touch->id = "match touch";
            touch->touchControllerLayer = Layers::GetMask({"Tile"});
            touch->leastAcceptableDistance = 20;
        }
        // Returns a handler that carries its event's name, so one recorder serves the three events
        // that share a signature. A null object is written as "none" and would show in the
        // comparison, not crash the test.
        auto record = [this](const char* name) {
            return [this, name](GameObject* o, const std::string& id) {
                events.push_back(std::string(name) + " " + (o ? o->Name() : "none") + " " + id);
            };
        };
        subs += TouchController::OnSelect.Subscribe(record("select"));
        subs += TouchController::OnDeselect.Subscribe(record("deselect"));
        subs += TouchController::OnChoose.Subscribe(record("choose"));
        // OnTouchEnd carries no object, only the ID, so it needs a handler of its own.
        subs += TouchController::OnTouchEnd.Subscribe(
            [this](const std::string& id) { events.push_back("end " + id); });
    }

    GameObject* Box(const char* name, Vector3 position, const char* layer) {
        GameObject* o = scene->CreateObject(name);
        o->SetLayer(Layers::NameToLayer(layer));
        o->GetTransform().SetPosition(position);
        o->AddComponent<BoxCollider>();
        return o;
    }
    // Goes through the camera to find the screen point of an object, so the tests hold for
    // whatever screen size is in use.
    Vector2 On(const GameObject* o) const {
        const Vector3 p = camera->WorldToScreenPoint(o->GetTransform().Position());
        return {p.x, p.y};
    }

    Input* input = nullptr;
    Camera* camera = nullptr;
    TouchController* touch = nullptr;
    GameObject *left = nullptr, *right = nullptr, *hidden = nullptr;
    std::unique_ptr<test::Finger> finger;
    std::vector<std::string> events;
    Subscriptions subs;
};

TEST_F(TouchControllerTest, TakesTheLastCameraWithItsTag) {
    // The fixture never sets this field, so the controller must have found the camera itself.
    EXPECT_EQ(touch->camera, camera);
}

TEST_F(TouchControllerTest, AQuickTapOnlyChooses) {
    finger->Press(On(left));
    finger->Release();
    // No frame passes with the finger at rest, so there is no select, and no deselect to match it.
    // The end comes before the choice.
    EXPECT_EQ(events, (std::vector<std::string>{"end match touch", "choose left match touch"}));
}

TEST_F(TouchControllerTest, AFingerAtRestSelectsEveryFrameAndChoosesWhenLifted) {
    finger->Press(On(left));
    // Three resting frames give three selects; the press itself adds none.
    finger->Hold(3);
    finger->Release();
    EXPECT_EQ(events,
              (std::vector<std::string>{"select left match touch", "select left match touch",
                                        "select left match touch", "end match touch",
                                        "choose left match touch"}));
}

TEST_F(TouchControllerTest, ADragAcrossToAnotherObjectDeselectsAndChoosesNothing) {
    finger->Press(On(left));
    finger->Hold();
    // The deselect names the object that was left. The right box is neither selected on arrival
    // nor chosen on lifting, since the finger came from elsewhere.
    finger->Move(On(right));
    finger->Release();
    EXPECT_EQ(events, (std::vector<std::string>{"select left match touch",
                                                "deselect left match touch", "end match touch"}));
}

TEST_F(TouchControllerTest, AWobbleShorterThanTheLeastDistanceStillTaps) {
    const Vector2 start = On(left);
    finger->Press(start);
    // A shift of (5, 5) is about 7.1 units long, well under the limit of 20. The finger is never
    // at rest for a frame, so again there is no select.
    finger->Move(start + Vector2{5, 5});
    finger->Release();
    EXPECT_EQ(events, (std::vector<std::string>{"end match touch", "choose left match touch"}));
}

TEST_F(TouchControllerTest, TouchesThatHitNothingOnItsLayersRaiseNothing) {
    finger->Tap({10, 10});
    finger->Tap(On(hidden));  // on a layer the rays do not hit
    // The end of a touch is raised even when it hit nothing; only the events that name an object
    // are left out.
    EXPECT_EQ(events, (std::vector<std::string>{"end match touch", "end match touch"}));
}

TEST_F(TouchControllerTest, TheMouseActsAsAFinger) {
    test::Finger mouse(*scene, *input, test::Finger::Source::Mouse);
    // The two held frames account for the two selects, the same as for a finger.
    mouse.Tap(On(right), 2);
    EXPECT_EQ(events,
              (std::vector<std::string>{"select right match touch", "select right match touch",
                                        "end match touch", "choose right match touch"}));
}

TEST_F(TouchControllerTest, AnObjectDestroyedUnderTheFingerIsNeverNamedAgain) {
    finger->Press(On(left));
    finger->Hold();
    scene->Destroy(left);
    finger->Hold();  // it goes at the end of this frame
    // The box still existed in the frame before, so events naming it may be on the list. Clearing
    // them leaves only what follows its removal.
    events.clear();
    finger->Hold();
    finger->Release();
    EXPECT_EQ(events, std::vector<std::string>{"end match touch"});
}

TEST_F(TouchControllerTest, ChangeIDRenamesEveryLaterEvent) {
    // The new ID is given before the press; events carry the ID the controller has when it raises
    // them, not the one it was built with.
    touch->ChangeID("tutorial touch");
    finger->Press(On(left));
    finger->Release();
    EXPECT_EQ(events.back(), "choose left tutorial touch");
}

}  // namespace
}  // namespace tuvelo
