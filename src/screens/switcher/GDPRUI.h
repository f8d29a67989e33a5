#pragma once

#include "platform/Component.h"
#include "platform/Statics.h"

namespace tuvelo {

class SettingsStore;

/// The consent panel, over every screen: it asks on the first start of a data folder, before
/// any ad is chosen with the player's data. The answer lives in the settings store under
/// "gdpr accepted": 1 after accepting, -1 after rejecting, absent before any answer; each
/// answer reaches the ad network at once. An answered panel hides itself when it is activated.
class GDPRUI : public Component {
public:
    static constexpr const char* GDRP_ACCEPTED = "gdpr accepted";

    /// Where the answer is kept; set by the scene assembly.
    SettingsStore* settings = nullptr;

    /// Only ever cleared.
    static bool PlayerAccepted() { return playerAccepted; }

    void Accept();
    void Reject();
    /// Forgets the answer, so the panel asks again.
    static void Reset(SettingsStore& store);
    /// Yes only after the player accepted: no answer yet counts as no.
    static bool IsPlayerAccepted(const SettingsStore& store);

protected:
    void OnEnable() override;

private:
    void Answer(int value);

    static inline bool playerAccepted = false;
    static inline StaticReset _reset{[] { playerAccepted = false; }};
};

}  // namespace tuvelo
