/*
 * Plays whole matches on the assembled game and checks how its states follow one another:
 * tutorial, main menu, play, win, the lost-level screens and the reload. The fixture's Launch
 * builds a game on the test's folder and then records state changes with their game time; a test
 * steps frames until a state or an event comes. AutoPlayer either plays the match itself or only
 * brings the game to PLAY, after which the test taps the buttons. The fixture's waits count game
 * time, so they need a running clock. Progress is read back from the main notepad and the
 * settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "app/AutoPlayer.h"
#include "app/GameScene.h"
#include "app/HeadlessRun.h"
#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "match/hints/HelpController.h"
#include "match/opponent/AIPlayer.h"
#include "match/players/Player.h"
#include "match/players/Score.h"
#include "match/tiles/Tile.h"
#include "match/towers/Tower.h"
#include "match/towers/TowerBlock.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/input/Input.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/endlevel/EndLevelScreens.h"

namespace tuvelo {
namespace {

/// The whole game, assembled from the shipped content as `tuvelo --headless` runs it, on a
/// data folder of its own. Launches are games made one after another on that folder.
class GameFlowTest : public ::testing::Test {
protected:
    ~GameFlowTest() override {
        // The game goes before the statics are reset, so its parts are torn down while the static
        // state they were built on still stands.
        game.reset();
        Statics::ResetAll();
    }

    // Settings go in before Game::Create takes the services over. With the defaults nothing is
    // written about tutorial or level, so a second launch starts from what the first left in the
    // folder; a level of 0 or more replaces the saved one.
    void Launch(bool tutorialCompleted = false, int level = -1) {
        game.reset();
        Statics::ResetAll();
        // A fixed seed makes the generated field and the other random choices repeat from run to
        // run.
        Random::Seed(7);
        GameServices services = CreateDesktopServices(folder.Path(), true);
        if (tutorialCompleted)
            services.settings->SetString("tutorial completed", "yes");
        if (level >= 0)
            services.settings->SetString("level", std::to_string(level));
        // These flows are not about ads: the consent question is answered and no ad server
        // is reached.
        if (services.settings->GetInt("gdpr accepted", 0) == 0)
            services.settings->SetInt("gdpr accepted", 1);
        ChooseAdNetwork(std::string("none"), services);
        game = Game::Create(std::move(services));
        ASSERT_NE(game, nullptr);
        // Cleared after Create, so the list holds only changes that come from here on in this
        // launch.
        stateTimes.clear();
        states = GameManager::OnStateChange.Subscribe([this](AppState s) {
            stateTimes.push_back({s, game->GetScene().GetTime().time});
        });
        Frame();
    }

    void Frame() { test::Frame(*game); }
    AppState State() { return game->Parts().gameManager->State; }
    /// Frames until `done` or `seconds` of game time; whether `done` came.
    template <typename F>
    bool RunUntil(F done, float seconds) {
        return test::RunUntil(*game, done, seconds);
    }
    void TapButton(const std::string& name) { test::TapButton(*game, name); }
    void StartFromTheMainMenu() {
        // The scripted player is only a way through the menu; it must be switched off as soon as
        // PLAY comes, or it would make moves the test counts as its own.
        AutoPlayer* player = AddAutoPlayer(*game);
        ASSERT_TRUE(RunUntil([this] { return State() == AppState::PLAY; }, 10));
        player->Object().SetActive(false);  // from here on the test plays
    }
    // IDs of the tiles still lying in the field: active tiles that are in no list. This is what
    // the word search of HelpController is given to tell whether a word is left.
    std::vector<std::string> FieldIDs() const {
        std::vector<Tile*> field;
        for (Tile* t : Tile::GetCurrentActiveTiles()) {
            if (!t->InList())
                field.push_back(t);
        }
        return Tile::ExtractIDs(field);
    }
    // Game time of the latest change to that state, or -1 when it was not recorded, so "> 0" asks
    // whether the state has come at all, even if the game has moved on since.
    float LastTimeOf(AppState s) const {
        float t = -1;
        for (auto& [state, time] : stateTimes) {
            if (state == s)
                t = time;
        }
        return t;
    }

    // Declared first and so destroyed last: the folder outlives the game that saves into it, and
    // it stays the same over several Launch calls.
    TempFolder folder;
    std::unique_ptr<Game> game;
    std::vector<std::pair<AppState, float>> stateTimes;
    // The callback writes to stateTimes through this, so the subscription is declared after the
    // list and goes before it.
    Subscription states;
};

TEST_F(GameFlowTest, FirstLaunchPlaysTheTutorialAndThenBuildsTheFirstLevel) {
    Launch();
    EXPECT_EQ(State(), AppState::TUTORIAL);
    EXPECT_TRUE(Tile::GetCurrentActiveTiles().size() > 0) << "the tutorial brings its own tiles";
    AddAutoPlayer(*game);
    // The record is asked, not the current state, so an END_MENU that passes quickly is still
    // noticed.
    ASSERT_TRUE(RunUntil([this] { return LastTimeOf(AppState::END_MENU) > 0; }, 120));
    EXPECT_EQ(game->Services().settings->GetString("tutorial completed", "no"), "yes");
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::MAIN_MENU; }, 30));
    EXPECT_EQ(game->Parts().mainNotepad->GetMessageInt("level", 0), 1);
    EXPECT_FALSE(FieldIDs().empty()) << "a generated field waits in the main menu";
}

// The second Launch is not told that the tutorial is completed; it can know that only from what
// the first game saved in the folder.
TEST_F(GameFlowTest, ASecondLaunchOnTheSameFolderSkipsTheTutorial) {
    Launch();
    AddAutoPlayer(*game);
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::MAIN_MENU; }, 150));
    Launch();
    EXPECT_EQ(State(), AppState::MAIN_MENU);
    EXPECT_FALSE(game->Parts().gameManager->GetGameState().FitstTime());
}

TEST_F(GameFlowTest, AMatchEndsInWinHalfASecondAfterTheLastScoreWhenNoWordIsLeft) {
    Launch(true, 1);
    // Subscribed before the player is added, so that no score is missed and the last entry is the
    // one the win has to follow.
    std::vector<float> scoreTimes;
    Subscription scores =
        Score::OnAddScore.Subscribe([&] { scoreTimes.push_back(game->GetScene().GetTime().time); });
    AddAutoPlayer(*game);
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::WIN; }, 120));
    ASSERT_FALSE(scoreTimes.empty());
    // Game time moves in whole frames, so the half second may be off by up to two of them.
    EXPECT_NEAR(LastTimeOf(AppState::WIN) - scoreTimes.back(), 0.5f, 2 * kHeadlessFrame);
    EXPECT_EQ(HelpController::GetTrueCombinationWith(FieldIDs(), 0, false), nullptr)
        << "no word is left in the field";
}

TEST_F(GameFlowTest, GivingUpLeadsToTheLostLevelChoicesAndNeverToTheNextLevelForFree) {
    Launch(true, 3);
    StartFromTheMainMenu();
    TapButton("Give Up");
    EXPECT_EQ(State(), AppState::WIN);
    const EndLevelScreens& end = *game->Parts().endLevel;
    EXPECT_EQ(end.win.Get<Text>("Title")->text, "You gave up");
    // Giving up passes through WIN first, with its own title, and the choices follow by themselves
    // within 3 seconds.
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::BEYOND_LIMITS; }, 3));
    // The same card serves several reasons for losing; exactly the part for giving up may be on,
    // not the one for running out of time.
    EXPECT_TRUE(end.beyondLimits.Find("Card/Gave Up")->ActiveSelf());
    EXPECT_FALSE(end.beyondLimits.Find("Card/Time")->ActiveSelf());
    Notepad& notes = *game->Parts().mainNotepad;
    EXPECT_EQ(notes.GetMessageInt("level", 0), 3);

    // Declining leads to the failed screen; trying again there costs a heart and replays the
    // same level.
    TapButton("No Thanks");
    EXPECT_EQ(State(), AppState::FAILD);
    // Read just before the tap, so the check is on the difference and not on how many hearts a new
    // game has.
    const int hearts = notes.GetMessageInt("hearts", 0);
    TapButton("Restart");
    EXPECT_EQ(State(), AppState::ERROR);
    EXPECT_EQ(notes.GetMessageInt("hearts", 0), hearts - 1);
    // A condition that never holds makes this a plain wait of one game second; the false it
    // returns is expected and dropped.
    RunUntil([] { return false; }, 1);  // the message pops in
    TapButton("Close");
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::PLAY; }, 3));
    EXPECT_EQ(notes.GetMessageInt("level", 0), 3);
}

TEST_F(GameFlowTest, TheOpponentPlaysOnItsTimerStopsTwoWordsAheadAndTheCountdownEndsTheMatch) {
    Launch(true, 60);  // a level of many words
    int aiWords = 0, humanWords = 0;
    // Any holder other than "ai holder" counts as the human. The subscription is made before the
    // menu is passed, so a word the scripted player submitted by mistake would show up in
    // humanWords.
    Subscription submits = Player::submit.Subscribe(
        [&](const std::string& holder) { ++(holder == "ai holder" ? aiWords : humanWords); });
    StartFromTheMainMenu();
    ASSERT_TRUE(RunUntil([&] { return aiWords == 1; }, 15)) << "one word within a turn or two";
    ASSERT_TRUE(RunUntil([&] { return aiWords == 2; }, 15));
    // Two words ahead of an idle player it stops; nobody moves, so the countdown runs out.
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::WIN; }, 60));
    // Still 2 after a wait of up to 60 seconds: the opponent did not go on while the human stood
    // at 0.
    EXPECT_EQ(aiWords, 2);
    EXPECT_EQ(humanWords, 0);
    EXPECT_FALSE(HelpController::GetTrueCombinationWith(FieldIDs(), 0, false) == nullptr)
        << "words were left: the clock ended it, not the field";
}

TEST_F(GameFlowTest, ANewcomersPaceWinsTheFirstRealLevelWhereTheRivalStillPlaysAgainstAnIdleOne) {
    // The first level after the tutorial is where a new player decides whether to stay: the
    // rival must be beatable at 5 to 9 s a word, yet still play when nobody else does.
    Launch(true, 1);
    std::vector<std::string> lines;
    // One match at the slow pace gives one result line, and its winner field is what is checked.
    ASSERT_TRUE(RunAutoplay(
        *game, 1, [&](const std::string& l) { lines.push_back(l); }, AutoPlayer::Pace::Novice));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].find("winner=player") != std::string::npos) << lines[0];

    // Level 1 is written again because the match won above may have moved the saved level on; the
    // idle run has to meet the same level.
    Launch(true, 1);
    int aiWords = 0;
    Subscription submits = Player::submit.Subscribe(
        [&](const std::string& holder) { aiWords += holder == "ai holder"; });
    StartFromTheMainMenu();
    // The limit is wide on purpose of the check below: what matters is that the word comes while
    // the match is still in PLAY.
    EXPECT_TRUE(RunUntil([&] { return aiWords == 1; }, 40)) << "the rival's first word";
    EXPECT_EQ(State(), AppState::PLAY) << "came before the inactivity countdown ended the match";
}

TEST_F(GameFlowTest, TheAutoplayRunGoesOnAfterAWinAndTriesAgainAfterAnyOtherEnd) {
    Launch(true, 1);
    std::vector<std::string> lines;
    ASSERT_TRUE(RunAutoplay(*game, 3, [&](const std::string& l) { lines.push_back(l); }));
    ASSERT_EQ(lines.size(), 3u);
    // Level expected for the next line. It rises only after a line with winner=player: with a win,
    // a loss and a win the lines must say levels 1, 2 and 2, and the notepad ends at 3.
    int level = 1;
    for (const std::string& line : lines) {
        // rfind from position 0 returning 0 means that the line starts with this text.
        EXPECT_EQ(line.rfind("match level=" + std::to_string(level) + " winner=", 0), 0u) << line;
        if (line.find("winner=player") != std::string::npos)
            ++level;
    }
    EXPECT_EQ(game->Parts().mainNotepad->GetMessageInt("level", 0), level);
    EXPECT_GT(std::stoi(game->Services().settings->GetString("coins", "0")), 0)
        << "the end menu paid the points in";
}

}  // namespace
}  // namespace tuvelo

namespace tuvelo {
namespace {

TEST_F(GameFlowTest, EscapePausesPlayAndContinuesFromThePause) {
    Launch(true, 3);
    StartFromTheMainMenu();
    // Press and release go in separate frames so that both are seen, and one more frame lets the
    // change of state act.
    auto pressEscape = [this] {
        game->Parts().input->FeedKey(Key::Escape, true);
        Frame();
        game->Parts().input->FeedKey(Key::Escape, false);
        Frame();
        Frame();
    };
    pressEscape();
    EXPECT_EQ(State(), AppState::PAUSE);
    EXPECT_EQ(game->GetScene().GetTime().timeScale, 0.0f) << "a pause stops the match's clock";
    ASSERT_TRUE(RunUntil([] { return true; }, 1));
    pressEscape();
    // The scene's own RunFor gives the return to play its time. A fixture wait counts game time,
    // which stands still at a time scale of 0 and would never reach its limit.
    game->GetScene().RunFor(1.0f);
    EXPECT_EQ(State(), AppState::PLAY);
    EXPECT_EQ(game->GetScene().GetTime().timeScale, 1.0f);
}

}  // namespace
}  // namespace tuvelo

namespace tuvelo {
namespace {

TEST_F(GameFlowTest, RestartFromThePlayScreenReloadsTheSameLevel) {
    Launch(true, 3);
    StartFromTheMainMenu();
    TapButton("Restart");
    // Waiting for LOAD first proves that the field was really reloaded, before the wait for the
    // menu that follows it.
    ASSERT_TRUE(RunUntil([this] { return LastTimeOf(AppState::LOAD) > 0; }, 5));
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::MAIN_MENU; }, 5));
    EXPECT_EQ(game->Parts().mainNotepad->GetMessageInt("level", 0), 3);
}

TEST_F(GameFlowTest, SkipChargesOnceEvenWhenTappedTwiceAndMovesToTheNextLevel) {
    Launch(true, 3);
    // Put in before the match starts, so the money is there when Skip asks for its price.
    game->Parts().mainNotepad->Add("coins", "500", false);
    StartFromTheMainMenu();
    TapButton("Pause");
    ASSERT_EQ(State(), AppState::PAUSE);
    TapButton("Skip");
    // TapButton reports a failure when it finds no active button, so Skip must still be on the
    // screen here; the second tap has to land and change nothing.
    TapButton("Skip");  // during the cross-fade
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::MAIN_MENU; }, 10));
    // One charge leaves 500 - 190 = 310; a second one would leave 120.
    EXPECT_EQ(game->Parts().mainNotepad->GetMessageInt("coins", 0), 500 - 190);
    EXPECT_EQ(game->Parts().mainNotepad->GetMessageInt("level", 0), 4);
}

TEST_F(GameFlowTest, TheLostLevelChoicesCostAHeartAndRestartTheLevel) {
    Launch(true, 3);
    StartFromTheMainMenu();
    const int hearts = game->Parts().mainNotepad->GetMessageInt("hearts", 0);
    // The out-of-limits screen is entered by a control of the scene's own.
    game->Parts().gameManager->ChangeStateTo(AppState::BEYOND_LIMITS);
    // A second for the screen to come up before its button is looked for; the same wait stands
    // before each later tap in this test.
    game->GetScene().RunFor(1.0f);
    TapButton("No Thanks");
    ASSERT_EQ(State(), AppState::FAILD);
    game->GetScene().RunFor(1.0f);
    TapButton("Restart");
    EXPECT_EQ(game->Parts().mainNotepad->GetMessageInt("hearts", 0), hearts - 1);
    ASSERT_EQ(State(), AppState::ERROR) << "the message says a heart was spent";
    game->GetScene().RunFor(1.0f);
    TapButton("Close");
    ASSERT_TRUE(RunUntil([this] { return State() == AppState::PLAY; }, 10))
        << "closing it plays the level again";
    // PLAY alone could be the old match taken up again. A LOAD later than the failure shows that
    // the level was built anew.
    EXPECT_GT(LastTimeOf(AppState::LOAD), LastTimeOf(AppState::FAILD));
    EXPECT_EQ(game->Parts().mainNotepad->GetMessageInt("level", 0), 3);
}

}  // namespace
}  // namespace tuvelo

namespace tuvelo {
namespace {

/// Where a tower's next block must appear: straight above its own place, on top of the stack.
void ExpectOnTopOfItsTower(const Tower& tower, Vector3 anchor, int match) {
    // Sideways the anchor must match the tower's own place; upwards it must be that place plus the
    // height stacked so far. A base at y 1 with 2 of stack expects the block at y 3.
    const Vector3 base = tower.InitializePosition();
    EXPECT_NEAR(anchor.x, base.x, 1e-3f) << tower.ID() << " in match " << match;
    EXPECT_NEAR(anchor.z, base.z, 1e-3f) << tower.ID() << " in match " << match;
    EXPECT_NEAR(anchor.y, base.y + tower.StackedHeight(), 1e-3f)
        << tower.ID() << " in match " << match;
}

TEST_F(GameFlowTest, OverTenMatchesEveryBlockAppearsOnTopOfItsTowerAndStaysOnIt) {
    Launch(true, 1);
    // match is the number of the match being played and serves the failure messages; it moves on
    // at WIN, after the blocks of that match have been checked.
    int match = 1, added = 0;
    Subscription onAdd =
        Tower::OnCompleteAddBlock.Subscribe([&](const std::string& id, Vector3 at) {
            // The event carries only the tower's ID and the position, so the tower itself is
            // looked up among those in the scene at that moment.
            for (Tower* tower : game->GetScene().FindObjectsOfType<Tower>()) {
                if (tower->ID() == id)
                    ExpectOnTopOfItsTower(*tower, at, match);
            }
            ++added;
        });
    // When a match is won, every block still in a tower stands on it.
    Subscription onWin = GameManager::OnStateChange.Subscribe([&](AppState s) {
        if (s != AppState::WIN)
            return;
        for (Tower* tower : game->GetScene().FindObjectsOfType<Tower>()) {
            const Vector3 base = tower->InitializePosition();
            for (const TowerBlock* block : tower->Blocks()) {
                const Vector3 p = block->Position();
                // Sideways distance from the tower's place, with up to half a unit allowed for
                // blocks that have settled a little off centre.
                EXPECT_LT(std::hypot(p.x - base.x, p.z - base.z), 0.5f)
                    << tower->ID() << " in match " << match;
                EXPECT_GT(p.y, base.y) << tower->ID() << " in match " << match;
            }
        }
        ++match;
    });
    ASSERT_TRUE(RunAutoplay(*game, 10, [](const std::string&) {}));
    // The WIN state comes at the end of a match whoever won it, so ten matches bring the counter
    // from 1 to 11.
    EXPECT_EQ(match, 11);
    EXPECT_GT(added, 10) << "blocks were added in every match";
}

}  // namespace
}  // namespace tuvelo
