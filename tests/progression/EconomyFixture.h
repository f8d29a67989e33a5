#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/settings/MemorySettingsStore.h"
#include "support/TestScene.h"

namespace tuvelo::test {

/// A scene with the sound names of the game (silent) and a notepad of the counters, saved in
/// a settings store of its own; sounds played are collected.
class EconomyTest : public SceneTest {
protected:
    EconomyTest()
        : notepad("main", {"level", "coins", "hearts", "stars"},
                  {{"level", "0"}, {"coins", "0"}, {"hearts", "5"}, {"stars", "0"}}, &store) {
        notepad.Enable();
        scene->AddSystem(std::make_unique<SilentAudioService>());
        auto* audio = scene->CreateObject("Audio Manager")->AddComponent<AudioManager>();
        for (const char* name : {"Faild", "Obstacle", "Get Coins", "Pop", "Coin Pickup"})
            audio->sounds.emplace_back(name);
        _soundSub = AudioManager::OnSoundPlayed.Subscribe(
            [this](const std::string& name) { sounds.push_back(name); });
        Frame();
    }
    int NoteInt(const char* id) const { return notepad.GetMessageInt(id, 0); }
    void SetNote(const char* id, int value) { notepad.Add(id, std::to_string(value), false); }

    MemorySettingsStore store;
    Notepad notepad;
    std::vector<std::string> sounds;

private:
    Subscription _soundSub;
};

}  // namespace tuvelo::test
