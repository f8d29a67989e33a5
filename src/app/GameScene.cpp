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
