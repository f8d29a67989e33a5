#pragma once

#include "platform/Event.h"
#include "platform/Statics.h"

namespace tuvelo {

class SettingsStore;

/// The player's answer to the consent question, kept in the settings store under
/// "gdpr accepted": 1 accepted, -1 rejected, absent before an answer. Only an accepted answer
/// allows personalised advertising: no answer yet counts as no.
struct AdConsent {
    static constexpr const char* Key = "gdpr accepted";

    /// Raised with whether personalised ads are allowed now, whenever the answer changes
    /// (given, or forgotten so the question is asked again).
    static inline Event<bool> OnChanged;

    static bool IsGiven(const SettingsStore& store);
    /// Whether the player has answered at all.
    static bool IsAnswered(const SettingsStore& store);
    /// Stores the answer and tells the listeners.
    static void Answer(SettingsStore& store, bool accepted);
    /// Forgets the answer and tells the listeners.
    static void Forget(SettingsStore& store);

private:
    static inline StaticReset _reset{[] { OnChanged.Clear(); }};
};

}  // namespace tuvelo
