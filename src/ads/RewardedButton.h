#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Button;
class GameObject;
class Graphic;

/// A button that offers one rewarded placement and can be pressed only while its ad is
/// loaded; meanwhile it is tinted `disableColor` and its wait indicator turns. The reward is
/// paid by the screen that hears the placement's watch-complete event.
class RewardedButton : public Component {
public:
    /// Raised after every re-evaluation, also when nothing changed.
    Event<> OnChange;
    std::string placementID;
    Color enableColor = Color::White();
    Color disableColor{0.55f, 0.58f, 0.66f, 1};
    Button* relatedButton = nullptr;
    /// Shown and turning while the ad is not loaded; optional.
    GameObject* waitCircle = nullptr;
    /// Tinted with the button's state (the button's own picture).
    Graphic* tinted = nullptr;
    bool inShrinkingTween = false;
    TweenHandle shrinkTween;
    bool inWaitTween = false;
    /// Degrees a second the wait indicator turns.
    float waitTurnSpeed = 240;

    /// The click: shows the placement (not forced).
    void Show();
    void ManageTweening();
    void HandleAdEvents(const std::string& inGameID);
    void Enable() { EnableButton(); }
    void Disable() { DisableButton(); }
    void EnableButton();
    void DisableButton();
    /// Pulses the scale between 1 and 0.8 until killed.
    void SetupShrinkingTween();
    void OnShrinkTweenKill();
    bool IsUsable() const { return _usable; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Subscriptions _adSubs;
    bool _usable = false;
    float _waitAngle = 0;
};

/// Makes `button` a rewarded button for `placementID`: tinted through its own picture, with a
/// small turning wait indicator at its top-right corner while the ad loads. Call it inside a
/// `Scene::Build`, before the button's screen is first shown.
RewardedButton* MakeRewardedButton(Button& button, std::string placementID);

/// Keeps a user-interface element clear of the banner: while a banner is up the element
/// stands `lift` above where it was built (and `image` shows behind it); otherwise it is back
/// at its place and `image` is hidden. A screen stretched over the canvas gives up its bottom
/// `lift.y` instead (`shrink`), so everything on it stays above the banner.
class OnActiveBannerPositionHandler : public Component {
public:
    Graphic* image = nullptr;
    Vector2 lift{0, 120};
    bool shrink = false;

    void BannerShow();
    void BannerHide();

protected:
    void Awake() override;
    void Update() override;

private:
    class RectTransform* _rect = nullptr;
    Vector2 _rest, _restSize;
};

}  // namespace tuvelo
