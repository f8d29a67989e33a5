#pragma once

#include <functional>

namespace tuvelo {

/// Process-wide state (single instances, registries, static events) registers how to return
/// to its start, so that each test and each new scene begins from a clean slate.
class Statics {
public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

/// Registers a reset at static-initialisation time: `static StaticReset r{[] { ... }};`
struct StaticReset {
    explicit StaticReset(std::function<void()> reset) { Statics::Register(std::move(reset)); }
};

}  // namespace tuvelo
