#pragma once

#include <string>

#include "levels/store/LevelFile.h"

namespace tuvelo {

/// What a round trip of a level file through the level store gave.
struct LevelRoundTripResult {
    /// Every level as saved back from the scene it was loaded into, with the same links.
    LevelFile file;
    /// "" when every level came back equal; else the first difference.
    std::string difference;
};

/// Loads every numbered and special level of `input` into a scene through the level store,
/// saves each back from that scene and compares. Each component ID gets a plain template that
/// keeps its extra data, so the file needs no game content; one container takes them all, so
/// the saving order is the file's.
LevelRoundTripResult RoundTripLevels(const LevelFile& input);

}  // namespace tuvelo
