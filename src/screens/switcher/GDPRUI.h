#pragma once

#include "platform/Component.h"
#include "platform/Statics.h"

namespace tuvelo {

class SettingsStore;

/// The consent panel. The answer lives in the settings store under "gdpr accepted": 1 after
/// accepting, -1 after rejecting, absent before any answer. An answered panel hides itself
/// when it is activated.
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
    /// Yes unless the player rejected: an absent answer counts as accepted.
    static bool IsPlayerAccepted(const SettingsStore& store);

protected:
    void OnEnable() override;

private:
    void Answer(int value);

    static inline bool playerAccepted = false;
    static inline StaticReset _reset{[] { playerAccepted = false; }};
};

}  // namespace tuvelo
