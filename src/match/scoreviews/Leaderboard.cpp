/*
 * Ranks the scene's players and turns the ranking into parallel lists of text lines and pictures.
 * Players and score views are collected once on waking; each enabling sorts the player list in
 * place and rebuilds both lists from it. Index i therefore means the same player in all three
 * until the next sort.
 */
#include "match/scoreviews/Leaderboard.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/lists/IDSpriteList.h"
#include "match/players/Player.h"
#include "match/scoreviews/EndMenuScore.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace tuvelo {
namespace {
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

void Leaderboard::Awake() {
    players = GetScene().FindObjectsOfType<Player>(true);
    leaderboardItems = Object().GetComponentsInChildren<EndMenuScore>(true);
}

void Leaderboard::OnEnable() {
    SortPlayers();
    _lines.clear();
    _pictures.clear();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::string& id = players[i]->PlayerName();
        // A player without a name is shown as "You", and the picture is then looked up under
        // "you".
        const std::string name = id.empty() ? "You" : id;
        _lines.push_back(std::to_string(i + 1) + " - " + name);
        // A null entry is pushed when there is no name list, which keeps the pictures aligned with
        // the lines.
        _pictures.push_back(nameList != nullptr ? nameList->GetByID(Lowered(name)) : nullptr);
    }
}

void Leaderboard::SortPlayers() {
    // Each place against every later one, swapping when the later one is higher; two equal
    // counters are never swapped with each other.
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Counters 3, 5, 4 become 5, 3, 4 in the first pass and 5, 4, 3 in the second.
        for (std::size_t j = i + 1; j < players.size(); ++j) {
            if (players[j]->Score() > players[i]->Score())
                std::swap(players[i], players[j]);
        }
    }
}

}  // namespace tuvelo
