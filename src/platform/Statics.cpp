/*
 * Keeps one process-wide list of reset callbacks and runs them in registration order; they stay
 * listed, so the reset can be repeated.
 */
#include "platform/Statics.h"

#include <vector>

namespace tuvelo {
namespace {
// Built on first use, so static initialisers in other files can register before this file's own
// statics exist.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void Statics::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void Statics::ResetAll() {
    for (auto& reset : Resets())
        reset();
}

}  // namespace tuvelo
