/*
 * Builds a small playable match for the opponent tests and records what the opponent does in it. A
 * test may adjust content, then calls Build with its words, MakeTiles for the letters and
 * StartMatch to reach play. Build derives the word indexes, creates the objects and runs one
 * frame. State changes are stored with their scene time, so tests can check both their order and
 * their timing.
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
#include "core/lists/IDList.h"
#include "match/hints/HelpController.h"
#include "match/holder/Holder.h"
#include "match/opponent/AIPlayer.h"
#include "match/opponent/OpponentBuilder.h"
#include "match/opponent/OpponentContent.h"
#include "match/players/Player.h"
#include "match/players/Score.h"
#include "match/tiles/Tile.h"
#include "match/words/WordContent.h"
#include "match/words/WordText.h"
#include "match/words/WordsHeap.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/services/RecordingOsServices.h"
#include "platform/settings/TempFolder.h"
#include "support/TestScene.h"

namespace tuvelo::test {

/// A small match: a floor of letter tiles with real bodies, both holders, both score displays,
/// the human player (tagged "Player") and the opponent built from the shipped content, over a
/// dictionary of the words a test names. Every opponent state and every bus message is kept.
class OpponentSceneTest : public SceneTest {
protected:
    // The systems and the content must exist before Build, because CreateMatch loads the sounds
    // through audio and builds the opponent from content. The state subscription starts here too,
    // so changes made while the match is being built are recorded as well.
    OpponentSceneTest() {
        Utilities::SetOsServices(&os);
        PhysicsSettings::Load().value().Apply(PhysicsWorld::Of(*scene));
        input = scene->AddSystem(std::make_unique<Input>());
        audio = scene->AddSystem(std::make_unique<SilentAudioService>());
        content = LoadOpponentContent().value();
        stateSub = AIPlayer::OnAIPlayerStateChange.Subscribe(
            [this](const std::string& id, const std::string& state) {
                states.push_back({id, state, scene->GetTime().time});
            });
    }
    // Utilities holds a plain pointer to the os member, so it is cleared before that member goes
    // away.
    ~OpponentSceneTest() override { Utilities::SetOsServices(nullptr); }

    /// Fixed timings unless a test sets its own: 3 s of thought, 0.5 s per tile, 3 tiles.
    void FixedTimings() {
        // Call this before Build, which passes content to the opponent. A turn then takes 3 s of
        // thought and 3 * 0.5 s of picking, 4.5 s together, with no random spread to allow for.
        content.timePeriodRange = Range(3, 3);
        content.findWordRange = Range(0.5f, 0.5f);
        content.wordNumberRange = Range(3, 3);
    }

    // Call once per test. The heap and the help controller hold plain pointers into wordList and
    // indexes, which a second call would replace under them. The words are written with dots
    // between the letters, as in "c.a.t".
    void Build(std::vector<std::string> words) {
        wordList = std::make_unique<IDList>("words", std::move(words));
        indexes = GenerateWordIndexes(alphabet, *wordList, wordfiles::kShippedLengths);
        {
            // The inner block ends the build guard before the first frame runs, so the manager
            // starts on a finished scene.
            Scene::Build build(*scene);
            CreateMatch();
        }
        Frame();  // the manager's first run enters LOAD
    }

    void CreateMatch() {
        manager = scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        // The manager works in a temporary folder, so a test does not touch saved data of a real
        // game.
        manager->dataFolder = folder.Path();
        scene->CreateObject("Audio Manager")->AddComponent<AudioManager>()->sounds =
            LoadSounds(*audio).value();
        auto* heap = scene->CreateObject("Words Heap")->AddComponent<WordsHeap>();
        heap->words = wordList.get();
        heap->alphabetList = &alphabet;
        auto* help = scene->CreateObject("Help Controller")->AddComponent<HelpController>();
        for (auto& index : indexes)
            help->wordIndices.push_back(index.get());
        help->helpDelay = 1000;
        GameObject* camera = scene->CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 14, -6});
        camera->GetTransform().SetEulerAngles({65, 0, 0});
        camera->AddComponent<Camera>();
        GameObject* floor = scene->CreateObject("Floor");
        // The box is 1 high and centred at -0.5, which puts its top at height 0, where the tiles
        // lie.
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {30, 1, 30};
        playerHolder = MakeHolder("player holder", {0, 4, -3});
        aiHolder = MakeHolder("ai holder", {0, 4, 3});
        playerScore = MakeScore("player score");
        aiScore = MakeScore("ai score");
        GameObject* humanObject = scene->CreateObject("Personal Player");
        // Agrees with the tag named in the class comment; it marks the human's object, while the
        // opponent comes from its own builder.
        humanObject->SetTag("Player");
        human = humanObject->AddComponent<Player>();
        human->id = "Personal Player";
        human->scoreID = "player score";
        human->holderID = "player holder";
        opponent = OpponentBuilders::CreateOpponent(*scene, content, nullptr);
    }

    /// One tile per letter with a body, lying on the floor in a row.
    std::vector<Tile*> MakeTiles(const std::string& letters) {
        std::vector<Tile*> tiles;
        Scene::Build build(*scene);
        const int tileLayer = Layers::NameToLayer("Tile");
        for (std::size_t i = 0; i < letters.size(); ++i) {
            GameObject* object = scene->CreateObject(std::string("tile ") + letters[i]);
            object->SetLayer(tileLayer);
            // The tiles stand 1.2 apart and are 0.8 wide, so neighbours keep a gap of 0.4 and do
            // not push each other. For "cat" the x positions are -3, -1.8 and -0.6. Half the
            // height is 0.4, so each box starts resting on the floor.
            object->GetTransform().SetPosition({static_cast<float>(i) * 1.2f - 3, 0.4f, 0});
            object->AddComponent<Rigidbody>();
            object->AddComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
            auto* tile = object->AddComponent<Tile>();
            tiles.push_back(tile);
        }
        // Letters are given in a second pass, once the whole row exists, and still inside the
        // build guard.
        for (std::size_t i = 0; i < letters.size(); ++i) {
            tiles[i]->SetupTile(std::string(1, letters[i]));
        }
        return tiles;
    }
    // The caller's vector keeps its old pointers; do not use them after this.
    void DestroyTiles(const std::vector<Tile*>& tiles) {
        for (Tile* tile : tiles)
            scene->Destroy(&tile->Object());
    }

    void Enter(AppState state) { manager->ChangeStateTo(state); }
    // Walks through LOAD and the main menu rather than jumping to PLAY, so what is reset on LOAD
    // is reset before the match begins.
    void StartMatch() {
        Enter(AppState::LOAD);
        Enter(AppState::MAIN_MENU);
        Enter(AppState::PLAY);
    }
    // Compares whole state names and counts entries of any player ID since the fixture was
    // created, so take a difference to measure one stretch of a test.
    std::size_t Count(std::string_view state) const {
        std::size_t count = 0;
        for (const auto& s : states)
            count += s.state == state ? 1 : 0;
        return count;
    }
    // Joins the tile IDs without a separator: c, a and t give "cat", not the dotted form used by
    // the word list. An empty holder gives an empty string.
    std::string HolderWord(const Holder& holder) const {
        std::string word;
        for (const std::string& id : holder.GetCurrentWord())
            word += id;
        return word;
    }

    // One recorded state change, with the scene time in seconds at which it was raised.
    struct State {
        std::string id;
        std::string state;
        float time;
    };

    TempFolder folder;
    RecordingOsServices os;
    Input* input = nullptr;
    SilentAudioService* audio = nullptr;
    OpponentContent content;
    std::vector<State> states;
    Subscription stateSub;
    // WordsHeap keeps a pointer to this list and the word indexes are generated from it, so its
    // letters must cover the words given to Build.
    IDList alphabet{"alphabet", LetterTiles("abcdefghijklmnopqrstuvwxyz")};
    std::unique_ptr<IDList> wordList;
    std::vector<std::unique_ptr<WordIndex>> indexes;

    GameManager* manager = nullptr;
    Holder* playerHolder = nullptr;
    Holder* aiHolder = nullptr;
    Score* playerScore = nullptr;
    Score* aiScore = nullptr;
    Player* human = nullptr;
    AIPlayer* opponent = nullptr;

private:
    // The centre is an object of its own, since the holder only refers to its transform. A single
    // line takes the full capacity of 8.
    Holder* MakeHolder(const std::string& id, Vector3 centerPosition) {
        GameObject* center = scene->CreateObject(id + " center");
        center->GetTransform().SetPosition(centerPosition);
        auto* holder = scene->CreateObject(id)->AddComponent<Holder>();
        holder->id = id;
        holder->capacity = 8;
        holder->lineCapacity = 8;
        holder->center = &center->GetTransform();
        return holder;
    }
    // Canvas and text are left unset here, so tests on this fixture read Value and not what is
    // displayed.
    Score* MakeScore(const std::string& id) {
        auto* score = scene->CreateObject(id)->AddComponent<Score>();
        score->id = id;
        return score;
    }
};

}  // namespace tuvelo::test
