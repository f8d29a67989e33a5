#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/AdNetworkClient.h"

namespace tuvelo {

/// An ad network in memory, for tests: it answers every operation at the next `Poll` (the next
/// frame), fills or fails as its switches say, and keeps every call with the consent it carried.
class MemoryAdNetworkClient final : public AdNetworkClient {
public:
    struct Call {
        /// "initialize", "request" or "show".
        std::string operation;
        /// The placement ID of a request, the response ID of a show.
        std::string argument;
        bool consent = false;
    };

    std::vector<Call> calls;
    bool startFails = false;
    /// Requests answer "no fill" while set.
    bool noFill = false;
    /// Shows fail while set.
    bool showFails = false;
    std::string creativeText = "Open the gallery";

    void Initialize(const std::string& gameID, std::function<void(std::string)> started,
                    Failed failed) override;
    void SetConsent(bool personalised) override { _consent = personalised; }
    void Request(AdFormat format, const std::string& placementID,
                 std::function<void(const AdRecord&)> loaded, Failed failed) override;
    void Show(const std::string& responseID, AdShowCallbacks callbacks) override;
    void Poll() override;

    bool Consent() const { return _consent; }
    /// Calls of `operation` (with `argument`, when given).
    int Count(const std::string& operation, const std::string& argument = "") const;

private:
    std::vector<std::function<void()>> _answers;
    std::map<std::string, AdRecord> _loaded;
    bool _consent = false;
    int _nextResponse = 1;
};

}  // namespace tuvelo
