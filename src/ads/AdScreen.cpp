#include "ads/AdScreen.h"

#include <cmath>
#include <memory>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tuvelo {
namespace {

/// The creative's picture as a sprite; none when it came without one.
std::shared_ptr<const Sprite> PictureOf(const AdCreative& creative) {
    if (creative.picturePath.empty())
        return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "ad";
    // An absolute path: the picture lives in the data folder, not among the content.
    sprite->texturePath = creative.picturePath;
    sprite->width = creative.width;
    sprite->height = creative.height;
    return sprite;
}

void SetText(Text* text, const std::string& value) {
    if (text)
        text->text = value;
}

}  // namespace

bool AdScreen::PresentFullScreen(const AdRecord& ad, std::function<void(bool)> closed) {
    if (IsShowing() || !fullScreen)
        return false;
    _closed = std::move(closed);
    _rewarded = ad.format == AdFormat::RewardedVideo;
    const auto sprite = PictureOf(ad.creative);
    if (picture) {
        picture->sprite = sprite;
        picture->Object().SetActive(sprite != nullptr);
    }
    // The picture carries the creative's line; the text stands in for a missing picture.
    SetText(line, sprite ? "" : ad.creative.text);
    SetText(rewardNote, "");
    Time& time = GetScene().GetTime();
    _closableAt = time.unscaledTime + (_rewarded ? rewardSeconds : 0);
    _timeScaleBefore = time.timeScale;
    time.timeScale = 0;
    if (closeControl)
        closeControl->SetActive(!_rewarded);
    if (countdown)
        countdown->Object().SetActive(_rewarded);
    ShowCountdown(rewardSeconds);
    fullScreen->SetActive(true);
    return true;
}

void AdScreen::PresentBanner(const AdRecord& ad) {
    if (!banner)
        return;
    const auto sprite = PictureOf(ad.creative);
    if (bannerPicture) {
        bannerPicture->sprite = sprite;
        bannerPicture->Object().SetActive(sprite != nullptr);
    }
    // The line stands in for a banner that came without a picture.
    SetText(bannerLine, sprite ? "" : ad.creative.text);
    banner->SetActive(true);
}

void AdScreen::Update() {
    if (!IsShowing() || !_rewarded)
        return;
    const float left = _closableAt - GetScene().GetTime().unscaledTime;
    ShowCountdown(left);
    if (left <= 0 && closeControl && !closeControl->ActiveSelf()) {
        closeControl->SetActive(true);
        if (countdown)
            countdown->Object().SetActive(false);
        SetText(rewardNote, "Reward earned: close the ad to collect it");
    }
}

void AdScreen::ShowCountdown(float left) {
    if (countdown && _rewarded)
        countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left)));
}

void AdScreen::Close() {
    if (!IsShowing())
        return;
    const bool watched = GetScene().GetTime().unscaledTime >= _closableAt;
    if (_rewarded && !watched)
        return;  // the close control is not there yet
    auto closed = std::move(_closed);
    _closed = nullptr;
    fullScreen->SetActive(false);
    GetScene().GetTime().timeScale = _timeScaleBefore;
    closed(watched);
}

}  // namespace tuvelo
