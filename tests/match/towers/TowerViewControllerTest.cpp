/*
 * Opens the tower view through its switch and then plays finger touches into the scene to check
 * when the view closes. The view flag, the text and the tower camera must go on and off together.
 * A touch closes the view only when its timer has run out.
 */
#include "TowerTestScene.h"
#include "match/towers/TowerViewController.h"
#include "platform/GameObject.h"
#include "support/Finger.h"

namespace tuvelo {
namespace {

class TowerViewControllerTest : public test::TowerSceneTest {
protected:
    TowerViewSwitch& Switch() { return *view->Object().GetComponent<TowerViewSwitch>(); }
    const Camera& TowerCameraView() { return *towerCamera->Object().GetComponent<Camera>(); }
};

TEST_F(TowerViewControllerTest, ATouchLeavesTheViewOnlyAfterTheGuard) {
    Build();
    test::Finger finger(*scene, *input);
    ASSERT_FALSE(TowerCameraView().IsActiveAndEnabled());
    Switch().Enter();
    EXPECT_TRUE(view->TowerView());
    EXPECT_TRUE(view->towerViewText->ActiveSelf());
    EXPECT_TRUE(TowerCameraView().IsActiveAndEnabled());

    finger.Press({270, 480});  // the finger that opened the view is still down
    finger.Hold(3);
    EXPECT_TRUE(view->TowerView());
    finger.Release();
    EXPECT_EQ(Messages("tower view controller|"), 0u);

    // The 0.1 s lets the timer end, and the check on it comes before the tap: the tap below is
    // meant to meet a view that is open but no longer guarded.
    scene->RunFor(0.1f);
    EXPECT_FALSE(view->TimerOn());
    finger.Tap({100, 100});
    EXPECT_FALSE(view->TowerView());
    EXPECT_EQ(Messages("tower view controller|change to play view"), 1u);
    EXPECT_FALSE(view->towerViewText->ActiveSelf());
    EXPECT_FALSE(TowerCameraView().IsActiveAndEnabled());
}

TEST_F(TowerViewControllerTest, TouchesOutsideTheViewDoNothing) {
    Build();
    test::Finger finger(*scene, *input);
    // No Enter() comes first, so this tap meets a closed view and must cause no message.
    finger.Tap({270, 480});
    EXPECT_EQ(Messages("tower view controller|"), 0u);
}

}  // namespace
}  // namespace tuvelo
