#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/OsServices.h"

namespace tuvelo {

/// Records every request for tests; web requests answer what the test set for the address.
class RecordingOsServices final : public OsServices {
public:
    void Vibrate(std::int64_t milliseconds) override { vibrations.push_back(milliseconds); }
    std::string OpenStorePage(const StorePage& page) override {
        storePages.push_back(page);
        return storePageFailure;
    }
    std::string GetHtmlFromUri(std::string_view address) override {
        webRequests.emplace_back(address);
        auto it = webAnswers.find(std::string(address));
        return it != webAnswers.end() ? it->second : std::string();
    }

    std::vector<std::int64_t> vibrations;
    std::vector<StorePage> storePages;
    std::vector<std::string> webRequests;
    /// What `OpenStorePage` answers ("" is success).
    std::string storePageFailure;
    /// Answers by address; any other address answers "".
    std::map<std::string, std::string> webAnswers;
};

}  // namespace tuvelo
