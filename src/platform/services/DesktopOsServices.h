#pragma once

#include <string>

#include "platform/Event.h"
#include "platform/services/OsServices.h"

namespace tuvelo {

/// The desktop has no vibrator and no store app: both requests are reported to the log, and on
/// `OnReport` so the window can show them too. With a window, the store page also opens in the
/// system's browser at its web address. Web requests are real where the build has a web
/// client.
class DesktopOsServices final : public OsServices {
public:
    /// `openBrowser`: a windowed run, whose player can see a browser.
    explicit DesktopOsServices(bool openBrowser = false) : _openBrowser(openBrowser) {}

    /// Raised with each reported line ("Vibrate 50 ms", "Open store page ...").
    Event<const std::string&> OnReport;

    void Vibrate(std::int64_t milliseconds) override;
    std::string OpenStorePage(const StorePage& page) override;
    std::string GetHtmlFromUri(std::string_view address) override;
    /// On a detached thread that needs nothing of this object, so it may outlive it.
    std::shared_ptr<WebAnswer> GetHtmlFromUriAsync(std::string address) override;

private:
    bool _openBrowser;
    void Report(const std::string& line);
};

}  // namespace tuvelo
