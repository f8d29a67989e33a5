#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/SoundLoader.h"
#include "core/AppState.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "core/lists/SpriteLoader.h"
#include "core/notepad/NotepadLoader.h"
#include "match/MatchAssembly.h"
#include "match/field/Generator.h"
#include "match/tiles/Tile.h"
#include "match/touch/TouchController.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/services/RecordingOsServices.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/TempFolder.h"
#include "platform/sprites/SpriteRegistry.h"
#include "support/Finger.h"

namespace tuvelo::test {

/// The match assembled headless through `MatchAssembly`, on the in-memory settings store, the
/// silent audio service and a fixed seed: the game manager, the tile pictures, the sounds, the
/// notepads, the physics of physics.json and the shipped match.json, levels.json and
/// scoring.json (the tiles' motion and looks). After construction the
/// first frame has run: LOAD built the level's field and the game is in MAIN_MENU (or in
/// TUTORIAL, when the options say the tutorial is not completed).
///
///     MatchScene match;                 // level 0, tutorial completed, seed 1
///     match.StartMatch();               // PLAY; the tiles appear and settle in the box
///     Tile* tile = match.TappableTile("c");
///     match.Tap(*tile);                 // a finger: screen point → ray → touch → tile → holder
///
/// It resets every process-wide register when it is made and when it goes, so only one lives
/// at a time.
class MatchScene {
public:
    struct Options {
        int level = 0;
        bool tutorialCompleted = true;
        std::uint64_t seed = 1;
        std::filesystem::path content = DefaultContentDir();
        /// Runs inside the build after the holders and before the generator: the place of the
        /// scores, players and the word check, which must hear LOAD before the field is built.
        std::function<void(MatchScene&)> beforeGenerator;
    };

    MatchScene();
    explicit MatchScene(Options options);
    ~MatchScene();
    MatchScene(const MatchScene&) = delete;
    MatchScene& operator=(const MatchScene&) = delete;

    /// Whether the content loaded and the match was built; tests assert it first.
    bool IsReady() const { return parts.generator != nullptr; }
    Scene& GetScene() { return *_scene; }
    Input& GetInput() { return *_input; }
    PhysicsWorld& Physics() { return *_physics; }
    SilentAudioService& Audio() { return *_audio; }
    GameManager& Manager() { return *_manager; }
    Camera& MainCamera() { return *parts.camera; }
    Finger& GetFinger() { return *_finger; }
    Notepad& LevelNotepad() { return *_levelNotepad; }
    NotepadAssets& Notepads() { return *_notepads; }
    const MatchAssembly::Content& Content() const { return *_content; }

    void Frame(float dt = 1.0f / 60.0f) { _scene->Step(dt); }
    void RunFor(float seconds) { _scene->RunFor(seconds); }
    void Enter(AppState state);
    /// PLAY, then `settleSeconds` of frames: the tiles pop in and come to rest in the box.
    void StartMatch(float settleSeconds = 3.0f);

    /// The tiles the generator made for the field that are still active, in creation order.
    std::vector<Tile*> FieldTiles() const;
    /// A tile of that ID lying in the field whose middle the camera sees, so a tap there hits
    /// it; none when every such tile is covered or there is none.
    Tile* TappableTile(std::string_view tileID) const;
    /// Whether a touch ray through the tile's middle hits the tile first.
    bool CanTap(const Tile& tile) const;
    /// Taps the tile's middle as it appears on the screen now (Began, Stationary, Ended).
    bool Tap(const Tile& tile);
    /// How often the named sound was started.
    std::size_t Plays(std::string_view sound) const;

    MatchAssembly::Parts parts;
    MemorySettingsStore settings;
    RecordingOsServices os;

private:
    Options _options;
    std::optional<TempFolder> _folder;
    std::optional<SpriteRegistry> _sprites;
    std::unique_ptr<Scene> _scene;
    Input* _input = nullptr;
    PhysicsWorld* _physics = nullptr;
    SilentAudioService* _audio = nullptr;
    GameManager* _manager = nullptr;
    std::optional<NotepadAssets> _notepads;
    Notepad* _levelNotepad = nullptr;
    std::optional<MatchAssembly::Content> _content;
    std::unique_ptr<Finger> _finger;
};

// The parts over the game are inline: the support library is linked before the game libraries,
// so a test binary resolves them from its own objects.

inline MatchScene::MatchScene() : MatchScene(Options{}) {}

inline MatchScene::MatchScene(Options options) : _options(std::move(options)) {
    Statics::ResetAll();
    Random::Seed(_options.seed);
    Utilities::SetOsServices(&os);
    _folder.emplace();
    _sprites.emplace(_options.content);
    _scene = std::make_unique<Scene>();
    _input = _scene->AddSystem(std::make_unique<Input>());
    _physics = _scene->AddSystem(std::make_unique<PhysicsWorld>(*_scene));
    auto physicsSettings = PhysicsSettings::Load("physics.json", _options.content);
    EXPECT_TRUE(physicsSettings.has_value());
    if (physicsSettings)
        physicsSettings->Apply(*_physics);
    _audio = _scene->AddSystem(std::make_unique<SilentAudioService>());
    _finger = std::make_unique<Finger>(*_scene, *_input);

    if (_options.tutorialCompleted)
        settings.SetString("tutorial completed", "yes");
    _notepads = LoadNotepads(&settings, "notepads.json", _options.content);
    EXPECT_TRUE(_notepads.has_value());
    _content = MatchAssembly::LoadContent(_options.content);
    EXPECT_TRUE(_content.has_value());
    if (!_notepads || !_content)
        return;
    _levelNotepad = _notepads->FindNotepad(_content->settings.generator.notepad);
    EXPECT_NE(_levelNotepad, nullptr);
    if (_levelNotepad != nullptr) {
        _levelNotepad->Add("level", std::to_string(_options.level), false);
    }

    {
        Scene::Build build(*_scene);
        _manager = _scene->CreateObject("Game Manager")->AddComponent<GameManager>();
        _manager->dataFolder = _folder->Path();
        auto* pictures = _scene->CreateObject("Sprite Loader")->AddComponent<SpriteLoader>();
        pictures->subDirectories = {_content->settings.tile.pictures};
        pictures->registry = &*_sprites;
        auto* sounds = _scene->CreateObject("Audio Manager")->AddComponent<AudioManager>();
        sounds->sounds = LoadSounds(*_audio).value_or(std::vector<Sound>{});
        sounds->infoCenter = _levelNotepad;

        const MatchSettings& match = _content->settings;
        const MatchAssembly::Services services{_levelNotepad, &settings, &*_sprites};
        parts.camera = MatchAssembly::CreateMainCamera(*_scene, match);
        MatchAssembly::CreateTouchInput(*_scene, match, parts);
        parts.box = MatchAssembly::CreatePlayBox(*_scene, match);
        MatchAssembly::CreateHolders(*_scene, match, parts);
        if (_options.beforeGenerator)
            _options.beforeGenerator(*this);
        MatchAssembly::RegisterTileTemplate(*_scene, *_content, services.sprites);
        parts.generator = MatchAssembly::CreateGenerator(*_scene, *_content, *parts.box, services);
    }
    Frame();  // the game manager's first run enters LOAD, which builds the field
}

inline MatchScene::~MatchScene() {
    _finger.reset();
    _scene.reset();
    Statics::ResetAll();
    Utilities::SetOsServices(nullptr);
}

inline void MatchScene::Enter(AppState state) {
    _manager->ChangeStateTo(state);
}

inline void MatchScene::StartMatch(float settleSeconds) {
    Enter(AppState::PLAY);
    RunFor(settleSeconds);
}

inline std::vector<Tile*> MatchScene::FieldTiles() const {
    std::vector<Tile*> tiles;
    if (parts.generator == nullptr)
        return tiles;
    for (Tile* tile : parts.generator->currentTiles) {
        if (tile->IsActiveAndEnabled())
            tiles.push_back(tile);
    }
    return tiles;
}

inline Tile* MatchScene::TappableTile(std::string_view tileID) const {
    for (Tile* tile : Tile::ChoosableTiles(ToLowerAscii(tileID))) {
        if (tile->State() == TileState::Selectable && CanTap(*tile))
            return tile;
    }
    return nullptr;
}

inline std::size_t MatchScene::Plays(std::string_view sound) const {
    const AudioManager* sounds = AudioManager::Instance();
    if (sounds == nullptr)
        return 0;
    std::size_t count = 0;
    for (const Sound& s : sounds->Sounds()) {
        if (s.Name != sound)
            continue;
        for (const auto& play : _audio->Plays())
            count += play.settings.clip == s.Clip ? 1 : 0;
    }
    return count;
}

}  // namespace tuvelo::test
