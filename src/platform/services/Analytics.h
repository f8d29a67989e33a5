#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Event.h"

namespace tuvelo {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Show, FailedShow };
enum class AdType { RewardedVideo, Interstitial, Banner };

/// The words written for each value: "start", "failed show", "rewarded video", ...
std::string_view ToString(ProgressionStatus status);
std::string_view ToString(AdAction action);
std::string_view ToString(AdType type);

/// One report: its kind ("design", "progression", "ad") and its named fields in order.
struct AnalyticsEvent {
    std::string kind;
    std::vector<std::pair<std::string, std::string>> fields;

    /// The field's value, or none when the event has no such field.
    std::optional<std::string> Field(std::string_view name) const;
};

/// The analytics client. The game calls the typed reports; a backend only records the events
/// they make. Reports before `Initialize` are dropped with a warning, as the phone client
/// ignores them.
class Analytics {
public:
    virtual ~Analytics() = default;

    /// Starts the client; the first call counts, later ones do nothing.
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    /// Every event reported after Initialize, before the backend records it (the trace listens).
    Event<const AnalyticsEvent&> OnEvent;

    /// A design event by its ID, e.g. "service:" + the ad service's ID.
    void DesignEvent(std::string_view eventId);
    /// A progression event, e.g. start of "Level_12".
    void ProgressionEvent(ProgressionStatus status, std::string_view name);
    /// An ad event; `error` is the ad client's error record on a failed show.
    void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement,
                 std::optional<std::string_view> error = std::nullopt);

protected:
    /// False when the backend cannot start; reports are then dropped.
    virtual bool Start() = 0;
    virtual void Record(const AnalyticsEvent& event) = 0;

private:
    void Send(AnalyticsEvent event);

    bool _initialized = false;
    bool _started = false;
};

}  // namespace tuvelo
