#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

/// Scene binding that makes the towers grow with the scores: every submitted word adds
/// `blocksPerTile` blocks per tile of the word to the tower of the player who submitted it
/// (the tower whose ID is the player's ID).
class TowerGrowth : public Component {
public:
    int blocksPerTile = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleSubmit(const std::string& holderID);

    Subscriptions _subs;
};

}  // namespace tuvelo
