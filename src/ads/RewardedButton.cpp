/*
 * Keeps a rewarded button's look and pressability in step with whether its ad is loaded, and moves
 * interface elements while a banner is up. While enabled, the button listens to the ad manager's
 * events; one that carries its placement ID only triggers a re-evaluation, which asks the manager
 * afresh. The answer switches interactability, tint and wait indicator together. The banner
 * handler polls the manager every frame instead, and places its element from the rest layout
 * captured in `Awake`.
 */
#include "ads/RewardedButton.h"

#include <cmath>

#include "ads/AdManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tuvelo {

void RewardedButton::OnEnable() {
    inWaitTween = false;
    inShrinkingTween = false;
    if (AdManager* ads = AdManager::Instance()) {
        auto handler = [this](const std::string& id) { HandleAdEvents(id); };
        _adSubs += ads->AddToOnClose(handler);
        _adSubs += ads->AddOnLoadComplete(handler);
        _adSubs += ads->SetOnWatchComplete(handler);
        // A shown ad is used up: the button waits for the next one from its opening on.
        _adSubs += ads->AddToOnOpen(handler);
        _adSubs += ads->AddToOnProblem(handler);
    }
    // Catches up with ads that loaded or were used while the button was disabled and heard no
    // events; without a manager the button is left waiting.
    ManageTweening();
}

// The handlers capture a raw `this`, so they must not outlast the enabled span. Ending the pulse
// goes through `OnShrinkTweenKill`, which restores full scale.
void RewardedButton::OnDisable() {
    _adSubs.Clear();
    shrinkTween.Kill();
}

void RewardedButton::Show() {
    if (AdManager* ads = AdManager::Instance())
        ads->Show(placementID, false);
}

void RewardedButton::ManageTweening() {
    const AdManager* ads = AdManager::Instance();
    if (ads && ads->IsAdLoaded(placementID)) {
        if (!inShrinkingTween)
            EnableButton();
    } else if (!inWaitTween) {
        DisableButton();
    }
    OnChange.Raise();
}

void RewardedButton::HandleAdEvents(const std::string& inGameID) {
    // Every event of the placement re-evaluates: a shown ad no longer counts as loaded, so
    // the button waits again until the next one has loaded.
    if (inGameID == placementID)
        ManageTweening();
}

void RewardedButton::EnableButton() {
    _usable = true;
    if (relatedButton)
        relatedButton->interactable = true;
    if (tinted)
        tinted->color = enableColor;
    if (waitCircle)
        waitCircle->SetActive(false);
}

void RewardedButton::DisableButton() {
    _usable = false;
    if (relatedButton)
        relatedButton->interactable = false;
    if (tinted)
        tinted->color = disableColor;
    if (waitCircle)
        waitCircle->SetActive(true);
}

void RewardedButton::Update() {
    if (!waitCircle || !waitCircle->ActiveSelf())
        return;
    // Real time: the indicator turns while the game is paused too.
    _waitAngle -= waitTurnSpeed * GetScene().GetTime().unscaledDeltaTime;
    // `fmod` keeps the sign, so at a positive speed the angle stays above -360 and at most 0: -362
    // becomes -2.
    _waitAngle = std::fmod(_waitAngle, 360.0f);
    waitCircle->GetTransform().SetLocalEulerAngles({0, 0, _waitAngle});
}

void RewardedButton::SetupShrinkingTween() {
    Transform& t = GetTransform();
    t.SetLocalScale(Vector3::One());
    inShrinkingTween = true;
    // Each leg lasts 0.35 s, so a full pulse takes 0.7 s; the loops are endless, so it runs until
    // killed.
    shrinkTween = TransformTweens::Scale(Tweens(), t, 0.8f, 0.35f)
                      .SetLoops(-1, LoopType::Yoyo)
                      .SetEase(Ease::InOutSine)
                      .SetOwner(this)
                      .OnKill([this] { OnShrinkTweenKill(); });
}

void RewardedButton::OnShrinkTweenKill() {
    inShrinkingTween = false;
    GetTransform().SetLocalScale(Vector3::One());
}

RewardedButton* MakeRewardedButton(Button& button, std::string placementID) {
    GameObject& object = button.Object();
    auto* rewarded = object.AddComponent<RewardedButton>();
    rewarded->placementID = std::move(placementID);
    rewarded->relatedButton = &button;
    if (auto* picture = object.GetComponent<Image>()) {
        rewarded->tinted = picture;
        // Taken from the picture as it is now, so its colour must be set before this call: (1,
        // 0.8, 0.5) fades to (0.75, 0.6, 0.4), alpha unchanged.
        rewarded->enableColor = picture->color;
        // The same colour, faded: the button reads as "not yet".
        rewarded->disableColor = Color{picture->color.r * 0.75f, picture->color.g * 0.75f,
                                       picture->color.b * 0.8f, picture->color.a};
    }
    GameObject* wait = object.GetScene().CreateObject("Wait", &object);
    auto* rect = wait->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {1, 1};
    rect->anchoredPosition = {-4, -4};
    rect->sizeDelta = {30, 30};
    auto* disc = wait->AddComponent<Image>();
    disc->color = Color{0.06f, 0.08f, 0.14f, 0.9f};
    // Half the 30-unit side, which rounds the square into a disc.
    disc->cornerRadius = 15;
    // Keeps the disc from taking taps meant for the button's corner.
    disc->raycastTarget = false;
    GameObject* ring = object.GetScene().CreateObject("Ring", wait);
    ring->AddComponent<RectTransform>()->Stretch();
    auto* glyph = ring->AddComponent<Text>();
    glyph->text = "\u25CC";  // a dotted circle, turned while the ad loads
    glyph->fontSize = 24;
    glyph->bold = true;
    glyph->color = Color{1.0f, 0.81f, 0.29f, 1};
    rewarded->waitCircle = wait;
    return rewarded;
}

void OnActiveBannerPositionHandler::Awake() {
    _rect = Object().GetComponent<RectTransform>();
    if (_rect) {
        _rest = _rect->anchoredPosition;
        _restSize = _rect->sizeDelta;
    }
}

void OnActiveBannerPositionHandler::Update() {
    const AdManager* ads = AdManager::Instance();
    if (ads && ads->IsBannerActive())
        BannerShow();
    else
        BannerHide();
}

void OnActiveBannerPositionHandler::BannerShow() {
    if (_rect && shrink) {
        // With a centred pivot, raising the centre by half the lift and cutting the height by all
        // of it holds the top edge still: for 120, the centre rises 60 and the bottom edge 120.
        // Starting from the rest values keeps repeated frames from adding up.
        _rect->anchoredPosition = _rest + Vector2{0, lift.y / 2};
        _rect->sizeDelta = _restSize - Vector2{0, lift.y};
    } else if (_rect) {
        _rect->anchoredPosition = _rest + lift;
    }
    if (image)
        image->SetEnabled(true);
}

void OnActiveBannerPositionHandler::BannerHide() {
    if (_rect) {
        _rect->anchoredPosition = _rest;
        _rect->sizeDelta = _restSize;
    }
    if (image)
        image->SetEnabled(false);
}

}  // namespace tuvelo
