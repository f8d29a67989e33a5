#pragma once

#include <string>
#include <vector>

#include "core/AppState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace tuvelo {

class LevelContent;
class Notepad;
class SettingsStore;
class Tile;
class Transform;

/// Builds the field when the game loads a level: one tile per tile ID of every word of every
/// picture of the level's group, dropped at random places and orientations into the box; then
/// the main menu. On the first run, until the tutorial is completed, it starts the tutorial
/// instead.
class Generator : public Component {
public:
    /// Opposite corners of the box the tiles are dropped in.
    Transform* levelMinBoarder = nullptr;
    Transform* levelMaxBoarder = nullptr;
    /// Not owned; lives for the run.
    const LevelContent* levels = nullptr;
    /// Holds the "level" note; not owned.
    const Notepad* notepad = nullptr;
    /// Where "tutorial completed" is kept; not owned.
    SettingsStore* settings = nullptr;
    /// Scene template names: the tile copied for every tile ID, and the match tutorial.
    std::string sample = "Tile";
    std::string tutorial = "Tutorial";
    /// The tiles of the last field, in creation order.
    std::vector<Tile*> currentTiles;

    /// The tile IDs of the field just built, one per tile, as written in the words.
    static Event<const std::vector<std::string>&> OnGenerated;

    bool IsTutorialCompleted() const;
    void LoadLevel();
    /// A point drawn uniformly in the box between the two corners' world positions.
    Vector3 GenerateRandomPosition() const;
    /// Clears the whole settings store (a debugging action).
    void DeletePref();
    /// The group a level plays: 0 for level 0, then 1 to count - 1 cycling, group 0 never
    /// again. A level the groups cannot serve (negative, or nonzero with a single group) plays
    /// group 0; -1 when there are no groups.
    static int GroupIndex(int level, int count);

    void HandleStateChange(AppState newState);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Destroys the last field's tiles that were taken out of play (a submitted word's).
    void DestroyRetiredTiles();

    Subscriptions _subs;
};

}  // namespace tuvelo
