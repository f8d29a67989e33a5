#pragma once

#include <string>

#include "platform/Event.h"
#include "platform/services/OsServices.h"

namespace tuvelo {

/// The desktop has no vibrator and no store app: both requests are reported to the log, and on
/// `OnReport` so the window can show them too. Web requests are real where the build has a web
/// client.
class DesktopOsServices final : public OsServices {
public:
    /// Raised with each reported line ("Vibrate 50 ms", "Open store page ...").
    Event<const std::string&> OnReport;

    void Vibrate(std::int64_t milliseconds) override;
    std::string OpenStorePage(const StorePage& page) override;
    std::string GetHtmlFromUri(std::string_view address) override;

private:
    void Report(const std::string& line);
};

}  // namespace tuvelo
