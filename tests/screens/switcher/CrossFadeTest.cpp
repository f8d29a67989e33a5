#include <gtest/gtest.h>

#include "SwitcherFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "screens/switcher/CrossFade.h"
#include "support/Finger.h"

namespace tuvelo::test {
namespace {

class CrossFadeTest : public SwitcherTest {
protected:
    CrossFadeTest() {
        Scene::Build build(*scene);
        Controller({AppState::LOAD, AppState::PAUSE});
        GameObject* restart = scene->CreateObject("Restart", screens[AppState::PAUSE]);
        restart->AddComponent<RectTransform>()->sizeDelta = {200, 100};
        restart->AddComponent<Image>();
        button = restart->AddComponent<Button>();

        GameObject* overlay = scene->CreateObject("Cross Fade", canvasObject);
        overlay->AddComponent<RectTransform>()->Stretch();
        overlay->AddComponent<Image>()->color = Color::Black();
        group = overlay->AddComponent<CanvasGroup>();
        group->alpha = 0;
        fade = overlay->AddComponent<CrossFade>();
        fade->canvasGroup = group;
        overlay->SetActive(false);
        controller->crossFade = fade;
    }

    Button* button = nullptr;
    CanvasGroup* group = nullptr;
    CrossFade* fade = nullptr;
};

// The middle step runs at the second frame end after the 1 s fade-in ended.
TEST_F(CrossFadeTest, RunsItsMiddleStepOnceWhileTheScreenIsCovered) {
    Frame();
    int middle = 0;
    int middleFrame = 0;
    controller->RunCrossFade([&] {
        ++middle;
        middleFrame = scene->GetTime().frameCount;
        EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "covered when it runs";
    });
    EXPECT_TRUE(fade->Object().ActiveSelf());
    const int start = scene->GetTime().frameCount;
    scene->RunFor(1.5f, 0.125f);
    EXPECT_EQ(middle, 1);
    // The fade-in ends on the 8th frame of 1/8 s; that frame's end and the next one's follow.
    EXPECT_EQ(middleFrame, start + 9);
    EXPECT_FALSE(fade->Object().ActiveSelf()) << "gone at once";

    EXPECT_GT(group->alpha, 0.0f);
    scene->RunFor(2.0f, 0.125f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "back to 0 while hidden";
    EXPECT_EQ(middle, 1);
}

// A second tap during a fade must not act twice: the overlay takes the tap, and a second
// request while covering is refused.
TEST_F(CrossFadeTest, ASecondTapDuringTheFadeDoesNotActTwice) {
    Frame();
    manager->ChangeStateTo(AppState::PAUSE);
    int restarts = 0;
    button->onClick.AddListener([&] {
        controller->RunCrossFade([&] {
            ++restarts;
            manager->ChangeStateTo(AppState::LOAD);
        });
    });
    Finger finger(*scene, *input);
    finger.Tap({270, 480});
    finger.Tap({270, 480});
    EXPECT_FALSE(fade->Run([&] { ++restarts; })) << "refused while covering";
    scene->RunFor(1.5f);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(manager->State, AppState::LOAD);
    EXPECT_FALSE(fade->IsCovering());

    // Once uncovered, a new fade runs again.
    controller->RunCrossFade([&] { ++restarts; });
    scene->RunFor(1.5f);
    EXPECT_EQ(restarts, 2);
}

TEST_F(CrossFadeTest, HiddenByOthersWhileCoveringItCanRunAgain) {
    Frame();
    int middle = 0;
    controller->RunCrossFade([&] { ++middle; });
    scene->RunFor(0.5f);
    fade->Object().SetActive(false);
    scene->RunFor(1.5f);
    EXPECT_EQ(middle, 0);
    controller->RunCrossFade([&] { ++middle; });
    scene->RunFor(1.5f);
    EXPECT_EQ(middle, 1);
}

}  // namespace
}  // namespace tuvelo::test
