#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "match/hints/HelpController.h"
#include "match/holder/Holder.h"
#include "match/opponent/AIPlayer.h"
#include "match/opponent/OpponentBuilder.h"
#include "match/opponent/OpponentContent.h"
#include "match/players/Player.h"
#include "match/players/Score.h"
#include "match/submission/Executive.h"
#include "match/tiles/Tile.h"
#include "match/tutorial/MatchTutorial.h"
#include "match/tutorial/TutorialAssembly.h"
#include "match/tutorial/TutorialContent.h"
#include "match/words/WordContent.h"
#include "match/words/WordsHeap.h"
#include "platform/GameObject.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/MatchScene.h"

namespace tuvelo::test {

/// The shipped words and indexes, loaded once for the whole test binary (they are read only).
inline const WordContent& ShippedWords() {
    static const std::unique_ptr<WordContent> words = [] {
        auto content = std::make_unique<WordContent>();
        EXPECT_TRUE(content->Load());
        return content;
    }();
    return *words;
}

/// The first launch of the game, headless: the match assembled from the shipped content with
/// "tutorial completed" absent, the scores, both players, the word check, the dictionary and
/// the word search, and the tutorial template. After construction the first frame has run:
/// LOAD entered TUTORIAL and built the tutorial.
class TutorialSceneTest : public ::testing::Test {
protected:
    TutorialSceneTest() {
        tutorialContent = LoadTutorialContent(sprites);
        opponentContent = LoadOpponentContent();
        EXPECT_TRUE(tutorialContent.has_value());
        EXPECT_TRUE(opponentContent.has_value());
        MatchScene::Options options;
        options.tutorialCompleted = false;
        options.beforeGenerator = [this](MatchScene& m) { AddMatchParts(m); };
        match.emplace(std::move(options));
    }

    void AddMatchParts(MatchScene& m) {
        Scene& scene = m.GetScene();
        auto* heap = scene.CreateObject("Words Heap")->AddComponent<WordsHeap>();
        ShippedWords().Configure(*heap);
        auto* help = scene.CreateObject("Help Controller")->AddComponent<HelpController>();
        help->wordIndices = ShippedWords().Indexes();
        help->helpDelay = 1000;
        scene.CreateObject("Executive")->AddComponent<Executive>();
        playerScore = MakeScore(scene, "player score");
        aiScore = MakeScore(scene, "ai score");
        GameObject* humanObject = scene.CreateObject("Personal Player");
        humanObject->SetTag("Player");
        human = humanObject->AddComponent<Player>();
        human->id = "Personal Player";
        human->scoreID = "player score";
        human->holderID = "player holder";
        if (opponentContent)
            opponent = OpponentBuilders::CreateOpponent(scene, *opponentContent, nullptr);
        if (tutorialContent) {
            TutorialAssembly::RegisterTutorialTemplate(scene, *tutorialContent,
                                                       m.Content().settings, m.Content().scoring,
                                                       {&m.settings, &sprites});
        }
    }

    static Score* MakeScore(Scene& scene, const std::string& id) {
        GameObject* object = scene.CreateObject(id);
        GameObject* canvas = scene.CreateObject(id + " canvas", object);
        auto* score = object->AddComponent<Score>();
        score->id = id;
        score->canvas = canvas;
        score->text = canvas->AddComponent<Text>();
        return score;
    }

    Scene& GetScene() { return match->GetScene(); }
    MatchTutorial* Tutorial() { return GetScene().FindObjectOfType<MatchTutorial>(); }
    Tile* ListTile(std::size_t list, std::size_t index) {
        return Tutorial()->tileLists.at(list).list.at(index);
    }
    Holder& PlayerHolder() { return *match->parts.playerHolder; }
    Holder& AiHolder() { return *match->parts.aiHolder; }
    std::string Word(const Holder& holder) const {
        std::string word;
        for (const std::string& id : holder.GetCurrentWord())
            word += id;
        return word;
    }
    RectTransform& HandRect() { return *Tutorial()->handImage->Rect(); }
    RectTransform& SubmitRect() {
        return *Tutorial()->submitButtonCanvasGroup->Object().GetComponent<RectTransform>();
    }

    void RunFor(float seconds) { match->RunFor(seconds); }
    void TapSubmit() { match->GetFinger().Tap(SubmitRect().ScreenPosition()); }
    void Tap(const Tile& tile) { EXPECT_TRUE(match->Tap(tile)) << tile.Object().Name(); }

    /// Runs the script to the moment the player may first submit (step 1, hand at the button).
    void RunToFirstSubmit() {
        RunFor(5.5f);  // 2 + 1 s, then three taps of 0.71 s each
        ASSERT_EQ(Word(PlayerHolder()), "sun");
        RunFor(4.6f);  // 3 s, then the hand's 1.5 s move to the button
    }
    /// Leads through the second word as the hand shows it, tile by tile.
    void FollowTheHandThroughTheSecondWord() {
        RunFor(3.1f);  // step 2 waits 3 s before the hand shows the first tile
        for (std::size_t i = 0; i < Tutorial()->tileLists[2].list.size(); ++i) {
            RunFor(0.6f);  // the hand's 0.5 s move to the tile
            ASSERT_EQ(MatchTutorial::SpecificChoosableTile, ListTile(2, i));
            Tap(*ListTile(2, i));
        }
    }

    SpriteRegistry sprites;
    std::optional<TutorialContent> tutorialContent;
    std::optional<OpponentContent> opponentContent;
    Score* playerScore = nullptr;
    Score* aiScore = nullptr;
    Player* human = nullptr;
    AIPlayer* opponent = nullptr;
    std::optional<MatchScene> match;
};

}  // namespace tuvelo::test
