#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/Message.h"
#include "core/MonoSingleton.h"
#include "match/words/WordSearch.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace tuvelo {

class Tile;

/// Owns the search for a word that can still be formed from a set of tiles, and the hint: once
/// a holder was emptied or a word scored, a player who leaves the field untouched for
/// `helpDelay` seconds sees the tiles of one possible word blink.
class HelpController : public MonoSingleton<HelpController> {
public:
    /// One index per word length, sharing one alphabet; not owned.
    std::vector<WordIndex*> wordIndices;
    /// Seconds of scaled game time between a trigger and the hint.
    float helpDelay = 6.0f;
    /// A hint is due; cleared by the next touch of a tile.
    bool needHelp = false;

    /// The tile counts of a word group the tiles can form (owned by its index: read only), or
    /// none. `wordCount` 0 means any length; `random` tries the groups in a random order.
    static const TileCounts* GetTrueCombinationWith(std::span<const std::string> chars,
                                                    int wordCount, bool random);
    /// A random word of the group found, or "".
    static std::string GetTrueWordWith(std::span<const std::string> chars, int wordCount,
                                       bool random);
    /// With 0 every index in order, otherwise the first index of that length (or nothing).
    static std::vector<WordIndex*> GetIndicesList(int letterCount);

    /// Blinks exactly the tiles of one possible word, the first of each ID in activation
    /// order; nothing when no word can be formed.
    void HelpPlayer();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleNews(const Message& message);
    void HandleTileSelecting(Tile* tile);
    void HandleHolderEmpty(const std::string& holderID);
    void HandleNewState(AppState state);
    Routine WaitAndHelp();
    WordSearch& Search();

    WordSearch _search;
    Subscriptions _subs;
};

}  // namespace tuvelo
