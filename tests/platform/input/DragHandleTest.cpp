/*
 * Plays finger presses and moves through the scene and checks which of two drag handles answers.
 * The fixture sets up a piece whose handle is tied to a selectable, and a second handle without
 * one that only reports its steps. Events are gathered in deselected, released and swiped, so a
 * test can also show that something did not happen. Positions are mostly compared in screen
 * pixels, by projecting the piece through the camera.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/GameObject.h"
#include "platform/input/DragHandle.h"
#include "platform/input/FingerSelectable.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "support/Finger.h"
#include "support/TestScene.h"

namespace tuvelo::test {
namespace {

/// A camera at the origin looking along +z, a piece with a collider 10 units in front of it
/// that a finger can pick up and drag, and a screen-wide drag that follows any other finger.
class DragHandleTest : public SceneTest {
protected:
    DragHandleTest() {
        input = scene->AddSystem(std::make_unique<Input>());
        scene->AddSystem(std::make_unique<PhysicsWorld>(*scene));
        GameObject* eye = scene->CreateObject("camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();

        piece = scene->CreateObject("piece");
        piece->GetTransform().SetPosition({0, 0, 10});
        piece->AddComponent<BoxCollider>();
        selectable = piece->AddComponent<FingerSelectable>();
        handle = piece->AddComponent<DragHandle>();
        // Ties this handle to the piece's selection. The screen handle below is left without a
        // selectable and so takes fingers that are not dragging the piece.
        handle->selectable = selectable;
        subs += selectable->OnDeselected.Subscribe([this] { ++deselected; });
        subs += handle->OnRelease.Subscribe([this](Vector3 moved) { released.push_back(moved); });

        GameObject* gallery = scene->CreateObject("screen drag");
        // The same depth as the piece. It sets the scale of the screen drag, because pixels are
        // turned into world units at this object's depth.
        gallery->GetTransform().SetPosition({0, 0, 10});
        screen = gallery->AddComponent<DragHandle>();
        screen->moveObject = false;
        // In pixels: the tests below rely on a move of 10 not starting the drag and moves of 30 or
        // more starting it.
        screen->startDistance = 20;
        // Adds up the steps, so swiped holds the whole drag and stays zero when none was reported.
        subs += screen->OnDrag.Subscribe([this](Vector3 step) { swiped = swiped + step; });
    }
    // Drops the depth that WorldToScreenPoint returns in z, as fingers have only a place on the
    // screen.
    Vector2 OnScreen(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    Input* input = nullptr;
    Camera* camera = nullptr;
    GameObject* piece = nullptr;
    FingerSelectable* selectable = nullptr;
    DragHandle* handle = nullptr;
    DragHandle* screen = nullptr;
    Subscriptions subs;
    int deselected = 0;
    std::vector<Vector3> released;
    Vector3 swiped;
};

TEST_F(DragHandleTest, TheSelectedObjectStaysUnderTheFingerAndReportsTheWholeMove) {
    Finger finger(*scene, *input);
    const Vector2 start = OnScreen(piece->GetTransform().Position());
    finger.Press(start);
    EXPECT_TRUE(selectable->IsSelected());
    finger.Move(start + Vector2{60, 0});
    // Offsets count from the press, not from the previous move, so the piece must end 120 pixels
    // right and 80 down, not at the sum of both moves.
    finger.Move(start + Vector2{120, -80});
    EXPECT_TRUE(handle->IsDragging());
    const Vector2 now = OnScreen(piece->GetTransform().Position());
    EXPECT_NEAR(now.x, start.x + 120, 0.01f);
    EXPECT_NEAR(now.y, start.y - 80, 0.01f);
    EXPECT_NEAR(piece->GetTransform().Position().z, 10, 1e-4f) << "on the plane it lay in";
    EXPECT_EQ(swiped, Vector3::Zero()) << "the piece's finger is not a screen drag";

    finger.Release();
    EXPECT_FALSE(selectable->IsSelected());
    EXPECT_EQ(deselected, 1);
    ASSERT_EQ(released.size(), 1u);
    // The piece began at x = 0, y = 0, so the whole move reported on release equals its final
    // position.
    EXPECT_NEAR(released[0].x, piece->GetTransform().Position().x, 1e-4f);
    EXPECT_NEAR(released[0].y, piece->GetTransform().Position().y, 1e-4f);
}

TEST_F(DragHandleTest, AFingerOffTheObjectOrOverTheInterfaceSelectsNothing) {
    Finger finger(*scene, *input);
    // Beside the piece at the same depth, so the tap passes it by. No selection also means no
    // deselection when the finger lifts.
    finger.Tap(OnScreen({3, 3, 10}));
    EXPECT_EQ(deselected, 0);

    // Declares every point to be interface, including the one where the piece appears.
    input->SetUiHitTest([](Vector2) { return true; });
    const Vector2 start = OnScreen(piece->GetTransform().Position());
    finger.Press(start);
    EXPECT_FALSE(selectable->IsSelected());
    // 50 pixels is past the start distance of 20, so the screen drag would begin here if the press
    // had not been over the interface.
    finger.Move(start + Vector2{50, 0});
    finger.Release();
    EXPECT_EQ(piece->GetTransform().Position(), (Vector3{0, 0, 10}));
    EXPECT_EQ(swiped, Vector3::Zero()) << "nor does a drag that began over the interface";
    EXPECT_TRUE(released.empty());
}

TEST_F(DragHandleTest, AScreenDragStartsPastItsDistanceAndCountsFromWhereTheFingerWentDown) {
    Finger finger(*scene, *input);
    const Vector2 start{100, 300};  // nowhere near the piece
    finger.Press(start);
    finger.Move(start + Vector2{10, 0});
    EXPECT_FALSE(screen->IsDragging());
    finger.Move(start + Vector2{30, 0});
    EXPECT_TRUE(screen->IsDragging());
    // 30 pixels at the depth of the screen drag's object, in world units along +x.
    EXPECT_GT(swiped.x, 0);
    // The whole 30 pixels count, not just the 10 beyond the start distance. Taking the difference
    // of two points at depth 10 gives the world length of that move.
    const Vector3 expected = camera->ScreenToWorldPoint({start.x + 30, start.y, 10}) -
                             camera->ScreenToWorldPoint({start.x, start.y, 10});
    EXPECT_NEAR(swiped.x, expected.x, 1e-5f);
    finger.Release();
    EXPECT_FALSE(screen->IsDragging());
}

TEST_F(DragHandleTest, DisablingEndsTheDragWithoutARelease) {
    Finger finger(*scene, *input);
    const Vector2 start = OnScreen(piece->GetTransform().Position());
    finger.Press(start);
    finger.Move(start + Vector2{40, 0});
    // Both components are switched off while the finger is still down. Neither the later move nor
    // the lift may reach the piece or raise an event.
    handle->SetEnabled(false);
    selectable->SetEnabled(false);
    finger.Move(start + Vector2{80, 0});
    finger.Release();
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(deselected, 0);
    // The piece stays where the first move left it, at 40 pixels rather than 80, and is not put
    // back.
    EXPECT_NEAR(OnScreen(piece->GetTransform().Position()).x, start.x + 40, 0.01f);
}

}  // namespace
}  // namespace tuvelo::test
namespace tuvelo::test {
namespace {

TEST_F(DragHandleTest, AHeldObjectThatCannotBeDraggedLeavesItsFingerToTheScreenDrag) {
    handle->SetEnabled(false);  // a placed piece: still selectable, no longer dragged
    Finger finger(*scene, *input);
    const Vector2 start = OnScreen(piece->GetTransform().Position());
    finger.Press(start);
    EXPECT_TRUE(selectable->IsSelected());
    // Beyond the start distance of 20. With the piece's handle enabled this finger would move the
    // piece and leave swiped at zero; being selected does not reserve the finger.
    finger.Move(start + Vector2{40, 0});
    EXPECT_TRUE(screen->IsDragging());
    EXPECT_GT(swiped.x, 0);
    finger.Release();
    EXPECT_EQ(piece->GetTransform().Position(), (Vector3{0, 0, 10}));
}

}  // namespace
}  // namespace tuvelo::test
