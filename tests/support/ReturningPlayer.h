#pragma once

namespace tuvelo {

class SettingsStore;

namespace test {

/// What a player who has launched the game before has answered and seen: the tutorial done, the
/// privacy question answered (accepted) and the main menu's and the skin shop's tours seen. The
/// end-to-end tests start from it unless they test a first launch.
void SetReturningPlayer(SettingsStore& settings);

}  // namespace test
}  // namespace tuvelo
