#include "app/GameScene.h"

#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"

namespace tuvelo {

std::optional<GameSceneParts> BuildGameScene(Scene& scene, GameServices& services) {
    GameSceneParts parts;
    // Systems take part in the frame in the order they are added: input, then physics.
    parts.input = scene.AddSystem(std::make_unique<Input>());
    auto* physics = scene.AddSystem(std::make_unique<PhysicsWorld>(scene));
    const auto physicsSettings = PhysicsSettings::Load();
    if (!physicsSettings) return std::nullopt;
    physicsSettings->Apply(*physics);

    Scene::Build build(scene);
    // 1. The game manager first: every other part reaches it when it is activated.
    parts.gameManager = scene.CreateObject("Game Manager")->AddComponent<GameManager>();
    parts.gameManager->dataFolder = services.dataFolder;
    parts.gameManager->analytics = services.analytics.get();
    return parts;
}

}  // namespace tuvelo
