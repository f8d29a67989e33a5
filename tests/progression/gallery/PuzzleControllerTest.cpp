/*
 * Runs the gallery's controller together with its screen, from opening through browsing to
 * leaving. The stored piece lists decide which picture is shown first, so tests write them before
 * Open, which builds the gallery and then activates the screen. Browse requests go through the
 * screen's Next and Previous, and Slide lets the movement end before positions are compared. The
 * picture in view is the one at the controller's secondPosition.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "progression/gallery/GalleryFixture.h"
#include "progression/gallery/GalleryUI.h"

namespace tuvelo::test {
namespace {

/// The gallery with its screen's buttons, opened as the screen opens it.
class PuzzleControllerTest : public GalleryTest {
protected:
    // The screen stays inactive until its controller, notepad and buttons are set, so that its
    // activation finds all of them in place.
    void Open(const std::vector<int>& pieceCounts, bool quiet = true) {
        Build(pieceCounts, quiet);
        GameObject* screen = scene->CreateObject("Gallery Screen");
        screen->SetActive(false);
        ui = screen->AddComponent<GalleryUI>();
        ui->controller = &Gallery();
        ui->infoCenter = notepad.get();
        ui->next = scene->CreateObject("Next", screen)->AddComponent<Button>();
        ui->previous = scene->CreateObject("Previous", screen)->AddComponent<Button>();
        screen->SetActive(true);
        Frame();
    }
    bool ButtonsShown() const { return ui->next->Object().ActiveSelf(); }
    /// Plays the browse slide to its end.
    void Slide() { scene->RunFor(0.5f); }

    GalleryUI* ui = nullptr;
};

// The search starts behind a finished picture, not at the front of the row. With only picture 1
// finished, picture 2 is shown although picture 0 is unfinished too. With none finished it is
// picture 0.
TEST_F(PuzzleControllerTest, OpensOnTheFirstUnfinishedPictureAfterAFinishedOne) {
    struct Case {
        std::vector<std::string> placed;
        int shown;
        bool buttons;
    };
    for (const Case& c : {
             Case{{"", "", ""}, 0, false},
             Case{{"0.1", "", ""}, 1, true},
             Case{{"0.1", "0.1", ""}, 2, true},
             Case{{"0.1", "0.1", "0.1"}, 0, false},  // all finished: the first, unbrowsable
             Case{{"", "0.1", ""}, 2, true},
         }) {
        // Each case starts over with fresh statics, a new scene and manager and an empty store, so
        // that no list or subscriber of the case before counts.
        Statics::ResetAll();
        scene = std::make_unique<Scene>();
        CreateManager();
        store.DeleteAll();
        for (std::size_t i = 0; i < c.placed.size(); ++i)
            store.SetString("p" + std::to_string(i), c.placed[i]);
        Open({2, 2, 2});
        EXPECT_EQ(Gallery().Pointer(), c.shown) << ::testing::PrintToString(c.placed);
        EXPECT_EQ(ButtonsShown(), c.buttons) << ::testing::PrintToString(c.placed);
        EXPECT_EQ(Picture(c.shown).GetTransform().Position(), Gallery().secondPosition);
    }
}

// Three credits meet two closed pieces: one goes to the last piece of p0, one to the only piece of
// p1, and one is left in "unplaced puzzle count". The unlocked count grows by the two opened
// pieces, from 4 to 6.
TEST_F(PuzzleControllerTest, CreditsOpenTheRestOfOnePictureThenTheNextAndTheSurplusWaits) {
    store.SetString("p0", "0.1.2");
    notepad->Add("unplaced puzzle count", "3", false);
    notepad->Add("unlocked puzzle count", "4", false);
    Open({4, 1});
    EXPECT_EQ(Conditions(0), "pppW");
    EXPECT_EQ(Conditions(1), "W");
    EXPECT_EQ(notepad->GetMessageInt("unplaced puzzle count", -1), 1) << "kept for later";
    EXPECT_EQ(notepad->GetMessageInt("unlocked puzzle count", -1), 6);
    EXPECT_EQ(Gallery().secondPointer, 1);
}

// With p0 finished the gallery opens on picture 1, so one step to the right reaches the end of the
// row.
TEST_F(PuzzleControllerTest, BrowsingStopsAtBothEndsAndIgnoresRequestsDuringASlide) {
    store.SetString("p0", "0");
    Open({1, 1, 1});
    ASSERT_EQ(Gallery().Pointer(), 1);
    EXPECT_TRUE(ui->CanBrowse(1));
    ui->Next();
    ui->Next();  // during the slide
    EXPECT_TRUE(Gallery().inChangingPuzzle);
    Slide();
    EXPECT_EQ(Gallery().Pointer(), 2);
    EXPECT_EQ(Picture(2).GetTransform().Position(), Gallery().secondPosition);
    // After Next, the picture that left the view rests at the first granted destination.
    EXPECT_EQ(Picture(1).GetTransform().Position(),
              Gallery().grantedDestination[0]->GetTransform().Position());
    EXPECT_FALSE(ui->CanBrowse(1));
    ui->Next();
    Slide();
    EXPECT_EQ(Gallery().Pointer(), 2) << "Next on the last picture does nothing";
}

}  // namespace
}  // namespace tuvelo::test
namespace tuvelo::test {
namespace {

// Opens on picture 1, because p0 is finished. The first Previous reaches picture 0 and the second
// must not wrap round to picture 1.
TEST_F(PuzzleControllerTest, PreviousOnTheFirstPictureDoesNothingAndBackGoesHome) {
    store.SetString("p0", "0");
    Open({1, 1});
    ui->Previous();
    Slide();
    EXPECT_EQ(Gallery().Pointer(), 0);
    ui->Previous();
    Slide();
    EXPECT_EQ(Gallery().Pointer(), 0);
    EXPECT_FALSE(ui->CanBrowse(-1));
    ui->Back();
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
}

// Not built quietly, so that the test's own capture receives the message. Next, Previous and
// Enable must neither fail on the empty row nor log it again, and the two credits stay in the
// notepad.
TEST_F(PuzzleControllerTest, AnEmptyGalleryDoesNothingAndSaysSoOnce) {
    LogCapture log;
    notepad->Add("unplaced puzzle count", "2", false);
    Open({}, false);
    Gallery().Next();
    Gallery().Previous();
    Gallery().Enable();
    EXPECT_EQ(Gallery().GetSutablePointer(-1), 0);
    EXPECT_FALSE(Gallery().IsAnyUnlockablePuzzleFound());
    EXPECT_EQ(notepad->GetMessageInt("unplaced puzzle count", -1), 2);
    EXPECT_EQ(log.Count("gallery: there are no pictures; the gallery shows nothing"), 1u);
}

// With three pictures, 4 becomes 1 and -7 becomes 2, since -7 + 9 = 2. A plain C++ remainder would
// give -1 for -7, which is no index.
TEST_F(PuzzleControllerTest, PointersWrapAroundTheRow) {
    Open({1, 1, 1});
    EXPECT_EQ(Gallery().GetSutablePointer(-1), 2);
    EXPECT_EQ(Gallery().GetSutablePointer(4), 1);
    EXPECT_EQ(Gallery().GetSutablePointer(-7), 2);
}

// The slide from picture 1 to picture 0 is cut off after 0.05 s by hiding the screen. The further
// half second shows that it does not go on by itself, and the cleared flag lets browsing work
// again.
TEST_F(PuzzleControllerTest, ParkingMidSlideLeavesNoPictureInView) {
    store.SetString("p0", "0");
    Open({1, 1});
    ui->Previous();
    scene->Step(0.05f);
    ui->Object().SetActive(false);  // another state's screen
    Slide();
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(Picture(i).GetTransform().Position(), Gallery().secondPosition);
    EXPECT_FALSE(Gallery().inChangingPuzzle);
}

}  // namespace
}  // namespace tuvelo::test
