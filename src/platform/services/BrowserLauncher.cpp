/*
 * Checks an address, starts `xdg-open` on it and leaves a detached thread to collect the child's
 * exit. An empty result means the process was started, not that a page opened, as its exit status
 * is not looked at.
 */
#include "platform/services/BrowserLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace tuvelo {

std::string OpenInBrowser(const std::string& address) {
    if (!address.starts_with("https://") && !address.starts_with("http://"))
        return "not a web address: " + address;
    if (address.find_first_of("\r\n") != std::string::npos)
        return "the address holds a line break";
    std::string program = "xdg-open";
    std::string argument = address;
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value here; errno need not be set.
    const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0)
        return "cannot start xdg-open: " + std::string(std::strerror(failed));
    // The browser may stay up long after; only the launcher's exit is waited for, elsewhere.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait; without the retry the ended child would stay a zombie.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
}

}  // namespace tuvelo
