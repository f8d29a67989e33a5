#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utilities/Range.h"
#include "platform/Math.h"
#include "platform/content/ContentFile.h"

namespace tuvelo {

/// The towers' editor values (`content/towers.json`). Lengths are world units (a block of
/// height 1 counts 1 in a tower's height), times are seconds, angles degrees.
struct TowerBlockSettings {
    Vector3 size{1, 1, 1};
    float mass = 1;
    float friction = 0.6f;
    float bounciness = 0;
    std::string layer = "Tower";
};

struct TowerSettings {
    std::string id;
    /// The anchor the first block stands on (its offset above).
    Vector3 position;
    Vector3 offset{0, 1, 0};
    float meltDuration = 1;
    std::string notepad;
    std::string mainNotepad;
    std::string meltingDurationKey;
    std::string meltingMinScaleKey;
    /// Empty, or at least two colours: the human's tower takes the first, every other the
    /// second.
    std::vector<Color> colors;
    bool calculateTowerHeight = false;
    /// The static slab the tower stands on, centred below `position`.
    Vector3 baseSize{2, 0.5f, 2};
};

struct TowerLabelName {
    std::string id;
    /// A picture of the sprite registry: its folder and its name.
    std::string pictureFolder;
    std::string pictureName;
};

struct TowerLabelSettings {
    /// The opponent's names; at least four besides "you".
    std::vector<TowerLabelName> names;
    /// What the human's label says.
    std::string personalText = "you";
    float fontSize = 28;
    Vector2 size{200, 48};
    Vector2 pictureSize{40, 40};
};

struct TowerCameraSettings {
    Vector3 position;
    Vector3 rotation;
    float fieldOfView = 60;
    /// The tower view is drawn over the play view.
    float depth = 1;
    Color background{0.12f, 0.14f, 0.2f, 1};
    Range zPositionOffsetRange;
    Range yPositionOffsetRange;
    Range xRotationRange;
    Range yMoveRange;
};

struct BoardCameraSettings {
    float duration = 0.5f;
    float strength = 0.2f;
    int vibrato = 10;
};

struct TowerContent {
    TowerBlockSettings block;
    std::vector<TowerSettings> towers;
    TowerLabelSettings labels;
    TowerCameraSettings camera;
    BoardCameraSettings boardCamera;
    /// Shown during the tower view.
    std::string towerViewText;
    /// Blocks a submitted word adds to its player's tower, per tile of the word.
    int blocksPerTile = 1;
};

/// Checks the whole file; nothing is logged here.
Result<TowerContent> ReadTowerContent(const ContentFile& file);

/// Loads `content/towers.json`; none, with one error line, when it is refused.
std::optional<TowerContent> LoadTowerContent(
    std::string_view relativePath = "towers.json",
    const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
