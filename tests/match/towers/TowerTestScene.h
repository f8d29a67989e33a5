/*
 * Sets up the shared scene for the tower tests. The constructor installs the services and loads
 * content and notes, and Build then creates the game objects and runs one frame. After that a test
 * drives the match by changing the manager's state, steps frames, and reads results from the
 * recorded messages, the silent audio service or the object pointers kept here. Calls that use
 * those pointers, such as Enter or Plays, need Build to have run first.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/SoundLoader.h"
#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "core/notepad/NotepadLoader.h"
#include "match/towers/BoardCamera.h"
#include "match/towers/Tower.h"
#include "match/towers/TowerBlock.h"
#include "match/towers/TowerBuilders.h"
#include "match/towers/TowerCamera.h"
#include "match/towers/TowerContent.h"
#include "match/towers/TowerText.h"
#include "match/towers/TowerViewController.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/services/RecordingOsServices.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/TempFolder.h"
#include "platform/sprites/SpriteRegistry.h"
#include "support/TestScene.h"

namespace tuvelo::test {

/// The towers as the game builds them from the shipped content, beside a game manager (in LOAD
/// after `Build`), the shipped notepads and sounds, a main camera and input. Tests may change
/// `content` or the notes before `Build`.
class TowerSceneTest : public SceneTest {
protected:
    // The loaders' value() calls throw if shipped content cannot be read, so a broken data file
    // fails the test here instead of leading to a half-built scene.
    TowerSceneTest() {
        Utilities::SetOsServices(&os);
        PhysicsSettings::Load().value().Apply(PhysicsWorld::Of(*scene));
        input = scene->AddSystem(std::make_unique<Input>());
        audio = scene->AddSystem(std::make_unique<SilentAudioService>());
        busSub = BroadCast::Handle.Subscribe(
            [this](const Message& m) { messages.push_back(m.Title() + "|" + m.Description()); });
        content = LoadTowerContent().value();
        notepads = std::make_unique<NotepadAssets>(LoadNotepads(&store).value());
        towerNotes = notepads->FindNotepad("tower");
    }
    // The services are reached through a global pointer to a member of this fixture, so it is
    // cleared before that member is destroyed.
    ~TowerSceneTest() override { Utilities::SetOsServices(nullptr); }

    void Build() {
        {
            // Lives until the end of the inner scope, so the scene's construction is finished
            // before the first frame runs.
            Scene::Build build(*scene);
            manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
            manager->dataFolder = folder.Path();
            auto* sounds = scene->CreateObject("Audio Manager")->AddComponent<AudioManager>();
            sounds->sounds = LoadSounds(*audio).value();
            mainCamera = scene->CreateObject("Main Camera");
            mainCamera->SetTag("MainCamera");
            mainCamera->GetTransform().SetPosition({0, 12, -8});
            mainCamera->AddComponent<Camera>();
            // The order from here on follows the arguments: both towers need the sample, the
            // labels need both towers and the tower camera, and the view needs that camera.
            sample = TowerBuilders::RegisterTowerBlockTemplate(*scene, content.block);
            towerCamera = TowerBuilders::CreateTowerCamera(*scene, content.camera);
            human = TowerBuilders::CreateTower(*scene, content.towers[0], sample, *notepads);
            opponent = TowerBuilders::CreateTower(*scene, content.towers[1], sample, *notepads);
            names = TowerBuilders::MakeNamesList(content.labels, sprites);
            labels = TowerBuilders::CreateTowerLabels(*scene, content.labels, human, opponent,
                                                      towerCamera, &names);
            view = TowerBuilders::CreateTowerView(*scene, content.towerViewText, towerCamera);
            board = TowerBuilders::AddBoardCamera(*mainCamera, content.boardCamera);
        }
        Frame();  // the manager's first run enters LOAD
    }

    void Enter(AppState state) { manager->ChangeStateTo(state); }
    // LOAD empties the towers of an earlier match, and passing through MAIN_MENU makes PLAY a new
    // match rather than a resumed one. No frame runs between the changes, so callers see the
    // towers just as play begins.
    void StartMatch() {
        Enter(AppState::LOAD);
        Enter(AppState::MAIN_MENU);
        Enter(AppState::PLAY);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    /// How often the named sound was started.
    std::size_t Plays(std::string_view sound) const {
        // The audio service records clips, not sound names, so each sound with the wanted name is
        // matched by its clip. Two named sounds sharing a clip would be counted together.
        std::size_t count = 0;
        for (const Sound& s : AudioManager::Instance()->Sounds()) {
            if (s.Name != sound)
                continue;
            for (const auto& play : audio->Plays())
                count += play.settings.clip == s.Clip ? 1 : 0;
        }
        return count;
    }
    // Matches the recorded "title|description" form, so a prefix ending in "|" selects one exact
    // title.
    std::size_t Messages(std::string_view prefix) const {
        std::size_t count = 0;
        for (const std::string& m : messages)
            count += m.starts_with(prefix) ? 1 : 0;
        return count;
    }

    TempFolder folder;
    RecordingOsServices os;
    MemorySettingsStore store;
    SpriteRegistry sprites;
    Input* input = nullptr;
    SilentAudioService* audio = nullptr;
    std::vector<std::string> messages;
    // Resetting this stops the recording, which a test measuring memory needs.
    Subscription busSub;
    TowerContent content;
    std::unique_ptr<NotepadAssets> notepads;
    // Points into notepads and is valid only while those are alive.
    Notepad* towerNotes = nullptr;
    // The labels are given this list's address in Build.
    IDSpriteList names;

    GameManager* manager = nullptr;
    GameObject* mainCamera = nullptr;
    // The template block, which also takes the first place in the towers' ring.
    TowerBlock* sample = nullptr;
    TowerCamera* towerCamera = nullptr;
    Tower* human = nullptr;
    Tower* opponent = nullptr;
    TowerBuilders::TowerLabels labels;
    TowerViewController* view = nullptr;
    BoardCamera* board = nullptr;
};

}  // namespace tuvelo::test
