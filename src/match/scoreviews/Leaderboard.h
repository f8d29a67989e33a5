#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/render/Sprite.h"

namespace tuvelo {

class EndMenuScore;
class IDSpriteList;
class Notepad;
class Player;

/// Orders the match's participants by their own score counter, highest first, each time the
/// end menu opens, and works out a line ("1 - You") and a picture for each.
class Leaderboard : public Component {
public:
    /// Every participant of the scene, taken when the leaderboard is created.
    std::vector<Player*> players;
    Notepad* notepad = nullptr;
    /// Names with their pictures; none leaves the pictures out. Not owned.
    IDSpriteList* nameList = nullptr;
    /// Its end-menu score views, taken when it is created.
    std::vector<EndMenuScore*> leaderboardItems;

    /// The lines and pictures of the last activation, in rank order.
    const std::vector<std::string>& Lines() const { return _lines; }
    const std::vector<std::shared_ptr<const Sprite>>& Pictures() const { return _pictures; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SortPlayers();

    std::vector<std::string> _lines;
    std::vector<std::shared_ptr<const Sprite>> _pictures;
};

}  // namespace tuvelo
