// Physics speed: one second of play with 60 tiles falling into the play box, and the touch ray
// that runs every frame. Targets (Release): the second (60 steps, contacts delivered) under
// 30 ms, so a step stays under 0.5 ms of a 3.3 ms frame at 300 frames per second; a ray under
// 20 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace tuvelo;

/// Hears every contact, as the tiles' impact sound does.
class ContactCounter : public Component {
public:
    int enters = 0;

protected:
    void OnCollisionEnter(const Collision&) override { ++enters; }
};

/// A play box of 6 x 6 m with walls 8 m high and 60 tiles dropped at random into it.
std::unique_ptr<Scene> TileField(std::uint64_t seed) {
    Statics::ResetAll();
    Random::Seed(seed);
    auto scene = std::make_unique<Scene>();
    PhysicsWorld& world = *scene->AddSystem(std::make_unique<PhysicsWorld>(*scene));
    if (auto settings = PhysicsSettings::Load())
        settings->Apply(world);
    const int boxLayer = Layers::NameToLayer("Box");
    const int tileLayer = Layers::NameToLayer("Tile");
    auto wall = [&](Vector3 position, Vector3 size) {
        GameObject* w = scene->CreateObject("wall");
        w->SetLayer(boxLayer);
        w->GetTransform().SetPosition(position);
        w->AddComponent<BoxCollider>()->size = size;
    };
    wall({0, -0.5f, 0}, {6, 1, 6});
    wall({-3.5f, 4, 0}, {1, 8, 6});
    wall({3.5f, 4, 0}, {1, 8, 6});
    wall({0, 4, -3.5f}, {6, 8, 1});
    wall({0, 4, 3.5f}, {6, 8, 1});
    for (int i = 0; i < 60; ++i) {
        GameObject* tile = scene->CreateObject("tile");
        tile->SetLayer(tileLayer);
        tile->GetTransform().SetPosition(
            {Random::Range(-2.5f, 2.5f), Random::Range(1.0f, 7.0f), Random::Range(-2.5f, 2.5f)});
        tile->GetTransform().SetRotation(Random::RotationUniform());
        tile->GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
        tile->AddComponent<Rigidbody>();
        tile->AddComponent<BoxCollider>()->size = {1, 1, 0.35f};
        tile->AddComponent<ContactCounter>();
    }
    return scene;
}

void BM_SixtyTilesFallForOneSecond(benchmark::State& state) {
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Scene> scene = TileField(seed++);
        state.ResumeTiming();
        scene->RunFor(1.0f);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = 60;
}
BENCHMARK(BM_SixtyTilesFallForOneSecond)->Unit(benchmark::kMillisecond);

// The appearance at the start of play: every tile's scale changes every step, so every
// collider is rebuilt every step. Target: under 30 ms for the half second.
void BM_SixtyTilesGrowForHalfASecond(benchmark::State& state) {
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Scene> scene = TileField(seed++);
        std::vector<Transform*> tiles;
        for (GameObject* o : scene->Roots()) {
            if (o->Name() == "tile")
                tiles.push_back(&o->GetTransform());
        }
        state.ResumeTiming();
        for (int frame = 1; frame <= 30; ++frame) {
            for (Transform* t : tiles)
                t->SetLocalScale(Vector3::One() * (0.8f * frame / 30));
            scene->Step(1.0f / 60.0f);
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SixtyTilesGrowForHalfASecond)->Unit(benchmark::kMillisecond);

void BM_TouchRayIntoTheHeap(benchmark::State& state) {
    std::unique_ptr<Scene> scene = TileField(1);
    scene->RunFor(2.0f);
    PhysicsWorld& world = PhysicsWorld::Of(*scene);
    const LayerMask tiles = Layers::GetMask({"Tile"});
    int hits = 0;
    for (auto _ : state) {
        const float x = Random::Range(-2.5f, 2.5f);
        auto hit =
            world.Raycast({x, 10, -8}, Vector3{0, -10, 8} + Vector3{-x, 0, 0}, kUnlimited, tiles);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TouchRayIntoTheHeap)->Unit(benchmark::kMicrosecond);

}  // namespace
