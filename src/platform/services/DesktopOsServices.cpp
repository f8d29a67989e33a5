/*
 * Answers the game's phone requests on a computer: vibration becomes a reported line, the store
 * page a reported line and perhaps a browser launch, and web requests go through the HTTP helper,
 * either on the caller's thread or on one of their own.
 */
#include "platform/services/DesktopOsServices.h"

#include <thread>

#include "platform/Log.h"
#include "platform/services/BrowserLauncher.h"
#include "platform/services/HttpGet.h"

namespace tuvelo {

void DesktopOsServices::Vibrate(std::int64_t milliseconds) {
    Report("Vibrate " + std::to_string(milliseconds) + " ms");
}

std::string DesktopOsServices::OpenStorePage(const StorePage& page) {
    if (page.detailsPrefix.empty() || page.ownPackage.empty()) {
        return "the store page is not configured";
    }
    Report("Open store page " + page.Address() + " in " + page.storePackage);
    // The page is reported by now, so a run without a browser still shows the request and counts
    // as a success.
    if (!_openBrowser)
        return {};
    if (page.WebAddress().empty())
        return "the store page has no web address to open on this computer";
    return OpenInBrowser(page.WebAddress());
}

std::string DesktopOsServices::GetHtmlFromUri(std::string_view address) {
    return HttpGetStart(address, kHtmlCharacters);
}

std::shared_ptr<WebAnswer> DesktopOsServices::GetHtmlFromUriAsync(std::string address) {
    auto answer = std::make_shared<WebAnswer>();
    std::thread([answer, address = std::move(address)] {
        answer->html = HttpGetStart(address, kHtmlCharacters);
        // Set last, as the sign that `html` is complete.
        answer->ready = true;
    }).detach();
    return answer;
}

void DesktopOsServices::Report(const std::string& line) {
    Log::Info(line);
    OnReport.Raise(line);
}

}  // namespace tuvelo
