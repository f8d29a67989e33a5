#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/content/ContentFile.h"

namespace tuvelo {

/// The values of `content/match.json`: what the editor sets on the match's camera, touch input,
/// play box, holders, field generator and tile template. World units, seconds, screen pixels.
struct MatchSettings {
    struct CameraValues {
        std::string tag = "MainCamera";
        Vector3 position;
        /// Euler angles in degrees.
        Vector3 rotation;
        float fieldOfView = 60;
        float nearClipPlane = 0.3f;
        float farClipPlane = 100;
        Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    } camera;

    struct TouchValues {
        std::string id = "match touch";
        /// Layer names the touch rays hit.
        std::vector<std::string> layers{"Tile"};
        std::string cameraTag = "MainCamera";
        float leastAcceptableDistance = 20;
        /// Layer names the click detector's rays hit.
        std::vector<std::string> clickLayers{"Tile"};
    } touch;

    struct BoxValues {
        std::string layer = "Box";
        Vector3 position;
        /// Inner size of the floor, x and z.
        float width = 6, depth = 7;
        float wallHeight = 6;
        float wallThickness = 1;
        /// How high the visible rim of the walls stands (the colliders take the full height).
        float rimHeight = 0.6f;
        float friction = 0.6f;
        float bounciness = 0;
        Color floorColor{0.36f, 0.27f, 0.2f, 1};
        Color wallColor{0.5f, 0.38f, 0.28f, 1};
        /// Euler angles in degrees of the box while the tutorial runs.
        Vector3 tutorialRotation;
    } box;

    struct HolderValues {
        std::string id;
        int capacity = 10;
        int lineCapacity = 10;
        float horizontalDistance = 1;
        float verticalDistance = 1;
        /// World position of the first row's centre (its x is not used).
        Vector3 center;
        /// Edge of the square plate drawn under each place (world units), and its colour.
        float slotSize = 0.6f;
        Color slotColor;
    };
    /// "player holder" first, then "ai holder".
    std::vector<HolderValues> holders;

    struct GeneratorValues {
        /// Corners of the drop box, relative to the play box's position.
        Vector3 min, max;
        std::string sample = "Tile";
        std::string tutorial = "Tutorial";
        /// The notepad holding "level".
        std::string notepad = "main";
    } generator;

    struct TileValues {
        /// The scale a tile lies at in the field (its appearance ends there).
        static constexpr float kFieldScale = 0.8f;
        /// Size of the tile's body at scale 1.
        Vector3 size{1, 1, 0.35f};
        float mass = 1;
        float friction = 0.5f;
        float bounciness = 0.1f;
        float drag = 0;
        float angularDrag = 0.05f;
        Color bodyColor = Color::White();
        /// Seconds of one colour change of the tile's looks.
        float cycleDuration = 0.6f;
        /// The picture folder of the faces; a tile shows the picture named as its ID.
        std::string pictures = "Tiles/Letters";
        /// Share of the face the picture covers.
        float pictureScale = 0.8f;
    } tile;

    const HolderValues* FindHolder(std::string_view holderID) const;
};

/// Every value is checked, every key must be known, layers must be defined (see `Layers`), and
/// both holders "player holder" and "ai holder" must be there. Nothing is logged here.
Result<MatchSettings> ReadMatchSettings(const ContentFile& file);
/// Loads the file below `root`; none, with one error line, when it is broken.
std::optional<MatchSettings> LoadMatchSettings(
    std::string_view relativePath = "match.json",
    const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
