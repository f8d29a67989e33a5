#include "app/GameScene.h"

#include "core/GameManager.h"
#include "platform/input/Input.h"

namespace tuvelo {

GameSceneParts BuildGameScene(Scene& scene, GameServices& services) {
    GameSceneParts parts;
    parts.input = scene.AddSystem(std::make_unique<Input>());
    Scene::Build build(scene);
    // 1. The game manager first: every other part reaches it when it is activated.
    parts.gameManager = scene.CreateObject("Game Manager")->AddComponent<GameManager>();
    parts.gameManager->dataFolder = services.dataFolder;
    parts.gameManager->analytics = services.analytics.get();
    return parts;
}

}  // namespace tuvelo
