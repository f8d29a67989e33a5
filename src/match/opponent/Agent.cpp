#include "match/opponent/Agent.h"

#include "match/tiles/Tile.h"
#include "match/words/WordsHeap.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace tuvelo {

void Agent::Update() {
    // A count of 0 or less would divide by zero; such an agent never looks.
    if (delayFrameCount <= 0 || GetScene().GetTime().frameCount % delayFrameCount != 0)
        return;
    std::vector<Tile*> free;
    for (Tile* tile : Tile::GetCurrentActiveTiles()) {
        if (!tile->InList())
            free.push_back(tile);
    }
    WordsHeap* heap = WordsHeap::Instance();
    if (free.empty() || heap == nullptr)
        return;
    Tile* tile = free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
    static_cast<void>((*heap)[tile->ID()]);
    ++_lookups;
}

}  // namespace tuvelo
