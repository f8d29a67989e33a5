/*
 * Fills a settings store with the flags of a finished first launch; call it before anything reads
 * them, or that code sees a new player.
 */
#include "support/ReturningPlayer.h"

#include "platform/settings/SettingsStore.h"

namespace tuvelo::test {

void SetReturningPlayer(SettingsStore& settings) {
    settings.SetString("tutorial completed", "yes");
    settings.SetInt("gdpr accepted", 1);
    settings.SetString("guide seen main menu", "yes");
    settings.SetString("guide seen skin shop", "yes");
    settings.SetString("guide seen gallery", "yes");
    settings.SetString("guide seen chest room", "yes");
}

}  // namespace tuvelo::test
