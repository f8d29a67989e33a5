/*
 * Answers which words a set of tiles can still form and, after a pause in play, makes the tiles of
 * one such word blink. The static lookups and the hint share one word search. An emptied holder or
 * an "add score" message sets `needHelp` and starts a delayed routine, while selecting a tile
 * clears the flag. If it is still set when the delay ends, `HelpPlayer` sends one "blink" message
 * per tile.
 */
#include "match/hints/HelpController.h"

#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "match/holder/Holder.h"
#include "match/tiles/Tile.h"

namespace tuvelo {

const TileCounts* HelpController::GetTrueCombinationWith(std::span<const std::string> chars,
                                                         int wordCount, bool random) {
    HelpController* help = Instance();
    // Without an instance the answer is the same as for tiles that form no word, so callers cannot
    // tell the two apart.
    return help ? help->Search().GetTrueCombinationWith(chars, wordCount, random) : nullptr;
}

std::string HelpController::GetTrueWordWith(std::span<const std::string> chars, int wordCount,
                                            bool random) {
    HelpController* help = Instance();
    return help ? help->Search().GetTrueWordWith(chars, wordCount, random) : std::string();
}

std::vector<WordIndex*> HelpController::GetIndicesList(int letterCount) {
    HelpController* help = Instance();
    return help ? help->Search().GetIndicesList(letterCount) : std::vector<WordIndex*>{};
}

WordSearch& HelpController::Search() {
    // The editor value may change after creation; the search always reads the current one.
    _search.wordIndices = wordIndices;
    return _search;
}

void HelpController::OnEnable() {
    _subs += BroadCast::Handle.Subscribe(this, &HelpController::HandleNews);
    _subs += Tile::OnSelecting.Subscribe(this, &HelpController::HandleTileSelecting);
    _subs += Holder::HolderEmpty.Subscribe(this, &HelpController::HandleHolderEmpty);
    _subs += GameManager::OnStateChange.Subscribe(this, &HelpController::HandleNewState);
}

void HelpController::OnDisable() {
    _subs.Clear();
}

void HelpController::HandleNews(const Message& message) {
    if (message.Title() == "executive" && message.Description() == "add score") {
        needHelp = true;
        StartRoutine(WaitAndHelp());
    }
}

void HelpController::HandleTileSelecting(Tile*) {
    needHelp = false;
}

void HelpController::HandleHolderEmpty(const std::string&) {
    needHelp = true;
    StartRoutine(WaitAndHelp());
}

void HelpController::HandleNewState(AppState) {}

Routine HelpController::WaitAndHelp() {
    co_await WaitForSeconds(helpDelay);
    // Read after the wait, not before it: a tile selected in the meantime has cleared the flag,
    // and the hint is dropped.
    if (needHelp)
        HelpPlayer();
}

void HelpController::HelpPlayer() {
    const std::vector<std::string> ids = Tile::GetCurrentActiveTilesID();
    const TileCounts* found = Search().GetTrueCombinationWith(ids, 0, false);
    if (found == nullptr)
        return;
    TileCounts remaining = *found;  // the index's own counts stay as they are
    // A copy: a blink handler may change which tiles are active.
    const std::vector<Tile*> tiles = Tile::GetCurrentActiveTiles();
    // Uses up one count per blinking tile. With counts a 2, b 1 and active tiles a, a, a, b, the
    // first two a's blink (2, 1, 0), the third finds 0 and drops the entry, and b blinks.
    for (Tile* tile : tiles) {
        const std::string& id = tile->ID();
        if (!remaining.Contains(id))
            continue;
        const int left = remaining.Get(id);
        if (left <= 0) {
            remaining.Remove(id);
            continue;
        }
        remaining.Set(id, left - 1);
        // The message reaches every listener; the tile reference lets each appearance controller
        // check whether its own tile is meant.
        BroadCast::BroadcastMessage("help center", "blink", MessageContent::Ref(tile));
    }
}

}  // namespace tuvelo
