// One frame of the match (logic and physics) with the field of the largest shipped level, as
// the scene assembly builds it. Target (Release): a frame well under 3.3 ms, the game's frame
// at 300 frames per second, both while the field pops in and falls and once it lies still.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchMatch.h"
#include "match/field/Generator.h"
#include "match/tiles/Tile.h"

namespace {

using namespace tuvelo;

/// The group with the most tiles, and the level number that plays it.
int LargestLevel(const LevelContent& levels) {
    int best = 1, most = -1;
    for (int g = 1; g < levels.Count(); ++g) {
        int tiles = 0;
        for (const Emoji& e : levels.Item(g).emojis) {
            for (const std::string& w : e.emojiWord)
                tiles += static_cast<int>(w.size() + 1) / 2;
        }
        if (tiles > most)
            most = tiles, best = g;
    }
    return best;
}

/// The assembled match of the largest level, in MAIN_MENU after its first frame.
class Match : public bench::BenchMatch {
public:
    Match()
        : BenchMatch([](MatchAssembly::Content& content) { return LargestLevel(content.levels); }) {
    }
};

/// The first two seconds of play: the field pops in and falls into the box.
void BM_MatchFrameWhileTheFieldFalls(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto match = std::make_unique<Match>();
        if (!match->IsValid()) {
            state.SkipWithError("content did not load");
            return;
        }
        match->manager->ChangeStateTo(AppState::PLAY);
        match->RestFinger();
        state.ResumeTiming();
        for (int frame = 0; frame < 120; ++frame)
            match->scene->Step(bench::kFrame);
        state.PauseTiming();
        state.counters["tiles"] = static_cast<double>(match->parts.generator->currentTiles.size());
        match.reset();
        state.ResumeTiming();
    }
    // Seconds of one frame, averaged over the 120.
    state.counters["per frame"] = benchmark::Counter(
        120, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MatchFrameWhileTheFieldFalls)->Unit(benchmark::kMillisecond);

/// A frame once the field lies in the box, a finger resting on it.
void BM_MatchFrameAtRest(benchmark::State& state) {
    Match match;
    if (!match.IsValid()) {
        state.SkipWithError("content did not load");
        return;
    }
    match.manager->ChangeStateTo(AppState::PLAY);
    match.scene->RunFor(4.0f);
    match.RestFinger();
    for (auto _ : state)
        match.scene->Step(bench::kFrame);
    state.counters["tiles"] = static_cast<double>(match.parts.generator->currentTiles.size());
}
BENCHMARK(BM_MatchFrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
