/*
 * Finds a shared module on disk, opens it and hands back its function table once the stamp at the
 * table's start matches what the caller expects. Each step that fails ends in a `Failure` whose
 * text starts with the module's name or path.
 */
#include "platform/modules/Module.h"

#include <dlfcn.h>

#include <mutex>

#include "platform/content/ContentDir.h"

namespace tuvelo {

std::filesystem::path FindModule(std::string_view fileName, const std::filesystem::path& executable,
                                 const std::filesystem::path& moduleDir) {
    const std::filesystem::path folder = executable.parent_path();
    // lexically_normal folds ".." without touching the disk: /usr/bin with ../lib/tuvelo becomes
    // /usr/lib/tuvelo.
    for (const std::filesystem::path& candidate :
         {folder / fileName, (folder / moduleDir / fileName).lexically_normal()}) {
        std::error_code error;
        // The error_code overload keeps a missing or unreadable path from throwing, so the search
        // moves on to the next candidate.
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return {};
}

Result<const void*> LoadModuleTable(std::string_view fileName, const char* entry,
                                    ModuleStamp expected) {
    const std::filesystem::path executable = RunningExecutable();
    if (executable.empty())
        return Failure{std::string(fileName) + ": the running program's path is unknown"};
    const std::filesystem::path path = FindModule(fileName, executable, TUVELO_MODULE_DIR);
    if (path.empty()) {
        return Failure{std::string(fileName) + " is neither beside " + executable.string() +
                       " nor in " +
                       (executable.parent_path() / TUVELO_MODULE_DIR).lexically_normal().string()};
    }
    // dlerror's text is the calling thread's, but a module may be first asked for on two
    // threads at once (the window's and a web request's).
    static std::mutex loading;
    const std::lock_guard<std::mutex> lock(loading);
    // RTLD_NOW makes an unresolved symbol fail here, with a message, instead of at a later call.
    // The handle stays open because the table and its functions live inside the module.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return Failure{path.string() + ": " + dlerror()};
    auto function = reinterpret_cast<ModuleEntry>(dlsym(handle, entry));
    if (function == nullptr)
        return Failure{path.string() + ": has no function " + entry};
    const void* table = function();
    // The table is read through its first member, so the stamp must stay first in every table
    // type.
    const auto* stamp = static_cast<const ModuleStamp*>(table);
    if (stamp == nullptr || stamp->abi != expected.abi || stamp->size != expected.size)
        return Failure{path.string() + ": made by another build of the game"};
    return table;
}

}  // namespace tuvelo
