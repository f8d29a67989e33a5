#include "app/GameScene.h"

#include "audio/AudioManager.h"
#include "audio/SoundLoader.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "core/lists/SpriteLoader.h"
#include "effects/ScreenShot.h"
#include "platform/Log.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/content/ContentFile.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"

namespace tuvelo {
namespace {

/// The operating-system settings of content/os.json; false when the file is broken (logged).
bool LoadOsSettings(GameAssets& assets) {
    const ContentFile file = ContentFile::Load("os.json");
    if (!file.IsValid()) {
        Log::Error(file.Error());
        return false;
    }
    const JsonReader root = file.Reader();
    StorePage store = StorePage::Read(root.Member("storePage"));
    ConnectivityCheck connectivity = ConnectivityCheck::Read(root.Member("connectivity"));
    if (!root.IsValid()) {
        Log::Error(root.Error());
        return false;
    }
    assets.storePage = std::move(store);
    Utilities::SetConnectivityCheck(std::move(connectivity));
    return true;
}

/// Systems take part in the frame in the order they are added: input, physics, audio.
bool AddSystems(Scene& scene, GameServices& services, GameSceneParts& parts) {
    parts.input = scene.AddSystem(std::make_unique<Input>());
    parts.physics = scene.AddSystem(std::make_unique<PhysicsWorld>(scene));
    const auto physicsSettings = PhysicsSettings::Load();
    if (!physicsSettings)
        return false;
    physicsSettings->Apply(*parts.physics);
    if (!services.audio)
        services.audio = std::make_unique<SilentAudioService>();
    parts.audio = scene.AddSystem(std::move(services.audio));
    return true;
}

}  // namespace

std::optional<GameSceneParts> BuildGameScene(Scene& scene, GameServices& services,
                                             GameAssets& assets) {
    GameSceneParts parts;
    if (!AddSystems(scene, services, parts) || !LoadOsSettings(assets))
        return std::nullopt;
    Utilities::SetOsServices(services.os.get());

    // Content that lives for the run. Notepads read their saved notes now, before any
    // component is created.
    assets.notepads = LoadNotepads(services.settings.get());
    std::optional<std::vector<Sound>> sounds = LoadSounds(*parts.audio);
    if (!assets.notepads || !sounds)
        return std::nullopt;
    parts.mainNotepad = assets.notepads->FindNotepad("main");
    if (!parts.mainNotepad) {
        Log::Error("notepads.json: no notepad with the id \"main\"");
        return std::nullopt;
    }
    assets.sprites = std::make_unique<SpriteRegistry>();
    assets.match = MatchAssembly::LoadContent();
    AdsLoad ads = LoadAdsContent();
    if (!assets.match || !ads.IsValid()) return std::nullopt;
    assets.ads = std::move(ads.content);

    // The scene, in activation order.
    Scene::Build build(scene);
    // 1. The game manager first: everything else reaches it when activated, and the audio
    //    manager reads its saved mute switch.
    parts.gameManager = scene.CreateObject("Game Manager")->AddComponent<GameManager>();
    parts.gameManager->dataFolder = services.dataFolder;
    parts.gameManager->analytics = services.analytics.get();
    // 2. Sounds and pictures, which later components use from their own activation on.
    parts.audioManager = scene.CreateObject("Audio Manager")->AddComponent<AudioManager>();
    parts.audioManager->infoCenter = parts.mainNotepad;
    parts.audioManager->sounds = std::move(*sounds);
    auto* spriteLoader = scene.CreateObject("Sprite Loader")->AddComponent<SpriteLoader>();
    spriteLoader->subDirectories = {"Tiles/Letters"};
    spriteLoader->registry = assets.sprites.get();
    // 3. The ad manager after the game manager (whose start-up opens the analytics client its
    //    service choice reports to) and before every screen that asks it for ads.
    parts.ads = BuildAdManager(scene, *assets.ads, services.analytics.get(), assets.sprites.get());
    if (!parts.ads) return std::nullopt;
    // 4. The screen switcher before the level generator: otherwise the outer LOAD, heard after
    //    the generator's nested MAIN_MENU, would bring the loading screen back.
    parts.screens = BuildSwitcherScreens(scene, services.settings.get(), assets.sprites.get());
    if (!parts.screens) return std::nullopt;
    // 5. The match: camera, touch, play box and holders, the tile template, and last the
    //    generator, which changes the state from inside LOAD (see MatchAssembly.h).
    const auto& match = *assets.match;
    parts.match.camera = MatchAssembly::CreateMainCamera(scene, match.settings);
    MatchAssembly::CreateTouchInput(scene, match.settings, parts.match);
    parts.match.box = MatchAssembly::CreatePlayBox(scene, match.settings);
    MatchAssembly::CreateHolders(scene, match.settings, parts.match);
    MatchAssembly::RegisterTileTemplate(scene, match.settings, assets.sprites.get());
    const MatchAssembly::Services matchServices{parts.mainNotepad, services.settings.get(),
                                                assets.sprites.get()};
    parts.match.generator =
        MatchAssembly::CreateGenerator(scene, match, *parts.match.box, matchServices);
    // Development aid: the S key saves a screenshot (in the window only).
    scene.CreateObject("Screenshots")->AddComponent<ScreenShotKey>();
    return parts;
}

std::unique_ptr<Game> Game::Create(GameServices services) {
    std::unique_ptr<Game> game(new Game(std::move(services)));
    std::optional<GameSceneParts> parts =
        BuildGameScene(game->_scene, game->_services, game->_assets);
    if (!parts)
        return nullptr;
    game->_parts = *parts;
    return game;
}

}  // namespace tuvelo
