/*
 * Checks ListPlayer, a cursor over a vector that it either shares with the caller or owns as a
 * copy. The cursor can stop at the ends, wrap on request, or, in a rounded player, count on
 * without limit and read modulo the count. Invalid positions are refused and leave the cursor
 * where it was, and an empty list answers with default values. The shuffle tests replay a seeded
 * generator, because both the resulting order and the number of draws are part of what must stay
 * the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "core/lists/ListPlayer.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace tuvelo {
namespace {

std::vector<std::string> Abc() {
    return {"a", "b", "c"};
}

TEST(ListPlayerTest, NextAndPreviousStopAtTheEndsOrWrap) {
    auto items = Abc();
    // The arguments after the list are the start position, whether the caller's vector is shared,
    // and whether the player is rounded.
    ListPlayer<std::string> player(items, 2, true, false);
    // Already at the last item: without wrapping, Next returns that item again and does not move.
    EXPECT_EQ(player.Next(false), "c");
    EXPECT_EQ(player.Pointer(), 2);
    EXPECT_EQ(player.Next(true), "a");
    EXPECT_EQ(player.Pointer(), 0);
    EXPECT_EQ(player.Previous(false), "a");
    EXPECT_EQ(player.Pointer(), 0);
    EXPECT_EQ(player.Previous(true), "c");
    EXPECT_EQ(player.Pointer(), 2);
}

TEST(ListPlayerTest, RoundedPlayerCountsOnAndReadsModuloTheCount) {
    auto items = Abc();
    ListPlayer<std::string> player(items, 2, true, true);
    EXPECT_EQ(player.Next(true), "a");
    // The pointer goes from 2 to 3 instead of back to 0, and 3 % 3 = 0 reads "a". In the same way
    // 40 % 3 = 1 reads "b" below. Negative positions are still refused.
    EXPECT_EQ(player.Pointer(), 3);
    EXPECT_TRUE(player.ChangePointer(40));
    EXPECT_EQ(player.Current(), "b");
    EXPECT_FALSE(player.ChangePointer(-1));
    EXPECT_EQ(player.Pointer(), 40);
}

TEST(ListPlayerTest, InvalidPointersChangeNothing) {
    auto items = Abc();
    ListPlayer<std::string> player(items, true, false);
    // 3 equals the count and is one past the last valid index, so the pointer stays at 0.
    player.SetPointer(3);
    EXPECT_EQ(player.Pointer(), 0);
    player.SetSecondPointer(-1);
    player.SetSecondPointer(5);
    EXPECT_EQ(player.SecondPointer(), 0);
    player.SetSecondPointer(2);
    EXPECT_EQ(player.SecondPointer(), 2);
    EXPECT_FALSE(player.IsSecondPointerEqualToPointer());
    // Moves the main pointer to 2, the place of the second one, which is the last of the three
    // items.
    player.CopySecondPointerToPointer();
    EXPECT_EQ(player.Current(), "c");
    EXPECT_TRUE(player.IsPointerAtLast());
    EXPECT_FALSE(player.IsNextable());
    EXPECT_TRUE(player.IsPreviousable());
}

TEST(ListPlayerTest, RemoveAtKeepsThePointerWhereThePartSays) {
    struct Case {
        int removed;
        int pointerAfter;
        std::string currentAfter;
    };
    // The pointer starts at 2, on "c". Removing index 0 or 1 shifts "c" down, so the pointer drops
    // to 1 and stays on it. Removing index 2 takes "c" itself: the pointer keeps the value 2 in a
    // list of two, and Current then answers "a".
    for (const Case& c : {Case{0, 1, "c"}, Case{2, 2, "a"}, Case{1, 1, "c"}}) {
        auto items = Abc();
        ListPlayer<std::string> player(items, 2, true, false);
        ASSERT_TRUE(player.RemoveAt(c.removed));
        EXPECT_EQ(player.Pointer(), c.pointerAfter) << "removed " << c.removed;
        EXPECT_EQ(player.Current(), c.currentAfter) << "removed " << c.removed;
    }
}

TEST(ListPlayerTest, EmptyListsAnswerNothingInsteadOfFailing) {
    Random::Seed(7);
    // Notes the first number of this seed and then reseeds. If one of the calls below drew a
    // number, the final comparison would see a later one.
    const std::uint64_t firstDraw = Random::NextU64();
    Random::Seed(7);

    ListPlayer<std::string> player;
    EXPECT_EQ(player.Current(), "");
    EXPECT_EQ(player.First(), "");
    EXPECT_EQ(player.Last(), "");
    EXPECT_EQ(player.Item(3), "");
    EXPECT_EQ(player.Random(), "");
    EXPECT_EQ(player.GetRandomIndexAndRemoveContent(), -1);
    EXPECT_EQ(player.GetRandomContentAndRemoveContent(), "");
    EXPECT_FALSE(player.RemoveAt(0));
    EXPECT_EQ(player.Previous(true), "");
    EXPECT_EQ(player.Pointer(), 0);  // not Count - 1 = -1, which would break later reads
    EXPECT_EQ(player.Next(true), "");
    player.Shuffle();
    std::vector<int> empty;
    ListPlayer<int>::Shuffle(empty);
    EXPECT_EQ(Random::NextU64(), firstDraw) << "an empty list drew a number";

    // The pointer was still a valid start, so the first added item becomes current without
    // resetting anything.
    player.Add("x");
    EXPECT_EQ(player.Current(), "x");
}

TEST(ListPlayerTest, ByReferenceWalksTheCallersListAndACopyDoesNot) {
    auto items = Abc();
    // The shared player refers to items itself, so items must outlive it; push_back on the vector
    // shows up in its count.
    ListPlayer<std::string> shared(items, true, false);
    ListPlayer<std::string> copied(items, false, false);
    items.push_back("d");
    EXPECT_EQ(shared.Count(), 4);
    EXPECT_EQ(copied.Count(), 3);
    // A player with its own list must refer to its own items after being copied or moved. If it
    // still referred to the source's list, the Add calls here would show in the wrong player or
    // reach a moved-from vector.
    ListPlayer<std::string> copyOfCopy = copied;
    copied.Add("e");
    EXPECT_EQ(copyOfCopy.Count(), 3);
    ListPlayer<std::string> moved = std::move(copyOfCopy);
    moved.Add("f");
    EXPECT_EQ(moved.Last(), "f");
}

TEST(ListPlayerTest, SettingCurrentFindsTheValueOrLogsInTheEditor) {
    auto items = Abc();
    ListPlayer<std::string> player(items, true, false);
    EXPECT_TRUE(player.SetCurrent("b"));
    EXPECT_EQ(player.Pointer(), 1);
    Log::SetDevMode(true);
    LogCapture log;
    EXPECT_FALSE(player.SetCurrent("z"));
    // Switched off straight after the call, since the mode is global and would carry over into
    // later tests.
    Log::SetDevMode(false);
    EXPECT_TRUE(log.Contains("z Not found in list!"));
    EXPECT_EQ(player.Pointer(), 1);
}

TEST(ListPlayerTest, AddWithConditionSkipsDuplicates) {
    ListPlayer<int> player;
    // The condition describes an item that may already be there: the first Add finds no 7 and adds
    // it, the second finds one and refuses.
    auto isSeven = [](const int& v) { return v == 7; };
    EXPECT_TRUE(player.Add(7, isSeven));
    EXPECT_FALSE(player.Add(7, isSeven));
    EXPECT_EQ(player.Count(), 1);
    EXPECT_TRUE(player.Insert(0, 3));
    // The list is now 3, 7. Position 5 lies beyond its end, so nothing is inserted.
    EXPECT_FALSE(player.Insert(5, 3));
    EXPECT_EQ(player.IndexOf(7), 1);
    EXPECT_EQ(player.Find([](const int& v) { return v > 5; }), 7);
    EXPECT_EQ(player.FindIndex([](const int& v) { return v > 50; }), -1);
    std::vector<int> destination(3);
    // Two items from position 1 just fit into three places, and place 0 keeps its value. From
    // position 2 they would need four, so that copy is refused.
    EXPECT_TRUE(player.CopyTo(destination, 1));
    EXPECT_EQ(destination, (std::vector<int>{0, 3, 7}));
    EXPECT_FALSE(player.CopyTo(destination, 2));
}

/// The shuffle as it is described: take random elements out one by one, then put them back.
std::vector<int> ShuffleByRemoval(std::vector<int> items) {
    std::vector<int> out;
    while (!items.empty()) {
        const int index = Random::Range(0, static_cast<int>(items.size()));
        out.push_back(items[static_cast<std::size_t>(index)]);
        // Erasing keeps the order of the rest, so each drawn index is a rank among the items still
        // left.
        items.erase(items.begin() + index);
    }
    return out;
}

TEST(ListPlayerTest, ShuffleMakesTheSameDrawsAsTakingElementsOutOneByOne) {
    for (int count : {1, 2, 3, 10, 257, 3000}) {
        std::vector<int> items(static_cast<std::size_t>(count));
        std::iota(items.begin(), items.end(), 0);
        Random::Seed(static_cast<std::uint64_t>(count));
        const std::vector<int> expected = ShuffleByRemoval(items);
        // Taken after the reference shuffle, this number shows how far the generator moved. The
        // player must leave it at the same point, or later random results would change.
        const std::uint64_t after = Random::NextU64();

        Random::Seed(static_cast<std::uint64_t>(count));
        // The player copies items, which keeps the sorted original for the last check. It starts
        // at 1 so that the pointer of 0 afterwards shows a reset.
        ListPlayer<int> player(items, 1, false, false);
        player.Shuffle();
        EXPECT_EQ(player.List(), expected) << count;
        EXPECT_EQ(Random::NextU64(), after) << count;
        EXPECT_EQ(player.Pointer(), 0);
        std::vector<int> sorted = player.List();
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, items);
    }
}

TEST(ListPlayerTest, StaticShuffleSwapsTheFirstHalfWithEarlierPositions) {
    Random::Seed(3);
    std::vector<int> items{0, 1, 2, 3, 4};
    std::vector<int> expected = items;
    Random::Seed(3);
    // Repeats the swaps by hand from the same seed. For five items there are three of them, at i =
    // 0, 1 and 2, each with a partner from its own draw.
    for (int i = 0; i <= 2; ++i) {
        std::swap(expected[static_cast<std::size_t>(i)],
                  expected[static_cast<std::size_t>(Random::Range(0, 4))]);
    }
    Random::Seed(3);
    ListPlayer<int>::Shuffle(items);
    EXPECT_EQ(items, expected);
}

TEST(ListPlayerTest, ElementsToStringDropsTheLastCharacter) {
    // Each element is written as its text, a space and a bar, giving "a |b |"; dropping the last
    // character removes the final bar. With indices the piece for 4 is " 0 4 |". An empty list has
    // no character to drop.
    EXPECT_EQ(ListPlayer<std::string>::ElementsToString({"a", "b"}, false), "a |b ");
    EXPECT_EQ(ListPlayer<int>::ElementsToString({4, 5}, true), " 0 4 | 1 5 ");
    EXPECT_EQ(ListPlayer<int>::ElementsToString({}, true), "");
}

}  // namespace
}  // namespace tuvelo
