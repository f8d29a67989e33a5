// The word engine's speed and memory: building the dictionary tree, the word check, and the
// word search as the end of a match and the opponent use it. Targets (Release): the tree of
// 100,000 words built in under 30 ms and held in under 16 MB; IsTrueWord under 100 ns; the
// end-of-match search with no word left under 200 us; the opponent's search under 100 us.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/lists/ListPlayer.h"
#include "match/words/WordContent.h"
#include "match/words/WordDictionary.h"
#include "match/words/WordSearch.h"
#include "match/words/WordText.h"
#include "platform/Random.h"

namespace {

using namespace tuvelo;

/// The shipped content, loaded once for all benchmarks.
WordContent& Content() {
    static WordContent* content = [] {
        auto* loaded = new WordContent();
        if (!loaded->Load()) {
            std::fprintf(stderr, "the shipped word content did not load\n");
            std::abort();
        }
        return loaded;
    }();
    return *content;
}

/// The shipped list topped up to 100,000 words with pseudo-words of 3 to 12 letters, drawn with
/// English letter frequencies from a fixed seed; sorted as word lists are, or shuffled.
const IDList& HundredThousandWords(bool sorted) {
    static IDList* lists[2] = {};
    IDList*& list = lists[sorted ? 1 : 0];
    if (list != nullptr) {
        return *list;
    }
    list = [sorted] {
        std::vector<std::string> words;
        std::set<std::string> seen;
        for (const Acceptable& entry : Content().WordList()->Items()) {
            words.push_back(entry.ValidID());
            seen.insert(entry.ValidID());
        }
        const std::string weighted =
            "eeeeeeeeeeeettttttttttaaaaaaaaooooooooiiiiiiinnnnnnnssssssrrrrrrhhhhhlllldddcccuuu"
            "mmmffppggwwyybvkxjqz";
        Random::Seed(100'000);
        while (words.size() < 100'000) {
            std::vector<std::string> tiles(static_cast<std::size_t>(Random::Range(3, 13)));
            for (std::string& tile : tiles) {
                tile = std::string(1, weighted[static_cast<std::size_t>(
                                          Random::Range(0, static_cast<int>(weighted.size())))]);
            }
            std::string word = JoinTiles(tiles);
            if (seen.insert(word).second) {
                words.push_back(std::move(word));
            }
        }
        if (sorted) {
            std::sort(words.begin(), words.end());
        } else {
            ListPlayer<std::string> player(words, true, false);
            player.Shuffle();
        }
        return new IDList("words 100k", std::move(words));
    }();
    return *list;
}

void BuildTree(benchmark::State& state, const IDList& words) {
    WordDictionary dictionary;
    Content().Configure(dictionary);
    dictionary.words = &words;
    for (auto _ : state) {
        dictionary.InitializeHeap();
        benchmark::DoNotOptimize(dictionary.Tree().NodeCount());
    }
    // What the finished tree holds, by its own count and by the allocator's.
    const std::size_t before = mallinfo2().uordblks;
    {
        WordDictionary held;
        Content().Configure(held);
        held.words = &words;
        held.InitializeHeap();
        const std::size_t after = mallinfo2().uordblks;
        state.counters["words"] = static_cast<double>(words.Count());
        state.counters["nodes"] = static_cast<double>(held.Tree().NodeCount());
        state.counters["tree_MB"] = static_cast<double>(held.Tree().MemoryBytes()) / 1e6;
        state.counters["heap_MB"] = static_cast<double>(after - before) / 1e6;
    }
}

void BM_BuildTreeShipped(benchmark::State& state) {
    BuildTree(state, *Content().WordList());
}
BENCHMARK(BM_BuildTreeShipped)->Unit(benchmark::kMillisecond);

void BM_BuildTree100k(benchmark::State& state) {
    BuildTree(state, HundredThousandWords(true));
}
BENCHMARK(BM_BuildTree100k)->Unit(benchmark::kMillisecond);

/// The same words in random order: a word seldom shares the path of the one before.
void BM_BuildTree100kShuffled(benchmark::State& state) {
    BuildTree(state, HundredThousandWords(false));
}
BENCHMARK(BM_BuildTree100kShuffled)->Unit(benchmark::kMillisecond);

/// The shipped word content as the game's start reads it, up to the dictionary's tree: the
/// dictionary, its alphabet, the word list and the word indexes of every length, then the tree;
/// from the build's compiled words (arg 1), or from the list's JSON with the tree built (arg 0).
void BM_LoadWordContent(benchmark::State& state) {
    const bool compiled = state.range(0) == 1;
    for (auto _ : state) {
        WordContent content;
        if (compiled)
            content.compiledWords = BuiltContentFile(wordfiles::kCompiled, DefaultContentDir());
        if (!content.Load()) {
            state.SkipWithError("the shipped word content did not load");
            return;
        }
        if (content.UsedCompiledWords() != compiled) {
            state.SkipWithError("the build's compiled words were not read");
            return;
        }
        benchmark::DoNotOptimize(content.TakeTree().NodeCount());
    }
}
BENCHMARK(BM_LoadWordContent)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("compiled")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// IsTrueWord over shipped words (arg 1) or over letter strings that are not words (arg 0).
void BM_IsTrueWord(benchmark::State& state) {
    static WordDictionary* dictionary = [] {
        auto* d = new WordDictionary();
        Content().Configure(*d);
        d->InitializeHeap();
        return d;
    }();
    const bool words = state.range(0) == 1;
    // 4096 probes, their tiles side by side as a holder keeps them.
    std::vector<std::string> tiles;
    std::vector<std::span<const std::string>> probes;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    Random::Seed(3);
    const auto& list = Content().WordList()->Items();
    while (ranges.size() < 4096) {
        std::vector<std::string> probe;
        if (words) {
            probe = dictionary->GetWordInArray(
                list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))]
                    .ValidID());
        } else {
            probe.resize(static_cast<std::size_t>(Random::Range(3, 9)));
            for (std::string& tile : probe) {
                tile = std::string(1, static_cast<char>('a' + Random::Range(0, 26)));
            }
        }
        if (dictionary->IsTrueWord(probe) == words) {
            ranges.emplace_back(tiles.size(), probe.size());
            tiles.insert(tiles.end(), probe.begin(), probe.end());
        }
    }
    for (const auto& [first, count] : ranges) {
        probes.emplace_back(tiles.data() + first, count);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dictionary->IsTrueWord(probes[i++ & 4095]));
    }
}
BENCHMARK(BM_IsTrueWord)->Arg(1)->Arg(0)->ArgName("words");

/// A field of 60 tiles: random letters with English frequencies, or only vowels (no word).
std::vector<std::string> Field(bool wordPossible) {
    std::vector<std::string> field;
    const std::string letters = wordPossible ? "etaoinshrdlucmfwypvbgkjqxz" : "aeiou";
    Random::Seed(60);
    for (int i = 0; i < 60; ++i) {
        const int at = wordPossible ? std::min(Random::Range(0, 26), Random::Range(0, 26))
                                    : i % static_cast<int>(letters.size());
        field.emplace_back(1, letters[static_cast<std::size_t>(at)]);
    }
    return field;
}

WordSearch ShippedSearch() {
    WordSearch search;
    search.wordIndices = Content().Indexes();
    return search;
}

/// The end-of-match check: every index, groups in order.
void BM_EndOfMatchSearch(benchmark::State& state) {
    const bool wordPossible = state.range(0) == 1;
    WordSearch search = ShippedSearch();
    const std::vector<std::string> field = Field(wordPossible);
    if ((search.GetTrueCombinationWith(field, 0, false) != nullptr) != wordPossible) {
        state.SkipWithError("the field does not hold what it should");
        return;
    }
    std::size_t groups = 0;
    for (WordIndex* index : search.wordIndices) {
        groups += static_cast<std::size_t>(index->Count());
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.GetTrueCombinationWith(field, 0, false));
    }
    state.counters["groups"] = static_cast<double>(groups);
}
BENCHMARK(BM_EndOfMatchSearch)->Arg(0)->Arg(1)->ArgName("word")->Unit(benchmark::kMicrosecond);

/// The opponent's turn: one length, groups in random order, a word drawn from the group found.
void BM_OpponentSearch(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    WordSearch search = ShippedSearch();
    const std::vector<std::string> field = Field(true);
    Random::Seed(8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.GetTrueWordWith(field, length, true));
    }
    state.counters["groups"] = static_cast<double>(search.GetIndicesList(length)[0]->Count());
}
BENCHMARK(BM_OpponentSearch)->DenseRange(3, 8)->ArgName("length")->Unit(benchmark::kMicrosecond);

}  // namespace
