#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/SoundLoader.h"
#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/services/RecordingOsServices.h"
#include "platform/settings/TempFolder.h"
#include "support/TestScene.h"

namespace tuvelo::test {

/// A headless scene with the game manager (in LOAD after the first frame), the shipped sounds
/// on the silent audio service, recorded vibrations, and a record of every bus message.
class ScoringSceneTest : public SceneTest {
protected:
    ScoringSceneTest() {
        Utilities::SetOsServices(&os);
        audio = scene->AddSystem(std::make_unique<SilentAudioService>());
        busSub = BroadCast::Handle.Subscribe([this](const Message& m) {
            messages.push_back(m.Title() + "|" + m.Description() + "|" +
                               (m.Content().AsText() ? *m.Content().AsText() : "-"));
        });
        {
            Scene::Build build(*scene);
            manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
            manager->dataFolder = folder.Path();
            auto* sounds = scene->CreateObject("Audio Manager")->AddComponent<AudioManager>();
            sounds->sounds = LoadSounds(*audio).value();
        }
        Frame();  // the manager's first run enters LOAD
    }
    ~ScoringSceneTest() override { Utilities::SetOsServices(nullptr); }

    void Enter(AppState state) { manager->ChangeStateTo(state); }
    /// LOAD, MAIN_MENU, PLAY: the start of a match.
    void StartMatch() {
        Enter(AppState::LOAD);
        Enter(AppState::MAIN_MENU);
        Enter(AppState::PLAY);
    }

    /// How often the named sound was started.
    std::size_t Plays(std::string_view sound) const {
        const AudioManager* sounds = AudioManager::Instance();
        std::size_t count = 0;
        for (const Sound& s : sounds->Sounds()) {
            if (s.Name != sound)
                continue;
            for (const auto& play : audio->Plays())
                count += play.settings.clip == s.Clip ? 1 : 0;
        }
        return count;
    }
    std::size_t Messages(std::string_view prefix) const {
        std::size_t count = 0;
        for (const std::string& m : messages)
            count += m.starts_with(prefix) ? 1 : 0;
        return count;
    }

    TempFolder folder;
    RecordingOsServices os;
    SilentAudioService* audio = nullptr;
    GameManager* manager = nullptr;
    std::vector<std::string> messages;
    Subscription busSub;
};

}  // namespace tuvelo::test
