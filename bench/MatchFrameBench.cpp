// One frame of the match (logic and physics) with the field of the largest shipped level, as
// the scene assembly builds it. Target (Release): a frame well under 3.3 ms, the game's frame
// at 300 frames per second, both while the field pops in and falls and once it lies still.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "audio/AudioManager.h"
#include "audio/SoundLoader.h"
#include "core/GameManager.h"
#include "core/notepad/NotepadLoader.h"
#include "match/MatchAssembly.h"
#include "match/field/Generator.h"
#include "match/tiles/Tile.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/settings/MemorySettingsStore.h"

namespace {

using namespace tuvelo;

constexpr float kFrame = 1.0f / 60.0f;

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
class Match {
public:
    Match() {
        Statics::ResetAll();
        Random::Seed(1);
        _folder =
            std::filesystem::temp_directory_path() / ("tuvelo-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(_folder);
        _settings.SetString("tutorial completed", "yes");
        scene = std::make_unique<Scene>();
        input = scene->AddSystem(std::make_unique<Input>());
        auto* physics = scene->AddSystem(std::make_unique<PhysicsWorld>(*scene));
        if (auto p = PhysicsSettings::Load())
            p->Apply(*physics);
        auto* audio = scene->AddSystem(std::make_unique<SilentAudioService>());
        _notepads = LoadNotepads(&_settings);
        _content = MatchAssembly::LoadContent();
        if (!_notepads || !_content)
            return;
        Notepad* main = _notepads->FindNotepad(_content->settings.generator.notepad);
        main->Add("level", std::to_string(LargestLevel(_content->levels)), false);
        {
            Scene::Build build(*scene);
            manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
            manager->dataFolder = _folder;
            auto* sounds = scene->CreateObject("Audio Manager")->AddComponent<AudioManager>();
            sounds->sounds = LoadSounds(*audio).value_or(std::vector<Sound>{});
            sounds->infoCenter = main;
            parts = MatchAssembly::Build(*scene, *_content, {main, &_settings, nullptr});
        }
        scene->Step(kFrame);
    }
    ~Match() {
        scene.reset();
        Statics::ResetAll();
        std::filesystem::remove_all(_folder);
    }
    bool IsValid() const { return _content && manager != nullptr; }
    /// A finger resting in the middle of the field, so the touch ray runs every frame.
    void RestFinger() {
        input->FeedTouch(1, TouchAction::Down,
                         {static_cast<float>(input->ScreenWidth()) / 2,
                          static_cast<float>(input->ScreenHeight()) / 2});
    }

    std::unique_ptr<Scene> scene;
    Input* input = nullptr;
    GameManager* manager = nullptr;
    MatchAssembly::Parts parts;

private:
    std::filesystem::path _folder;
    MemorySettingsStore _settings;
    std::optional<NotepadAssets> _notepads;
    std::optional<MatchAssembly::Content> _content;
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
            match->scene->Step(kFrame);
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
        match.scene->Step(kFrame);
    state.counters["tiles"] = static_cast<double>(match.parts.generator->currentTiles.size());
}
BENCHMARK(BM_MatchFrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
