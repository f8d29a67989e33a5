/*
 * Drives a real GameManager through AppState changes to pin when entering LOAD ends in FEEDBACK,
 * the rating question, rather than MAIN_MENU. Launch builds a manager and a level builder in a new
 * scene, Win plays rounds, and NextLoad enters LOAD and reads the state that stands afterwards.
 * The level comes from the notepad and the saved answer from the test's folder, both of which
 * outlive a relaunch. Opening the store goes to a recording service, so the tests can read which
 * page was requested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/Utilities.h"
#include "core/notepad/Notepad.h"
#include "core/save/GameState.h"
#include "platform/Log.h"
#include "platform/services/RecordingOsServices.h"
#include "platform/settings/TempFolder.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

/// Stands in for the level builder: from inside LOAD it enters MAIN_MENU.
class LevelBuilder : public Component {
protected:
    // The handler changes state from inside the notification of LOAD, so MAIN_MENU is entered
    // before the outer ChangeStateTo(LOAD) returns. The prompt has to survive this nested change.
    void OnEnable() override {
        _subs += GameManager::OnStateChange.Subscribe([](AppState s) {
            if (s == AppState::LOAD)
                GameManager::Instance()->ChangeStateTo(AppState::MAIN_MENU);
        });
    }
    void OnDisable() override { _subs.Clear(); }

private:
    Subscriptions _subs;
};

const StorePage kPage{"market://details?id=", "org.example.tuvelo", "org.example.store", ""};

class RatingPromptTest : public test::SceneTest {
protected:
    // The constructor body runs after the members are built, so &os already points to a finished
    // object.
    RatingPromptTest() { Utilities::SetOsServices(&os); }

    /// A launch of the game on the test's folder: manager first, level builder after it.
    void Launch() {
        // Replacing the scene drops the old manager, while folder, notepad and os stay. A second
        // Launch therefore sees what the first one saved.
        scene = std::make_unique<Scene>();
        {
            Scene::Build build(*scene);
            manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
            manager->dataFolder = folder.Path();
            manager->infoCenter = &notepad;
            manager->storePage = &kPage;
            manager->humanWon = [this] { return humanLeads; };
            scene->CreateObject("Level Builder")->AddComponent<LevelBuilder>();
        }
        Frame();
    }
    // Enters PLAY before each WIN, as a real round would. Whether the win counts is left to the
    // manager, which asks humanWon and so reads humanLeads.
    void Win(int times) {
        for (int i = 0; i < times; ++i) {
            manager->ChangeStateTo(AppState::PLAY);
            manager->ChangeStateTo(AppState::WIN);
        }
    }
    AppState NextLoad() {
        manager->ChangeStateTo(AppState::LOAD);
        return manager->State;
    }

    TempFolder folder;
    Notepad notepad;
    RecordingOsServices os;
    GameManager* manager = nullptr;
    bool humanLeads = true;
};

TEST_F(RatingPromptTest, AfterTwoWinsFromLevelThreeTheNextLoadAsksOnce) {
    notepad.Add("level", "3", false);
    Launch();
    EXPECT_EQ(manager->State, AppState::MAIN_MENU) << "no wins yet";
    // With level 3, one win still leads to MAIN_MENU; the second makes the next LOAD end in
    // FEEDBACK.
    Win(1);
    EXPECT_EQ(NextLoad(), AppState::MAIN_MENU);
    Win(1);
    EXPECT_EQ(NextLoad(), AppState::FEEDBACK) << "stands after the builder's MAIN_MENU";
    manager->DontLikeGame();
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    Win(3);
    EXPECT_EQ(NextLoad(), AppState::MAIN_MENU);

    Launch();  // a restart of the application
    // This manager is new and has three wins, more than the two that led to the question before,
    // so the earlier answer must have come back from the folder.
    Win(3);
    EXPECT_EQ(NextLoad(), AppState::MAIN_MENU);
    EXPECT_TRUE(os.storePages.empty());
}

TEST_F(RatingPromptTest, OnlyTheHumansWinsCountAndAFailureStartsOver) {
    notepad.Add("level", "5", false);
    Launch();
    humanLeads = false;
    Win(3);
    EXPECT_EQ(manager->winCounter, 0);
    humanLeads = true;
    // Three counted wins would be enough for the question, so the MAIN_MENU below shows that FAILD
    // really took the counter back to 0.
    Win(3);
    manager->ChangeStateTo(AppState::FAILD);
    EXPECT_EQ(manager->winCounter, 0);
    EXPECT_EQ(NextLoad(), AppState::MAIN_MENU);
}

TEST_F(RatingPromptTest, NoLevelNoteNoPrompt) {
    Launch();
    Win(5);
    EXPECT_FALSE(manager->ShowIntentSituation());
    EXPECT_EQ(NextLoad(), AppState::MAIN_MENU);
}

TEST_F(RatingPromptTest, RateOpensTheStorePageAndIsRemembered) {
    notepad.Add("level", "3", false);
    Launch();
    Win(2);
    ASSERT_EQ(NextLoad(), AppState::FEEDBACK);
    LogCapture log;
    manager->ShowIntent();
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    // An ASSERT, because the next line reads element 0 and must not run on an empty vector.
    ASSERT_EQ(os.storePages.size(), 1u);
    EXPECT_EQ(os.storePages[0].Address(), "market://details?id=org.example.tuvelo");
    EXPECT_TRUE(log.Contains("******* ShowIntent "));
    EXPECT_TRUE(log.Contains("***** Execute Intent"));
    // Loads the state afresh from the folder, which proves that the answer was saved and not just
    // set in the running manager.
    EXPECT_TRUE(GameState::LoadOrCreate(folder.Path()).CommentIntentShow);
}

TEST_F(RatingPromptTest, AStorePageThatFailsToOpenIsLoggedAndTheAnswerStillKept) {
    notepad.Add("level", "3", false);
    os.storePageFailure = "no store app";
    Launch();
    Win(2);
    ASSERT_EQ(NextLoad(), AppState::FEEDBACK);
    LogCapture log;
    manager->ShowIntent();
    EXPECT_TRUE(log.Contains("[Tuvelo -- ERROR] >>>>>> Error: no store app "));
    EXPECT_EQ(manager->State, AppState::MAIN_MENU);
    Win(2);
    EXPECT_EQ(NextLoad(), AppState::MAIN_MENU) << "never asked again";
    EXPECT_TRUE(GameState::LoadOrCreate(folder.Path()).CommentIntentShow);
}

}  // namespace
}  // namespace tuvelo
