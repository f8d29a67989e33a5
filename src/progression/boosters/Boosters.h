#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/lists/BaseAssetList.h"
#include "core/utilities/Range.h"
#include "platform/Component.h"
#include "platform/render/Sprite.h"

namespace tuvelo {

class GameObject;
class Notepad;

/// One booster a level may offer.
struct CurrentBooster {
    std::string BoosterID;
    std::shared_ptr<const Sprite> BoosterIcon;
    bool IsActive = false;

    bool operator==(const CurrentBooster&) const = default;
};

/// The boosters on offer, with the notepad that counts what the player holds of each.
class CurrentBoostersList : public BaseAssetList<CurrentBooster> {
public:
    Notepad* boosterNotepad = nullptr;

    /// The note as an integer; 0 when it is missing (or there is no notepad).
    int GetMessageInt(std::string_view title) const;
};

/// Shows a booster's lock button below `levelLimitation` and its open button from there on,
/// each time it is activated.
class BoosterLevelLimitationUI : public Component {
public:
    /// A button that is shown for a range of levels.
    class LevelRangeButton {
    public:
        std::string id;
        Range levelRange;
        GameObject* button = nullptr;

        const std::string& ID() const { return id; }
        /// Both ends included.
        bool IsInRange(int levelNumber) const;
        void Activate();
        void Deactivate();
    };

    Notepad* infoCenter = nullptr;
    /// The first level at which the booster opens.
    int levelLimitation = 0;
    GameObject* openButton = nullptr;
    GameObject* lockButton = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace tuvelo
