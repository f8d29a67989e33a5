/*
 * Follows the pieces of a picture from closed through waiting to placed, and checks that the lists
 * in memory, the store and the drawn pieces agree. Stored lists are read during Build,
 * OpenOnceRandom and OpenRandom move closed pieces to the waiting list, and raising
 * PieceMoveHandler::OnMoveComplete places a waiting one. The store keeps placed pieces under the
 * picture's ID and waiting ones under the ID with "-unplaced". Conditions gives one letter for
 * each piece, with "?" where its list and its drawing do not match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/gallery/GalleryFixture.h"
#include "progression/gallery/PieceMoveHandler.h"

namespace tuvelo::test {
namespace {

using PuzzleTest = GalleryTest;

// Pieces 3 and 0 are placed, 1 and 4 wait, and 2 and 5 are in neither list and so closed. The end
// of the waiting list is the newest, so 4 is drawn and 1 is not.
TEST_F(PuzzleTest, StoredListsGiveEachPieceOneOfThreeConditions) {
    store.SetString("p0", "3.0");
    store.SetString("p0-unplaced", "1.4");
    Build({6});
    EXPECT_EQ(Conditions(0), "pwcpWc") << "only the newest waiting piece is drawn";
    EXPECT_FALSE(Picture(0).IsCompleted());
    EXPECT_FALSE(Picture(0).IsCompletedWithUnplacedNumeration());
    EXPECT_EQ(Picture(0).GetActiveCoverIndex(), (std::vector<int>{2, 5}));
    EXPECT_FALSE(Picture(0).completeRenderer->Object().ActiveSelf());
}

// The order of the stored indices has no effect here: the list holds all four pieces, so the
// complete picture replaces them.
TEST_F(PuzzleTest, APictureStoredWhollyPlacedOpensFinishedWithNoPieces) {
    store.SetString("p0", "2.0.1.3");
    Build({4});
    EXPECT_TRUE(Picture(0).IsCompleted());
    EXPECT_TRUE(Picture(0).completeRenderer->Object().ActiveSelf());
    EXPECT_EQ(std::count_if(Picture(0).pieces.begin(), Picture(0).pieces.end(),
                            [](const PuzzlePiece* p) { return p->IsEnable(); }),
              0);
}

// Which piece opens is random, so the expected texts are made from the indices of the pieces that
// came back. The waiting list is in opening order, the placed list in placing order.
TEST_F(PuzzleTest, OpenedPiecesStackUpAndComeBackNewestFirstAsTheyArePlaced) {
    Build({5});
    std::vector<PuzzlePiece*> opened;
    for (int i = 0; i < 3; ++i)
        opened.push_back(Picture(0).OpenOnceRandom());
    const std::string conditions = Conditions(0);
    EXPECT_EQ(std::count(conditions.begin(), conditions.end(), 'W'), 1);
    EXPECT_EQ(opened[2]->Mode(), PuzzlePiece::kPicking);
    EXPECT_EQ(store.GetString("p0-unplaced"), std::to_string(Picture(0).IndexOf(opened[0])) + "." +
                                                  std::to_string(Picture(0).IndexOf(opened[1])) +
                                                  "." +
                                                  std::to_string(Picture(0).IndexOf(opened[2])));
    // Stands for the end of a player's move. The picture places the piece and then draws the next
    // newest waiting one for picking.
    PieceMoveHandler::OnMoveComplete.Raise(opened[2]);
    EXPECT_EQ(opened[2]->Mode(), PuzzlePiece::kInPuzzle);
    EXPECT_EQ(opened[1]->Mode(), PuzzlePiece::kPicking);
    PieceMoveHandler::OnMoveComplete.Raise(opened[1]);
    EXPECT_EQ(opened[0]->Mode(), PuzzlePiece::kPicking);
    EXPECT_EQ(store.GetString("p0"), std::to_string(Picture(0).IndexOf(opened[2])) + "." +
                                         std::to_string(Picture(0).IndexOf(opened[1])));

    // A move of a piece that waits nowhere, or of another picture's piece, changes nothing.
    PieceMoveHandler::OnMoveComplete.Raise(opened[2]);
    EXPECT_EQ(Picture(0).unlockedPieces.size(), 2u);
}

// Five are asked for, but with three of five placed only two are closed, so two open. The delay of
// 3 s passed in does not stretch the gap between them.
TEST_F(PuzzleTest, OpeningManyStopsAtTheClosedPiecesATenthOfASecondApart) {
    store.SetString("p0", "0.1.2");
    Build({5});
    Picture(0).StartRoutine(Picture(0).OpenRandom(5, 3.0f));
    EXPECT_EQ(Picture(0).unplacedPieces.size(), 1u) << "the first opens at once";
    scene->RunFor(0.05f);
    EXPECT_EQ(Picture(0).unplacedPieces.size(), 1u);
    scene->RunFor(0.1f);
    EXPECT_EQ(Picture(0).unplacedPieces.size(), 2u) << "the second 0.1 s later, whatever the delay";
    scene->RunFor(1);
    EXPECT_EQ(Picture(0).unplacedPieces.size(), 2u);
    EXPECT_EQ(Picture(0).OpenOnceRandom(), nullptr) << "nothing closed is left";
    // Two indices of one digit and the full stop between them make three characters.
    EXPECT_EQ(store.GetString("p0-unplaced").size(), 3u);
}

TEST_F(PuzzleTest, TheLastPieceCompletesOnceAndHidesEveryPiece) {
    store.SetString("p0", "0.1");
    store.SetString("p0-unplaced", "2");
    Build({3});
    std::vector<std::string> completed;
    // The handler writes to the local list, so the subscription is declared after it and is
    // destroyed before it.
    Subscription c =
        Puzzle::OnComplete.Subscribe([&](const std::string& id) { completed.push_back(id); });
    PieceMoveHandler::OnMoveComplete.Raise(Picture(0).pieces[2]);
    EXPECT_EQ(completed, std::vector<std::string>{"p0"});
    // Piece 2 has joined the placed list, but completing the picture took all three out of the "in
    // puzzle" mode, so the list and the mode no longer match.
    EXPECT_EQ(Conditions(0), "???") << "placed, but no piece is drawn any more";
    for (const PuzzlePiece* piece : Picture(0).pieces)
        EXPECT_FALSE(piece->IsEnable());
    EXPECT_TRUE(Picture(0).completeRenderer->Object().ActiveSelf());
}

TEST_F(PuzzleTest, ClearingTheWaitingPiecesClosesThemAndStoresTheEmptyList) {
    store.SetString("p0-unplaced", "1.0");
    Build({3});
    Picture(0).ClearUnselected();
    // The key must stay, with an empty value. The default "x" would come back if it had been
    // removed.
    EXPECT_TRUE(store.HasKey("p0-unplaced"));
    EXPECT_EQ(store.GetString("p0-unplaced", "x"), "");
    EXPECT_EQ(Conditions(0), "ccc");
    EXPECT_NE(Picture(0).OpenOnceRandom(), nullptr) << "they can be opened again";
}

TEST_F(PuzzleTest, WrongKeysModesAndAMissingIdAreRefusedWithTheirMessages) {
    Build({2});
    LogCapture log;
    // Keys are compared exactly: the space at the end is enough for a refusal, and it shows in the
    // message as well.
    Picture(0).SerializePieces("placed ");
    Picture(0).DeserializePieces("waiting");
    Picture(0).pieces[0]->Enable("lying");
    EXPECT_TRUE(log.Contains("Error: Unknown placed ! Just 'placed' and 'unplaced are allowed'."));
    EXPECT_TRUE(log.Contains("Error: Unknown waiting! Just 'placed' and 'unplaced are allowed'."));
    EXPECT_TRUE(log.Contains("Only 'in puzzle' and 'picking' are allowed not lying"));
    EXPECT_FALSE(Picture(0).pieces[0]->IsEnable());

    GameObject* nameless = scene->CreateObject("Nameless Picture");
    nameless->SetActive(false);
    auto* p = nameless->AddComponent<Puzzle>();
    // The picture becomes active with its ID still empty, so it reports the object's name and
    // stays uninitialized.
    nameless->SetActive(true);
    EXPECT_TRUE(log.Contains("[Tuvelo -- ERROR] Nameless Picture Has No ID"));
    EXPECT_FALSE(p->IsInitialized());
}

// In the placed list 1 counts once, 7 is out of range for three pieces and x is no number. In the
// waiting list 1 is dropped because it is already placed, 2 counts once and -3 is out of range.
// Each piece thus ends in one condition at most.
TEST_F(PuzzleTest, ADamagedListOpensNothingTwiceAndPlacesNothingOutOfRange) {
    store.SetString("p0", "1.1.7.x");
    store.SetString("p0-unplaced", "1.2.2.-3");
    LogCapture log;
    Build({3}, false);
    EXPECT_EQ(Picture(0).unlockedPieces, std::vector<int>{1});
    EXPECT_EQ(Picture(0).unplacedPieces, std::vector<int>{2});
    EXPECT_EQ(Conditions(0), "cpW");
    EXPECT_TRUE(
        log.Contains("gallery: the stored piece list 'p0' is damaged (\"1.1.7.x\"); "
                     "read as \"1\""));
    EXPECT_TRUE(log.Contains("gallery: the stored piece list 'p0-unplaced' is damaged"));
}

}  // namespace
}  // namespace tuvelo::test
