#pragma once

#include "app/GameServices.h"
#include "platform/Scene.h"

namespace tuvelo {

class GameManager;
class Input;

/// What the scene assembly hands back: the single instances the front ends talk to.
struct GameSceneParts {
    GameManager* gameManager = nullptr;
    Input* input = nullptr;
};

/// Builds the whole game scene. The order of creation is the activation order, and with it
/// the order in which every listener hears each state change; it is written down here once.
GameSceneParts BuildGameScene(Scene& scene, GameServices& services);

}  // namespace tuvelo
