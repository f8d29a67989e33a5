#pragma once

namespace tuvelo {

class SettingsStore;

namespace test {

/// What a player who has launched the game before has answered and seen: the tutorial done, the
/// privacy question answered (accepted) and every screen's first-visit tour seen (the main
/// menu's, the skin shop's, the gallery's and the chest room's). The end-to-end tests start
/// from it unless they test a first launch.
void SetReturningPlayer(SettingsStore& settings);

}  // namespace test
}  // namespace tuvelo
