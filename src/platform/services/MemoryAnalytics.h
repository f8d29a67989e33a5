/*
 * Appends each event given to Record to a list in arrival order, which tests read through Events
 * and empty with Clear.
 */
#pragma once

#include <vector>

#include "platform/services/Analytics.h"

namespace tuvelo {

/// Keeps every recorded event, for tests.
class MemoryAnalytics final : public Analytics {
public:
    // A live view, not a snapshot: later records and Clear show through it.
    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    void Clear() { _events.clear(); }

protected:
    bool Start() override { return true; }
    void Record(const AnalyticsEvent& event) override { _events.push_back(event); }

private:
    std::vector<AnalyticsEvent> _events;
};

}  // namespace tuvelo
