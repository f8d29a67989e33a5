/*
 * Listens for submitted words while enabled and passes each one on as blocks: the holder gives the
 * number of tiles, the players using that holder give the names, and the towers with those names
 * grow.
 */
#include "match/towers/TowerGrowth.h"

#include "match/holder/Holder.h"
#include "match/players/Player.h"
#include "match/towers/Tower.h"
#include "platform/Scene.h"

namespace tuvelo {

void TowerGrowth::OnEnable() {
    _subs += Player::submit.Subscribe(this, &TowerGrowth::HandleSubmit);
}

void TowerGrowth::OnDisable() {
    _subs.Clear();
}

void TowerGrowth::HandleSubmit(const std::string& holderID) {
    // Raised before the holder is cleared, so it still holds the word's tiles.
    const Holder* holder = Holder::Get(holderID);
    if (holder == nullptr || blocksPerTile <= 0)
        return;
    // Five tiles at 2 blocks per tile add 10 blocks.
    const int count = static_cast<int>(holder->list.size()) * blocksPerTile;
    for (const Player* player : GetScene().FindObjectsOfType<Player>()) {
        if (player->holderID != holderID)
            continue;
        for (Tower* tower : GetScene().FindObjectsOfType<Tower>()) {
            if (tower->ID() == player->PlayerName())
                tower->AddBlock(count);
        }
    }
}

}  // namespace tuvelo
