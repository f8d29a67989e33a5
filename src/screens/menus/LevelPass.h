#pragma once

namespace tuvelo {

class Notepad;

/// Counts the current level as passed without playing it out (a paid skip, a continue): the
/// note "level" + 1, unannounced as the end menu raises it, and the saved game's level + 1,
/// saved. The caller then loads the next field.
void PassLevel(Notepad& notepad);

}  // namespace tuvelo
