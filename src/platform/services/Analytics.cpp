/*
 * Turns typed reports into events made of a kind and named text fields, and passes them on through
 * one gate. The gate drops events until Initialize has been called, then raises each to the
 * listeners, and hands it to the backend only if the backend started.
 */
#include "platform/services/Analytics.h"

#include "platform/Log.h"

namespace tuvelo {

std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "unknown";
}

std::string_view ToString(AdAction action) {
    switch (action) {
        case AdAction::Show:
            return "show";
        case AdAction::FailedShow:
            return "failed show";
    }
    return "unknown";
}

std::string_view ToString(AdType type) {
    switch (type) {
        case AdType::RewardedVideo:
            return "rewarded video";
        case AdType::Interstitial:
            return "interstitial";
        case AdType::Banner:
            return "banner";
    }
    return "unknown";
}

// A linear search that returns the first match. A field that is present but empty gives an empty
// string, not none.
std::optional<std::string> AnalyticsEvent::Field(std::string_view name) const {
    for (const auto& [key, value] : fields) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

void Analytics::Initialize() {
    if (_initialized) {
        return;
    }
    // Set before Start, so a failed start is not tried again, and an event sent from within Start
    // reaches the listeners but not Record.
    _initialized = true;
    _started = Start();
}

void Analytics::DesignEvent(std::string_view eventId) {
    Send({"design", {{"id", std::string(eventId)}}});
}

void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view name) {
    Send({"progression", {{"status", std::string(ToString(status))}, {"name", std::string(name)}}});
}

void Analytics::AdEvent(AdAction action, AdType type, std::string_view network,
                        std::string_view placement, std::optional<std::string_view> error) {
    AnalyticsEvent event{"ad",
                         {{"action", std::string(ToString(action))},
                          {"type", std::string(ToString(type))},
                          {"network", std::string(network)},
                          {"placement", std::string(placement)}}};
    // Without an error the field is left out, while an empty error text still adds an empty field.
    if (error) {
        event.fields.emplace_back("error", std::string(*error));
    }
    Send(std::move(event));
}

void Analytics::Send(AnalyticsEvent event) {
    if (!_initialized) {
        Log::Warning("Analytics: a " + event.kind + " event was sent before Initialize; dropped");
        return;
    }
    OnEvent.Raise(event);
    // Listeners have heard the event by now even when the backend could not start.
    if (_started) {
        Record(event);
    }
}

}  // namespace tuvelo
