#pragma once

#include <string>

namespace tuvelo {

/// Opens an http:// or https:// address in the desktop's browser through `xdg-open`, started
/// with an argument vector (no shell sees the address) and reaped off the main thread, so the
/// frame never waits for it. "" when it started; else why not. Any other address is refused,
/// so content cannot make it run a local file or another scheme's handler.
std::string OpenInBrowser(const std::string& address);

}  // namespace tuvelo
