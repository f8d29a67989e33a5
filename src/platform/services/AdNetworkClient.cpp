#include "platform/services/AdNetworkClient.h"

#include <memory>

namespace tuvelo {

const char* ToWireName(AdFormat format) {
    switch (format) {
        case AdFormat::RewardedVideo:
            return "rewarded";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Banner:
            return "banner";
    }
    return "interstitial";
}

void AdNetworkClient::Present(const AdRecord& ad, AdShowCallbacks callbacks) {
    auto fail = [&callbacks](const char* why) {
        if (callbacks.failed)
            callbacks.failed({AdError::Busy, why});
    };
    if (!_presenter) {
        fail("there is no screen to show the ad on");
        return;
    }
    if (ad.format == AdFormat::Banner) {
        _presenter->PresentBanner(ad);
        if (callbacks.opened)
            callbacks.opened(ad);
        return;
    }
    auto shared = std::make_shared<AdShowCallbacks>(std::move(callbacks));
    const bool shown = _presenter->PresentFullScreen(ad, [ad, shared](bool watched) {
        if (watched && ad.format == AdFormat::RewardedVideo && shared->rewarded)
            shared->rewarded(ad);
        if (shared->closed)
            shared->closed(ad);
    });
    if (!shown) {
        if (shared->failed)
            shared->failed({AdError::Busy, "another ad is on the screen"});
        return;
    }
    if (shared->opened)
        shared->opened(ad);
}

}  // namespace tuvelo
