#pragma once

#include "platform/Component.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class GameObject;
class MultipleScoreBar;
class Notepad;
class Text;
class Transform;

/// The end menu's next-level control: pays the "level score" read when the menu opened into
/// "coins", raises "level" and moves on to the interstitial.
class EndGameUI : public Component {
public:
    Notepad* notepad = nullptr;
    /// "level score" when the screen opened.
    int currentLevelCoins = 0;
    /// The stars and the bonus are shown only with a value to show: stars once "achieved
    /// stars count" is above 0, the bonus once "level coins" is (a figure always 0 says
    /// nothing).
    GameObject* starsRow = nullptr;
    GameObject* bonusPanel = nullptr;

    void ToNextLevel();
    void AddScore(int score);

protected:
    void OnEnable() override;
};

/// "level coins" times the multiplier bar's current multiplier, redrawn every frame.
class EndGameMultipleScore : public Component {
public:
    MultipleScoreBar* multiplier = nullptr;
    Notepad* notepad = nullptr;
    /// The label on its own object when not set.
    Text* score = nullptr;
    /// "level coins" when it was activated.
    int currentLevelScore = 0;

protected:
    void OnEnable() override;
    void Update() override;
};

/// One of the end menu's three stars: pops in when "achieved stars count" reaches its rank,
/// rank / 3 seconds after the menu opens; a star not earned stays hidden.
class EndGameMenuStar : public Component {
public:
    static constexpr float kPopSeconds = 1.0f;

    /// 1, 2 or 3.
    int starLevel = 1;
    Notepad* notepad = nullptr;
    /// The star's transform (its image).
    Transform* star = nullptr;

protected:
    void OnEnable() override;

private:
    TweenHandle _tween;
};

}  // namespace tuvelo
