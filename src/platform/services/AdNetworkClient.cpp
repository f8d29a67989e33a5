/*
 * Puts an agreed ad on the presenter and turns what the presenter does into callbacks in a fixed
 * order. A banner is reported as opened and nothing more; a full-screen ad goes on to its close
 * through state shared with the presenter's close function.
 */
#include "platform/services/AdNetworkClient.h"

#include <memory>
#include <optional>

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
    // Holds `callbacks` by reference, so it may be called only before they are moved into the
    // shared state below.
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
    // On the heap and shared, because the close can come after this method has returned.
    struct Showing {
        AdShowCallbacks callbacks;
        bool opened = false;
        std::optional<bool> closedEarly;  // a close heard before the opening was reported
    };
    auto showing = std::make_shared<Showing>();
    showing->callbacks = std::move(callbacks);
    // A close during PresentFullScreen is only noted. With close(true) there, closedEarly becomes
    // true, opened is reported, and the replay at the end reports rewarded (for a rewarded video)
    // and closed.
    auto close = [ad, showing](bool watched) {
        if (!showing->opened) {
            showing->closedEarly = watched;
            return;
        }
        const AdShowCallbacks& c = showing->callbacks;
        if (watched && ad.format == AdFormat::RewardedVideo && c.rewarded)
            c.rewarded(ad);
        if (c.closed)
            c.closed(ad);
    };
    if (!_presenter->PresentFullScreen(ad, close)) {
        if (showing->callbacks.failed)
            showing->callbacks.failed({AdError::Busy, "another ad is on the screen"});
        return;
    }
    showing->opened = true;
    if (showing->callbacks.opened)
        showing->callbacks.opened(ad);
    // Opened, rewarded, closed: in that order even when the ad closed at once.
    if (showing->closedEarly)
        close(*showing->closedEarly);
}

}  // namespace tuvelo
