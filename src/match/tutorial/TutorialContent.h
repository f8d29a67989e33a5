#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/content/ContentFile.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiLayout.h"

namespace tuvelo {

class SpriteRegistry;

/// The values of `content/tutorial.json`: the tutorial's own field, its four tile lists, its
/// five messages, its overlay (message panel, hand, submit button, the panel's places) and the
/// help guide of the first real match. World units, seconds, canvas units.
struct TutorialContent {
    struct TileSpec {
        /// The tile ID (a letter); the tile shows the picture of that name.
        std::string id;
        /// World position where the tile floats.
        Vector3 position;
        /// Degrees about the vertical axis, so the field does not look ruled.
        float yaw = 0;
    };
    struct TileListSpec {
        /// The overlay widget (path below its root) the message panel goes to for this list.
        std::string panelPlace;
        /// In word order.
        std::vector<TileSpec> tiles;
    };
    /// The hand's word, the spare tiles, the word the player is led through (its last tile
    /// is the one taken back), the opponent's word.
    std::vector<TileListSpec> tileLists;
    /// The five messages in script order.
    std::vector<std::shared_ptr<const Sprite>> messages;

    struct SubmitValues {
        std::string holderID = "player holder";
        Color enableColor = Color::White();
        Color disableColor{1, 1, 1, 0.4f};
        /// The label's own colours, readable on the lit and the dark plate.
        Color labelEnableColor = Color::Black();
        Color labelDisableColor{0.5f, 0.5f, 0.5f, 1};
    } submit;

    /// The overlay; a canvas of its own. Widgets the script needs have fixed names.
    UiLayoutSpec layout;
    static constexpr const char* kPanel = "Panel";
    static constexpr const char* kHand = "Hand";
    static constexpr const char* kSubmitGroup = "Submit";
    static constexpr const char* kSubmitButton = "Submit/Button";
    static constexpr const char* kSubmitLabel = "Submit/Button/Label";
    static constexpr const char* kSubmitPlace = "Submit/Button/Hand Place";

    /// The first real match's guide (`TutorialExecutor`).
    struct HelpValues {
        /// The notepad that holds "run tutorial".
        std::string notepad = "main";
        /// Whose "true word" moves the guide on.
        std::string holderID = "player holder";
        Color disableColor{1, 1, 1, 0};
        Color enableColor = Color::White();
        Color enableBlackTransparentColor{0, 0, 0, 0.55f};
        float duration = 0.6f;
        /// A canvas of its own: "Background" and "Help 1" to "Help 4".
        UiLayoutSpec layout;
    } help;
    static constexpr const char* kBackground = "Background";
    static constexpr const char* kHelpImages[4] = {"Help 1", "Help 2", "Help 3", "Help 4"};
};

/// Every value is checked and every key must be known; pictures are looked up in `sprites`.
/// Nothing is logged here.
Result<TutorialContent> ReadTutorialContent(const ContentFile& file, SpriteRegistry& sprites);
/// Loads the file below `root`; none, with one error line, when it is broken.
std::optional<TutorialContent> LoadTutorialContent(
    SpriteRegistry& sprites, std::string_view relativePath = "tutorial.json",
    const std::filesystem::path& root = DefaultContentDir());

/// Whether the layout has a widget at `path` (names joined by "/", "" the root).
bool HasWidget(const UiElementSpec& root, std::string_view path);

}  // namespace tuvelo
