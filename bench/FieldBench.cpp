// Frames of the assembled match with fields of 50, 100, 200 and 400 tiles: while the field pops
// in and falls into the box, and once it lies still with a finger resting on it. Each reports
// its frames' 99th percentile ("p99 ms"). Targets (Release, headless): p99 at most 1.5 ms at
// 200 tiles and 3.3 ms at 400, both falling and settled. "allocs/step" counts the heap
// allocations of one settled physics step (target 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "BenchMatch.h"
#include "match/field/Generator.h"
#include "match/tiles/Tile.h"
#include "platform/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// GCC reads the replaced pair's malloc/free as mismatched; they are one pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Counts every allocation of the benchmark binary, so a step can be checked for none.
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace tuvelo;

/// One level of `tiles` tiles: real words of five letters, repeated.
LevelContent LevelOf(int tiles) {
    static const char* const kWords[] = {"h.o.u.s.e", "p.l.a.n.t", "t.r.a.i.n", "s.m.i.l.e",
                                         "b.r.e.a.d", "c.l.o.u.d", "g.r.a.p.e", "w.a.t.e.r"};
    EmojiGroup group;
    for (int i = 0; i < tiles / 5; ++i)
        group.emojis.push_back({"word" + std::to_string(i), {kWords[i % 8]}, "1f431"});
    // Group 0 is the first level only; level 1 plays group 1.
    return LevelContent("levels", {group, group});
}

/// The shipped box takes a level's eighty-odd tiles; a bigger field gets a floor as much
/// larger, so its heap lies as deep as a shipped level's.
void WidenTheBoxFor(int tiles, MatchSettings& settings) {
    const int room = MatchAssembly::BoxCapacity(settings);
    if (room <= 0 || tiles <= room)
        return;
    const float grow = std::sqrt(static_cast<float>(tiles) / static_cast<float>(room));
    settings.box.width *= grow;
    settings.box.depth *= grow;
    for (Vector3* corner : {&settings.generator.min, &settings.generator.max}) {
        corner->x *= grow;
        corner->z *= grow;
    }
}

/// The assembled match with a field of `tiles` tiles, in MAIN_MENU after its first frame.
class Field : public bench::BenchMatch {
public:
    explicit Field(int tiles)
        : BenchMatch([tiles](MatchAssembly::Content& content) {
              content.levels = LevelOf(tiles);
              WidenTheBoxFor(tiles, content.settings);
              return 1;
          }) {}
    /// Seconds of one frame, by the wall clock.
    double TimedStep() {
        const auto start = std::chrono::steady_clock::now();
        scene->Step(bench::kFrame);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

double Percentile(std::vector<double> seconds, double share) {
    if (seconds.empty())
        return 0;
    std::sort(seconds.begin(), seconds.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(seconds.size() - 1));
    return seconds[at] * 1000;
}

void Report(benchmark::State& state, const std::vector<double>& frames, const Field& field) {
    state.counters["tiles"] = static_cast<double>(field.parts.generator->currentTiles.size());
    state.counters["p50 ms"] = Percentile(frames, 0.5);
    state.counters["p99 ms"] = Percentile(frames, 0.99);
}

/// The first three seconds of play: the field pops in and falls.
void BM_FieldFalling(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<Field>(static_cast<int>(state.range(0)));
        if (!field->IsValid()) {
            state.SkipWithError("content did not load");
            return;
        }
        field->Play();
        state.ResumeTiming();
        for (int frame = 0; frame < 180; ++frame)
            frames.push_back(field->TimedStep());
        state.PauseTiming();
        Report(state, frames, *field);
        field.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FieldFalling)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

/// Frames once the field lies in the box.
void BM_FieldSettled(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    if (!field.IsValid()) {
        state.SkipWithError("content did not load");
        return;
    }
    field.Play();
    field.scene->RunFor(8.0f);
    PhysicsWorld& physics = PhysicsWorld::Of(*field.scene);
    const long before = gAllocations.load();
    physics.FixedStep(*field.scene, bench::kFrame);
    const long perStep = gAllocations.load() - before;
    std::vector<double> frames;
    for (auto _ : state)
        frames.push_back(field.TimedStep());
    Report(state, frames, field);
    state.counters["allocs/step"] = static_cast<double>(perStep);
    int awake = 0;
    for (Tile* tile : field.parts.generator->currentTiles) {
        auto* body = tile->Object().GetComponent<Rigidbody>();
        awake += body != nullptr && !body->IsSleeping() ? 1 : 0;
    }
    state.counters["awake"] = awake;
}
BENCHMARK(BM_FieldSettled)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
