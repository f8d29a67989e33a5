#pragma once
// The assembled match of the benchmarks, in MAIN_MENU after its first frame: the match's own
// content, shaped by the benchmark (its level file, its box), and the systems the game runs.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/SoundLoader.h"
#include "core/GameManager.h"
#include "core/notepad/NotepadLoader.h"
#include "match/MatchAssembly.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/MemorySettingsStore.h"

namespace tuvelo::bench {

inline constexpr float kFrame = 1.0f / 60.0f;

class BenchMatch {
public:
    /// `prepare` may change the loaded content and answers the level to play.
    explicit BenchMatch(const std::function<int(MatchAssembly::Content&)>& prepare) {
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
        const int level = prepare(*_content);
        Notepad* main = _notepads->FindNotepad(_content->settings.generator.notepad);
        main->Add("level", std::to_string(level), false);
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
    ~BenchMatch() {
        scene.reset();
        Statics::ResetAll();
        std::filesystem::remove_all(_folder);
    }
    BenchMatch(const BenchMatch&) = delete;
    BenchMatch& operator=(const BenchMatch&) = delete;

    bool IsValid() const { return _content && manager != nullptr; }
    /// A finger resting in the middle of the field, so the touch ray runs every frame.
    void RestFinger() {
        input->FeedTouch(1, TouchAction::Down,
                         {static_cast<float>(input->ScreenWidth()) / 2,
                          static_cast<float>(input->ScreenHeight()) / 2});
    }
    /// Into PLAY, the finger resting from the start.
    void Play() {
        manager->ChangeStateTo(AppState::PLAY);
        RestFinger();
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

}  // namespace tuvelo::bench
