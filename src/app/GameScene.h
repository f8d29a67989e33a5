#pragma once

#include <optional>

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

/// Builds the whole game scene from `content/`. The order of creation is the activation
/// order, and with it the order in which every listener hears each state change; it is
/// written down here once. None when content is broken (the loader logged what and where):
/// the game does not start half-built.
std::optional<GameSceneParts> BuildGameScene(Scene& scene, GameServices& services);

}  // namespace tuvelo
