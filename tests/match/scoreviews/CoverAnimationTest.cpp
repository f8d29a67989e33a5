/*
 * Follows a cover through its three places: it is put at the first, slides to the second when
 * shown, and leaves for the third when a level start is announced. Time is stepped by hand around
 * the half-second slide.
 */
#include <gtest/gtest.h>

#include "ScoreViewFixture.h"
#include "match/scoreviews/CoverAnimation.h"
#include "match/scoreviews/StartNotice.h"

namespace tuvelo::test {
namespace {

class CoverAnimationTest : public ScoreViewTest {
protected:
    CoverAnimationTest() {
        Scene::Build build(*scene);
        // (5, 5) is none of the three places, so the first check proves that showing the cover
        // moved it.
        rect = Widget("Cover", {5, 5});
        cover = rect->Object().AddComponent<CoverAnimation>();
        cover->place0 = Widget("Start", {0, 400});
        cover->place1 = Widget("Shown", {0, 0});
        cover->place2 = Widget("Gone", {0, -400});
        cover->duration = 0.5f;
    }
    RectTransform* rect = nullptr;
    CoverAnimation* cover = nullptr;
};

TEST_F(CoverAnimationTest, ItSlidesInWhenShownAndAwayWhenALevelStarts) {
    EXPECT_EQ(rect->anchoredPosition, Vector2(0, 400));
    scene->RunFor(0.25f);
    EXPECT_GT(rect->anchoredPosition.y, 0.0f);
    EXPECT_LT(rect->anchoredPosition.y, 400.0f);
    scene->RunFor(0.3f);
    EXPECT_EQ(rect->anchoredPosition, Vector2(0, 0));

    StartNotice::StartBegin.Raise();
    scene->RunFor(0.1f);
    EXPECT_GT(rect->anchoredPosition.y, 0.0f);  // in-back: it backs up first
    scene->RunFor(0.45f);
    EXPECT_EQ(rect->anchoredPosition, Vector2(0, -400));
}

TEST_F(CoverAnimationTest, AStartCutsTheSlideInShortAndAHiddenCoverDoesNotListen) {
    // Only 0.1 s of the 0.5 s slide in has run when the start is raised.
    scene->RunFor(0.1f);
    StartNotice::StartBegin.Raise();
    scene->RunFor(0.6f);
    EXPECT_EQ(rect->anchoredPosition, Vector2(0, -400));

    rect->Object().SetActive(false);
    EXPECT_FALSE(StartNotice::StartBegin.HasSubscribers());
    // Showing it again puts it back at the first place at once, before any frame runs.
    rect->Object().SetActive(true);
    EXPECT_EQ(rect->anchoredPosition, Vector2(0, 400));
}

}  // namespace
}  // namespace tuvelo::test
