/*
 * Follows words through the whole chain of play: taps fill the player's holder, the word check
 * announces its verdict, and submitting turns the tiles into points and makes them vanish. A test
 * calls Assemble first, which builds the scene and starts recording messages, then StartMatch, and
 * only then taps. Results are read from the recorded messages, the score display, the tiles and
 * the state of the match. Many waits are chosen to fall just before or just after a moment that
 * the test wants to pin down.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/BroadCast.h"
#include "effects/Effect.h"
#include "effects/EffectContent.h"
#include "match/hints/HelpController.h"
#include "match/holder/Holder.h"
#include "match/motion/TileAppearanceController.h"
#include "match/motion/TileTransformController.h"
#include "match/players/Player.h"
#include "match/players/Score.h"
#include "match/submission/Executive.h"
#include "match/words/WordContent.h"
#include "match/words/WordsHeap.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/MatchScene.h"

namespace tuvelo {
namespace {

/// The shipped match with what turns a holder into points: the dictionary and its indexes,
/// the hint, the word check, both score displays (the player's first) and the human player.
class WordRoadTest : public ::testing::Test {
protected:
    // Loaded for each test before Assemble, which hands the words to the heap and their indexes to
    // the hints.
    WordRoadTest() { EXPECT_TRUE(words.Load()); }

    // Builds the match of the given level and adds the objects for words, hints and scores from
    // within the callback. The callback works on the scene passed in as m, because match holds no
    // value until emplace has returned.
    void Assemble(int level, float helpDelay = 6.0f) {
        test::MatchScene::Options options;
        options.level = level;
        options.beforeGenerator = [this, helpDelay](test::MatchScene& m) {
            Scene& scene = m.GetScene();
            auto* heap = scene.CreateObject("Words Heap")->AddComponent<WordsHeap>();
            words.Configure(*heap);
            auto* help = scene.CreateObject("Help Controller")->AddComponent<HelpController>();
            help->wordIndices = words.Indexes();
            help->helpDelay = helpDelay;
            scene.CreateObject("Executive")->AddComponent<Executive>();
            playerScore = MakeScore(scene, "player score");
            MakeScore(scene, "ai score");
            human = scene.CreateObject("Personal Player")->AddComponent<Player>();
            // The parts find each other by these ids: scoreID has to equal the id given to
            // MakeScore, and holderID the id of a holder in the content.
            human->id = "Personal Player";
            human->scoreID = "player score";
            human->holderID = "player holder";
            human->notepad = &m.LevelNotepad();
            BuildEffects(scene, LoadEffects().value());
        };
        match.emplace(options);
        // Subscribed once the scene exists, so messages sent while it was being built are not in
        // the record. A message becomes title|description|text, for example "executive|true
        // word|player holder", with "-" in place of content that is not text.
        busSub = BroadCast::Handle.Subscribe([this](const Message& m) {
            const std::string* text = m.Content().AsText();
            news.push_back({m.Title() + "|" + m.Description() + "|" + (text ? *text : "-"),
                            match->GetScene().GetTime().frameCount});
        });
    }

    // Nests the text in the canvas and the canvas in the root. The score sits on the root, so
    // switching its canvas off leaves the object that carries it active.
    static Score* MakeScore(Scene& scene, const std::string& id) {
        GameObject* root = scene.CreateObject(id);
        GameObject* canvas = scene.CreateObject(id + " canvas", root);
        canvas->AddComponent<CanvasGroup>();
        auto* score = root->AddComponent<Score>();
        score->id = id;
        score->canvas = canvas;
        score->text = scene.CreateObject(id + " text", canvas)->AddComponent<Text>();
        return score;
    }

    /// Taps a field tile of each letter of `word`, in order; the tiles tapped.
    std::vector<Tile*> Spell(const std::string& word) {
        std::vector<Tile*> tapped;
        for (char c : word) {
            // Looked up just before its tap, because the taps before it have already moved tiles
            // out of the field. If a letter cannot be found, the spelling stops and the shorter
            // list is returned, so callers check its size where it matters.
            Tile* tile = match->TappableTile(std::string(1, c));
            EXPECT_NE(tile, nullptr) << "no tappable " << c;
            if (tile == nullptr)
                return tapped;
            EXPECT_TRUE(match->Tap(*tile));
            tapped.push_back(tile);
        }
        return tapped;
    }
    // Matches the start of the recorded text, so a prefix can name the title alone, as
    // "executive|", or also the description, as "help center|blink".
    std::vector<std::string> News(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& n : news) {
            if (n.text.starts_with(prefix))
                out.push_back(n.text);
        }
        return out;
    }

    struct Heard {
        std::string text;
        int frame;
    };
    WordContent words;
    std::optional<test::MatchScene> match;
    Score* playerScore = nullptr;
    Player* human = nullptr;
    std::vector<Heard> news;
    // Declared last and so destroyed first, before the record and the match that its callback
    // uses.
    Subscription busSub;
};

TEST_F(WordRoadTest, TappedWordIsCheckedScoredAndShrinksAway) {
    Assemble(0);  // cat and dog
    match->StartMatch();
    Holder* holder = Holder::Get("player holder");

    // Overwritten by each addition, so after "cat" it holds the frame in which the t was added.
    int addedInFrame = -1;
    Subscription added = Holder::Add.Subscribe(
        [&](const std::string&) { addedInFrame = match->GetScene().GetTime().frameCount; });
    const std::vector<Tile*> cat = Spell("cat");
    ASSERT_EQ(cat.size(), 3u);
    ASSERT_EQ(holder->list, cat);

    // The check of the last tap arrives at the end of its frame, once, saying "true word".
    ASSERT_FALSE(news.empty());
    const auto verdicts = News("executive|");
    ASSERT_EQ(verdicts.size(), 3u);
    // One verdict per tap, on the holder as it stood: c, c.a (as the dictionary has it), c.a.t.
    const auto verdict = [](std::vector<std::string> word) {
        return std::string("executive|") +
               (WordsHeap::Instance()->IsTrueWord(word) ? "true word" : "false word") +
               "|player holder";
    };
    EXPECT_EQ(verdicts[0], verdict({"c"}));
    EXPECT_EQ(verdicts[1], verdict({"c", "a"}));
    EXPECT_EQ(verdicts[2], "executive|true word|player holder");
    // Searches from the end for the newest verdict, as other messages may have followed it, and
    // compares its frame with that of the last addition.
    for (auto it = news.rbegin(); it != news.rend(); ++it) {
        if (it->text.starts_with("executive|")) {
            EXPECT_EQ(it->frame, addedInFrame);
            break;
        }
    }
    // One more frame has to leave the count at three, or the check would be repeating itself
    // without a new tap.
    match->Frame();
    EXPECT_EQ(News("executive|").size(), 3u);

    match->RunFor(1.0f);  // the flights end; the word pulses in its holder's colour
    human->Submit();
    EXPECT_TRUE(holder->list.empty());
    match->RunFor(2.05f);
    // Three letters are worth 10 times GetFibonacci(3). The display has to read 50, so that call
    // has to give 5.
    EXPECT_EQ(playerScore->Value, 10 * Player::GetFibonacci(3));
    EXPECT_EQ(playerScore->text->text, "50");
    for (Tile* tile : cat)
        EXPECT_FALSE(tile->Object().ActiveSelf());
    EXPECT_EQ(match->Manager().State, AppState::PLAY);  // dog can still be spelt
}

// Brackets the moment from both sides: the tiles are still active 0.25 s after submitting and gone
// at 0.35 s.
TEST_F(WordRoadTest, SubmittedTilesVanishInThreeTenthsOfASecond) {
    Assemble(0);
    match->StartMatch();
    const std::vector<Tile*> dog = Spell("dog");
    ASSERT_EQ(dog.size(), 3u);
    match->RunFor(1.0f);
    human->Submit();
    match->RunFor(0.25f);
    for (Tile* tile : dog)
        EXPECT_TRUE(tile->Object().ActiveSelf());
    match->RunFor(0.1f);
    for (Tile* tile : dog)
        EXPECT_FALSE(tile->Object().ActiveSelf());
}

// Level 0 has only cat and dog, so no word is left after both are submitted. The state is read
// 0.45 s and 0.55 s after the second submission, on either side of the half second.
TEST_F(WordRoadTest, MatchIsWonHalfASecondAfterTheLastPossibleWord) {
    Assemble(0);
    match->StartMatch();
    Spell("cat");
    match->RunFor(1.0f);
    human->Submit();
    match->RunFor(1.0f);
    Spell("dog");
    match->RunFor(1.0f);
    human->Submit();
    match->RunFor(0.45f);
    EXPECT_EQ(match->Manager().State, AppState::PLAY);
    match->RunFor(0.1f);
    EXPECT_EQ(match->Manager().State, AppState::WIN);
    // Time for the points to arrive. Two words of three letters at 50 each make 100.
    match->RunFor(1.0f);
    EXPECT_EQ(playerScore->Value, 100);
    EXPECT_EQ(Score::GetWinnerID(), "player score");
}

// The delay of 4 s has to count from the latest tap. After taking the tile back, 3.8 s pass
// without a hint although 4.8 s have gone by since the first tap; 0.3 s later the hint is there.
TEST_F(WordRoadTest, IdlePlayerIsShownAHintThatAnyTouchStops) {
    Assemble(0, 4.0f);
    match->StartMatch();
    Tile* c = Spell("c").front();
    match->RunFor(1.0f);
    ASSERT_TRUE(match->Tap(*c));  // taken back: the holder is empty
    ASSERT_FALSE(c->InList());
    match->RunFor(3.8f);
    EXPECT_TRUE(News("help center|blink").empty());
    match->RunFor(0.3f);
    ASSERT_EQ(News("help center|blink").size(), 3u);  // the tiles of one word

    std::vector<TileAppearanceController*> blinking;
    // The blinking tiles are recognised by their running colour tween. They are collected before
    // the touch, so that the same three can be checked again afterwards.
    for (Tile* tile : match->FieldTiles()) {
        auto* looks = tile->Object().GetComponent<TileAppearanceController>();
        if (looks->ColorTween().IsActive())
            blinking.push_back(looks);
    }
    ASSERT_EQ(blinking.size(), 3u);
    match->RunFor(0.2f);

    // A finger resting on any tile of the field stops every blink.
    Tile* other = match->TappableTile("o");
    ASSERT_NE(other, nullptr);
    const Vector3 screen = match->MainCamera().WorldToScreenPoint(other->GetTransform().Position());
    // Pressed and held but not yet released, so the tile is only selected: touching alone has to
    // stop the hint, without a completed tap.
    match->GetFinger().Press({screen.x, screen.y});
    match->GetFinger().Hold(2);
    EXPECT_EQ(other->State(), TileState::Selected);
    for (TileAppearanceController* looks : blinking) {
        EXPECT_FALSE(looks->ColorTween().IsActive());
    }
    match->GetFinger().Release();
}

TEST_F(WordRoadTest, PauseAndResumeKeepThePointsAndTheTilesInTheirSlots) {
    Assemble(0);
    match->StartMatch();
    Spell("cat");
    match->RunFor(1.0f);
    human->Submit();
    match->RunFor(2.1f);
    // "do" is left unfinished on purpose of the test: its two tiles have to be standing in the
    // holder when the match is paused.
    const std::vector<Tile*> held = Spell("do");
    match->RunFor(1.0f);
    std::vector<Vector3> slots;
    for (Tile* tile : held)
        slots.push_back(tile->GetTransform().Position());

    match->Enter(AppState::PAUSE);
    match->RunFor(0.5f);
    match->Enter(AppState::PLAY);
    // Long enough for a second count of the points or a new flight of the tiles to show, had
    // resuming set off either.
    match->RunFor(3.0f);
    EXPECT_EQ(playerScore->Value, 50);
    EXPECT_EQ(playerScore->text->text, "50");
    EXPECT_TRUE(playerScore->canvas->ActiveSelf());
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_TRUE(held[i]->InList());
        EXPECT_TRUE(Vector3::Approximately(held[i]->GetTransform().Position(), slots[i]));
    }
}

}  // namespace
}  // namespace tuvelo
