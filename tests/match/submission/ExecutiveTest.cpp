/*
 * Covers the referee of a match. Holder changes are checked for words at the end of the frame and
 * announced on the message bus, idle time in play raises an alert, and a score may end the match
 * when the tiles left in the field form no word. The tests move tiles with Choose or add points,
 * step time, and then read the recorded messages, the alert reports or the manager's state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/players/Score.h"
#include "match/players/ScoringTestScene.h"
#include "match/submission/Executive.h"

namespace tuvelo {
namespace {

class ExecutiveTest : public test::ScoringSceneTest {
protected:
    Executive* MakeExecutive(float allowed = 10.0f) {
        Scene::Build build(*scene);
        auto* executive = scene->CreateObject("Executive")->AddComponent<Executive>();
        executive->allowedNoActiveDuration = allowed;
        return executive;
    }
    Score* MakeScore(const std::string& id) {
        Scene::Build build(*scene);
        GameObject* root = scene->CreateObject(id);
        auto* score = root->AddComponent<Score>();
        score->id = id;
        score->canvas = scene->CreateObject(id + " canvas", root);
        return score;
    }
    std::vector<std::string> WordMessages() const {
        std::vector<std::string> out;
        for (const std::string& m : messages) {
            // Messages are recorded as title, description and content joined by "|", so this keeps
            // those titled "executive".
            if (m.starts_with("executive|"))
                out.push_back(m);
        }
        return out;
    }
};

TEST_F(ExecutiveTest, EachHolderChangeIsCheckedAtTheEndOfItsFrame) {
    UseWords({"c.a.t"});
    MakeExecutive();
    MakeHolder("player holder");
    const std::vector<Tile*> t = MakeTiles("cat");
    Frame();

    t[0]->Choose("player holder");
    EXPECT_TRUE(WordMessages().empty());  // not yet: the frame has not ended
    Frame();
    t[1]->Choose("player holder");
    Frame();
    t[2]->Choose("player holder");
    Frame();
    // After one and two tiles the holder spells "c" and "ca", which are not in the list; the third
    // tile completes "c.a.t".
    EXPECT_EQ(WordMessages(), (std::vector<std::string>{"executive|false word|player holder",
                                                        "executive|false word|player holder",
                                                        "executive|true word|player holder"}));
    // Taking one back spells no word any more.
    t[1]->Choose("player holder");
    Frame();
    EXPECT_EQ(WordMessages().back(), "executive|false word|player holder");
    EXPECT_EQ(WordMessages().size(), 4u);
}

TEST_F(ExecutiveTest, SeveralChangesInOneFrameGiveOneMessageEachWithTheFinalContent) {
    UseWords({"c.a.t"});
    MakeExecutive();
    MakeHolder("player holder");
    MakeHolder("ai holder");
    const std::vector<Tile*> t = MakeTiles("catz");
    Frame();
    // Three changes give three messages. All say "true word", because the check runs after the
    // last tile has arrived and never sees "c" or "ca".
    for (Tile* tile : {t[0], t[1], t[2]})
        tile->Choose("player holder");
    t[3]->Choose("ai holder");
    Frame();
    EXPECT_EQ(WordMessages(),
              (std::vector<std::string>{
                  "executive|true word|player holder", "executive|true word|player holder",
                  "executive|true word|player holder", "executive|false word|ai holder"}));
}

TEST_F(ExecutiveTest, OnlyExactOrderSpellsAWord) {
    UseWords({"c.a.t"});
    MakeExecutive();
    MakeHolder("player holder");
    // The right letters in the wrong order: the holder is read as "a.c.t".
    const std::vector<Tile*> t = MakeTiles("act");
    Frame();
    for (Tile* tile : t)
        tile->Choose("player holder");
    Frame();
    EXPECT_EQ(WordMessages().back(), "executive|false word|player holder");
}

TEST_F(ExecutiveTest, AlertGoesOnOnceAfterTheAllowedIdleTimeInPlayAndOffOnTheNextActivity) {
    UseWords({"c.a.t"});
    MakeExecutive(10.0f);
    MakeHolder("player holder");
    const std::vector<Tile*> t = MakeTiles("cat");
    std::vector<bool> reports;
    Subscription sub =
        Executive::AlertStateChange.Subscribe([&](bool on) { reports.push_back(on); });

    // Three times the allowed idle time, yet it neither raises the alert nor counts towards it
    // once play begins.
    scene->RunFor(30.0f);  // not in play: no alert
    EXPECT_TRUE(reports.empty());

    StartMatch();
    scene->RunFor(9.9f);
    EXPECT_TRUE(reports.empty());
    // 10.1 s of play without activity, just past the allowed 10 s.
    scene->RunFor(0.2f);
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    // The alert stays on without being reported a second time.
    scene->RunFor(5.0f);
    EXPECT_EQ(reports, (std::vector<bool>{true}));

    t[0]->Choose("player holder");
    Frame();
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Executive::Instance()->AlertActivated());
}

TEST_F(ExecutiveTest, ScoreCountsAsActivity) {
    UseWords({"c.a.t"});
    MakeExecutive(10.0f);
    Score* score = MakeScore("player score");
    // These letters still form a word, so the score below does not end the match before the alert
    // is due.
    MakeTiles("catcat");
    StartMatch();
    scene->RunFor(8.0f);
    score->AddScore(30);
    // 16 s into play but only 8 s after the score, so the idle time was started again. Another 2.1
    // s make 10.1 s.
    scene->RunFor(8.0f);
    EXPECT_FALSE(Executive::Instance()->AlertActivated());
    scene->RunFor(2.1f);
    EXPECT_TRUE(Executive::Instance()->AlertActivated());
}

TEST_F(ExecutiveTest, MatchEndsHalfASecondAfterAScoreWhenTheFieldFormsNoWord) {
    UseWords({"c.a.t"});
    MakeExecutive();
    MakeHolder("player holder");
    Score* score = MakeScore("player score");
    const std::vector<Tile*> t = MakeTiles("catcat");
    StartMatch();

    score->AddScore(50);  // c, a, t twice in the field: a word is still possible
    // Longer than the half second after which a match without words would end.
    scene->RunFor(0.6f);
    EXPECT_EQ(manager->State, AppState::PLAY);

    // Tiles standing in a holder are not the field.
    for (int i = 0; i < 3; ++i)
        t[static_cast<std::size_t>(i)]->Choose("player holder");
    // With three tiles in the holder and three switched off, the field is empty. The "c.a.t" in
    // the holder does not count as a word that can still be formed.
    for (int i = 3; i < 6; ++i)
        t[static_cast<std::size_t>(i)]->Object().SetActive(false);
    score->AddScore(50);
    // 0.45 s is just short of the half second; the next 0.1 s go past it.
    scene->RunFor(0.45f);
    EXPECT_EQ(manager->State, AppState::PLAY);
    scene->RunFor(0.1f);
    EXPECT_EQ(manager->State, AppState::WIN);
}

TEST_F(ExecutiveTest, TrueWordExistenceAsksTheHintSearch) {
    UseWords({"c.a.t"});
    // Unlike the check of a holder, this search ignores order: "tac" has the tiles for "c.a.t",
    // while "ta" lacks the c.
    EXPECT_TRUE(Executive::CheckTrueWordExistence(LetterTiles("tac")));
    EXPECT_FALSE(Executive::CheckTrueWordExistence(LetterTiles("ta")));
}

}  // namespace
}  // namespace tuvelo
