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
#include "core/lists/IDList.h"
#include "match/hints/HelpController.h"
#include "match/holder/Holder.h"
#include "match/tiles/Tile.h"
#include "match/words/WordContent.h"
#include "match/words/WordText.h"
#include "match/words/WordsHeap.h"
#include "platform/GameObject.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/services/RecordingOsServices.h"
#include "platform/settings/TempFolder.h"
#include "support/TestScene.h"

namespace tuvelo::test {

/// A headless scene with the game manager (in LOAD after the first frame), the shipped sounds
/// on the silent audio service, recorded vibrations and a record of every bus message; and
/// helpers for small word lists, bare tiles and holders.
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
    /// The dictionary and the hint search over `words` (tile IDs joined by "."), with indexes
    /// of 3 to 5 tiles.
    HelpController* UseWords(std::vector<std::string> words, float helpDelay = 4.0f) {
        wordList = std::make_unique<IDList>("words", std::move(words));
        const int lengths[] = {3, 4, 5};
        indexes = GenerateWordIndexes(alphabet, *wordList, lengths);
        Scene::Build build(*scene);
        auto* heap = scene->CreateObject("Words Heap")->AddComponent<WordsHeap>();
        heap->words = wordList.get();
        heap->alphabetList = &alphabet;
        auto* help = scene->CreateObject("Help Controller")->AddComponent<HelpController>();
        for (auto& index : indexes)
            help->wordIndices.push_back(index.get());
        help->helpDelay = helpDelay;
        return help;
    }
    /// One active tile per letter, in order, without a body.
    std::vector<Tile*> MakeTiles(const std::string& letters) {
        std::vector<Tile*> tiles;
        Scene::Build build(*scene);
        for (char c : letters) {
            auto* tile = scene->CreateObject(std::string("tile ") + c)->AddComponent<Tile>();
            tile->SetupTile(std::string(1, c));
            tiles.push_back(tile);
        }
        return tiles;
    }
    Holder* MakeHolder(const std::string& id, int capacity = 8) {
        Scene::Build build(*scene);
        GameObject* center = scene->CreateObject(id + " center");
        auto* holder = scene->CreateObject(id)->AddComponent<Holder>();
        holder->id = id;
        holder->capacity = capacity;
        holder->lineCapacity = capacity;
        holder->center = &center->GetTransform();
        return holder;
    }

    std::size_t Messages(std::string_view prefix) const {
        std::size_t count = 0;
        for (const std::string& m : messages)
            count += m.starts_with(prefix) ? 1 : 0;
        return count;
    }

    IDList alphabet{"alphabet", LetterTiles("abcdefghijklmnopqrstuvwxyz")};
    std::unique_ptr<IDList> wordList;
    std::vector<std::unique_ptr<WordIndex>> indexes;
    TempFolder folder;
    RecordingOsServices os;
    SilentAudioService* audio = nullptr;
    GameManager* manager = nullptr;
    std::vector<std::string> messages;
    Subscription busSub;
};

}  // namespace tuvelo::test
