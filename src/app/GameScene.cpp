#include "app/GameScene.h"

#include "core/GameManager.h"

namespace tuvelo {

GameSceneParts BuildGameScene(Scene& scene) {
    GameSceneParts parts;
    Scene::Build build(scene);
    // 1. The game manager first: every other part reaches it when it is activated.
    parts.gameManager = scene.CreateObject("Game Manager")->AddComponent<GameManager>();
    return parts;
}

}  // namespace tuvelo
