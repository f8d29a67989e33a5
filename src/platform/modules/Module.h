#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace tuvelo {

/// The parts of the game that need the window, sound, picture, font and web libraries are built
/// as shared modules of their own (tuvelo-window.so, tuvelo-net.so) and loaded when a window or
/// the network is first asked for, so a headless run loads none of those libraries: linking
/// them into the program, even lazily bound, would load them all at every start.
///
/// A module answers a table of functions from one exported function. Every table starts with
/// this stamp, so a module of another build of the game is refused rather than called.
struct ModuleStamp {
    /// Raised whenever a table changes.
    static constexpr std::uint32_t kAbi = 1;
    std::uint32_t abi = kAbi;
    std::uint32_t size = 0;  // sizeof the whole table
};

/// Where the module `fileName` is looked for, in this order: beside the running program (a
/// build tree), then in the install's own lib folder (`moduleDir`, relative to the program's
/// folder). Only these places: the path never comes from the command line or the environment.
std::filesystem::path FindModule(std::string_view fileName, const std::filesystem::path& executable,
                                 const std::filesystem::path& moduleDir);

/// Opens the module `fileName` (once; it stays loaded) and answers what its function `entry`
/// returns, checked against `stamp` of the table the caller expects; or why it cannot be had,
/// naming the file ("/usr/lib/tuvelo/tuvelo-net.so: libcurl.so.4: cannot open shared object").
Result<const void*> LoadModuleTable(std::string_view fileName, const char* entry,
                                    ModuleStamp expected);

/// What a module's exported function is: it answers the module's table.
using ModuleEntry = const void* (*)();

/// The table of type `Table` from module `fileName`, or from `builtIn` when the program links
/// the module's code itself (the tests do; the game links none).
template <typename Table>
Result<const Table*> LoadModule(std::string_view fileName, const char* entry, ModuleEntry builtIn) {
    if (builtIn != nullptr) {
        return static_cast<const Table*>(builtIn());
    }
    Result<const void*> table =
        LoadModuleTable(fileName, entry, ModuleStamp{ModuleStamp::kAbi, sizeof(Table)});
    if (!table) {
        return Failure{table.Error()};
    }
    return static_cast<const Table*>(*table);
}

}  // namespace tuvelo
