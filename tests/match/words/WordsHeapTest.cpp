/*
 * Tests how the words heap gets its word tree: built from its lists when the component wakes,
 * taken ready-made from a builder, or loaded in batches by a routine. Numbered words such as w.0
 * and w.1 keep the cases easy to count, because a heap loaded with n words must know w.0 up to
 * number n - 1 and not number n. Heaps are made inside a scene build, so their fields are set
 * before the component wakes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/words/WordsHeap.h"
#include "platform/GameObject.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

/// Word number n as a two-tile word: tiles "w" and "n".
std::string NumberedWord(int n) {
    return "w." + std::to_string(n);
}

class WordsHeapTest : public test::SceneTest {
protected:
    WordsHeap* CreateHeap(const IDList* words) {
        // The build ends when this function returns, after both lists are in place; with words
        // left null the heap wakes with nothing to load.
        Scene::Build build(*scene);
        WordsHeap* heap = scene->CreateObject("words heap")->AddComponent<WordsHeap>();
        heap->alphabetList = &alphabet;
        heap->words = words;
        return heap;
    }
    bool Has(const WordsHeap& heap, int n) const {
        return heap.IsTrueWord(heap.GetWordInArray(NumberedWord(n)));
    }
    static std::unique_ptr<IDList> Numbered(int count) {
        std::vector<std::string> words;
        for (int n = 0; n < count; ++n) {
            words.push_back(NumberedWord(n));
        }
        return std::make_unique<IDList>("words", std::move(words));
    }

    // Only the first tile of a word needs a root in the tree, so the number tiles need not be
    // listed.
    IDList alphabet{"alphabet", std::vector<std::string>{"w"}};
};

TEST_F(WordsHeapTest, CreatingTheComponentBuildsTheWholeTree) {
    auto words = Numbered(3);
    WordsHeap* heap = CreateHeap(words.get());
    EXPECT_EQ(WordsHeap::Instance(), heap);
    EXPECT_TRUE(Has(*heap, 0));
    EXPECT_TRUE(Has(*heap, 2));
    EXPECT_FALSE(Has(*heap, 3));
    EXPECT_TRUE((*heap)["w"].IsValid());
}

/// A tree built beforehand (as the game does while its content loads) is taken as it is: the
/// heap's own words, here none, are not built.
TEST_F(WordsHeapTest, ABuiltTreeIsTakenInsteadOfBuildingOne) {
    auto words = Numbered(3);
    WordDictionary builder;
    builder.alphabetList = &alphabet;
    builder.words = words.get();
    builder.InitializeHeap();
    WordTree built = builder.TakeTree();
    // Taking the tree leaves the builder empty, so words it knew a moment ago are gone.
    EXPECT_EQ(builder.Tree().NodeCount(), 0u);
    EXPECT_FALSE(builder.IsTrueWord(builder.GetWordInArray(NumberedWord(0))));

    WordsHeap* heap = nullptr;
    {
        Scene::Build build(*scene);
        heap = scene->CreateObject("words heap")->AddComponent<WordsHeap>();
        heap->alphabetList = &alphabet;
        heap->builtTree = std::move(built);
    }
    EXPECT_TRUE(Has(*heap, 2));
    EXPECT_FALSE(Has(*heap, 3));
    EXPECT_FALSE(heap->builtTree.has_value());
}

TEST_F(WordsHeapTest, TheBatchedLoadWaitsTwoFramesThenLoadsAThousandAFrame) {
    struct Case {
        int words;
        int doneFrame;
    };
    for (const Case c : {Case{0, 1}, Case{1000, 2}, Case{1001, 3}, Case{2500, 4}}) {
        auto words = Numbered(c.words);
        WordsHeap* heap = CreateHeap(nullptr);  // nothing loaded at creation
        heap->words = words.get();
        LogCapture log;
        const int startFrame = scene->GetTime().frameCount;
        heap->StartRoutine(heap->LoadWords());
        for (int frame = 1; frame <= 5; ++frame) {
            Frame();
            // Frame 1 loads nothing and each later frame up to 1000 words: 2500 words stand at 0,
            // 1000, 2000 and 2500 after frames 1 to 4. While loaded is 0 the first check asks for
            // w.-1, which is not in the list.
            const int loaded = std::min(c.words, std::max(0, (frame - 1) * 1000));
            if (c.words > 0) {
                EXPECT_EQ(Has(*heap, loaded - 1), loaded > 0) << c.words << " frame " << frame;
                EXPECT_FALSE(Has(*heap, loaded)) << c.words << " frame " << frame;
            }
            EXPECT_EQ(log.Contains("Word Loading Done --- "), frame >= c.doneFrame)
                << c.words << " frame " << frame;
        }
        EXPECT_EQ(log.Count("Word Loading Done --- " + std::to_string(startFrame + c.doneFrame)),
                  1u)
            << c.words;
        EXPECT_TRUE(heap->Tree().IsCompact());
    }
}

}  // namespace
}  // namespace tuvelo
