#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/services/AdNetworkClient.h"

namespace tuvelo {

class Button;
class GameObject;
class Image;
class Text;

/// The window's ad screens, where the network client shows what it loaded: a full-screen ad
/// (the house creative's picture and line, with a close control; a rewarded one shows the
/// close control only after its countdown, and pays when closed then) and the banner at the
/// bottom centre. Game time stands still while a full-screen ad is up; the countdown runs on
/// real time.
class AdScreen : public Component, public AdPresenter {
public:
    GameObject* fullScreen = nullptr;
    Image* picture = nullptr;
    Text* line = nullptr;
    Text* countdown = nullptr;
    /// What a rewarded ad pays, once its countdown is over.
    Text* rewardNote = nullptr;
    GameObject* closeControl = nullptr;
    GameObject* banner = nullptr;
    Image* bannerPicture = nullptr;
    Text* bannerLine = nullptr;
    /// Real seconds a rewarded ad must stay up before it can be closed.
    float rewardSeconds = 5;

    bool PresentFullScreen(const AdRecord& ad, std::function<void(bool watched)> closed) override;
    void PresentBanner(const AdRecord& ad) override;
    /// The close control.
    void Close();
    bool IsShowing() const { return static_cast<bool>(_closed); }

protected:
    void Update() override;

private:
    void ShowCountdown(float left);

    std::function<void(bool)> _closed;
    bool _rewarded = false;
    float _closableAt = 0;
    float _timeScaleBefore = 1;
};

}  // namespace tuvelo
