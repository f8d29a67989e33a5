#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Camera;
class IDSpriteList;
class Image;
class RectTransform;
class Text;
class Tower;

/// What both name labels share: the label object rides on its tower's top (its x and z stay,
/// its y is the tower's height), grows in when play starts and shrinks away in every other
/// state. Its widgets (`view`, on a screen canvas) are placed each frame where the label
/// appears through `camera`, at the label's scale, and are shown only while that camera draws.
class TowerLabel : public Component {
public:
    static constexpr float kScaleSeconds = 0.5f;

    Tower* tower = nullptr;
    Camera* camera = nullptr;
    /// The label's name text; taken from `view` when not set.
    Text* text = nullptr;
    /// The widget root that shows the label on screen.
    RectTransform* view = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    /// The label's own activation work, run before it subscribes.
    virtual void AfterOnEnable() {}

    Subscriptions _subs;

private:
    void HandleNewState(AppState state);

    TweenHandle _scaleTween;
};

/// The opponent's label: each time it is activated it draws a name from `namesList`, showing
/// its picture and its text; within a run of four draws it shows four different names.
class TowerText : public TowerLabel {
public:
    /// The name the human's own label uses, never drawn for the opponent.
    static constexpr const char* kHumanName = "you";
    static constexpr std::size_t kNamesRemembered = 4;

    /// Names with their pictures; not owned.
    IDSpriteList* namesList = nullptr;
    std::vector<std::shared_ptr<const Sprite>> emojis;
    /// Shows the name's picture.
    Image* persianTextPlace = nullptr;
    Image* image = nullptr;
    /// Shows what the opponent is doing ("think", "placing", "failed"), when set.
    Text* stateText = nullptr;

    /// Draws the next name among those not shown in this run of four.
    void UpdatePlayerName();

    const std::string& PlayerName() const { return _playerName; }
    /// The names shown in the current run; none before the first draw.
    const std::optional<std::vector<std::string>>& TowerTextNames() const {
        return _towerTextNames;
    }

protected:
    void AfterOnEnable() override;

private:
    void HandleAIPlayerStateChange(const std::string& id, const std::string& state);

    std::optional<std::vector<std::string>> _towerTextNames;
    std::string _playerName;
    std::map<std::string, std::shared_ptr<const Sprite>> _emojiTags;
};

/// The human's label; its wording is content.
class PersonalTowerText : public TowerLabel {};

}  // namespace tuvelo
