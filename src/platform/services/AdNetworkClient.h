#pragma once

#include <functional>
#include <string>

namespace tuvelo {

enum class AdFormat { RewardedVideo, Interstitial, Banner };

/// "rewarded", "interstitial", "banner": the words the ad server speaks.
const char* ToWireName(AdFormat format);

/// What a loaded ad shows: one of the game's own house creatives.
struct AdCreative {
    /// One line of text ("Open the gallery").
    std::string text;
    /// A PNG file on this machine, checked before it was stored; empty shows the text alone.
    std::string picturePath;
    int width = 0;
    int height = 0;
};

/// A loaded ad, as the network answers a request.
struct AdRecord {
    std::string responseID;
    AdFormat format = AdFormat::Interstitial;
    /// The network's placement ID it was requested for.
    std::string placementID;
    AdCreative creative;
};

/// Why an operation failed: a code of the network and a text to show or report.
struct AdError {
    enum Code { Network = 1, NoFill = 2, BadAnswer = 3, ShowFailed = 4, NotLoaded = 5, Busy = 6 };
    int code = Network;
    std::string message;
};

/// Draws a shown ad in the game's window and tells what the player did. Implemented by the
/// game's ad screen; the network client calls it on the main thread.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    /// Covers the screen with `ad`; `closed` runs once when the player closes it, with whether a
    /// rewarded ad was watched to the end. False (nothing shown) while another ad is up.
    virtual bool PresentFullScreen(const AdRecord& ad,
                                   std::function<void(bool watched)> closed) = 0;
    /// Shows `ad` as the banner at the bottom centre, replacing the one shown before.
    virtual void PresentBanner(const AdRecord& ad) = 0;
};

/// What a show reports, each on the main thread; unset ones are not called.
struct AdShowCallbacks {
    std::function<void(const AdRecord&)> opened;
    std::function<void(const AdRecord&)> rewarded;
    std::function<void(const AdRecord&)> closed;
    std::function<void(const AdError&)> failed;
};

/// The ad network's client: start with the account key, pass the player's consent, request ads
/// by the network's placement ID and show them by response ID. Every answer comes later,
/// through the callbacks, inside `Poll` on the main thread.
class AdNetworkClient {
public:
    using Failed = std::function<void(const AdError&)>;

    virtual ~AdNetworkClient() = default;

    virtual void Initialize(const std::string& gameID, std::function<void(std::string)> started,
                            Failed failed) = 0;
    /// Whether the player consents to personalised advertising; every later request carries it.
    virtual void SetConsent(bool personalised) = 0;
    /// Banners are requested at 320 by 50.
    virtual void Request(AdFormat format, const std::string& placementID,
                         std::function<void(const AdRecord&)> loaded, Failed failed) = 0;
    /// Shows a loaded ad by its response ID (a banner at the bottom centre).
    virtual void Show(const std::string& responseID, AdShowCallbacks callbacks) = 0;
    /// Hands the answers that came to their callbacks; once a frame, never waits.
    virtual void Poll() = 0;

    /// Where shown ads are drawn; none fails every show. Not owned.
    void SetPresenter(AdPresenter* presenter) { _presenter = presenter; }

protected:
    AdPresenter* Presenter() const { return _presenter; }
    /// Puts an ad the network agreed to show on screen and reports opened, rewarded (a watched
    /// rewarded video) and closed; failed when there is no presenter or another ad is up.
    void Present(const AdRecord& ad, AdShowCallbacks callbacks);

private:
    AdPresenter* _presenter = nullptr;
};

}  // namespace tuvelo
