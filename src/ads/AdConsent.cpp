/*
 * Keeps the consent answer as one stored number, a missing key reading as 0; the store is changed
 * before OnChanged is raised, so listeners find it current.
 */
#include "ads/AdConsent.h"

#include "platform/settings/SettingsStore.h"

namespace tuvelo {

bool AdConsent::IsGiven(const SettingsStore& store) {
    return store.GetInt(Key, 0) == 1;
}

bool AdConsent::IsAnswered(const SettingsStore& store) {
    return store.GetInt(Key, 0) != 0;
}

void AdConsent::Answer(SettingsStore& store, bool accepted) {
    store.SetInt(Key, accepted ? 1 : -1);
    OnChanged.Raise(accepted);
}

void AdConsent::Forget(SettingsStore& store) {
    store.DeleteKey(Key);
    OnChanged.Raise(false);
}

}  // namespace tuvelo
