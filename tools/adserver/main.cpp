// tuvelo-adserver: the game's house-ad server on this machine, for playing and testing with
// ads. The game's network client reaches it with `tuvelo --ads http://127.0.0.1:8765`.

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "AdServer.h"

using tuvelo::adserver::AdServer;
using tuvelo::adserver::Options;

namespace {

/// The installed creatives (share/tuvelo-adserver/creatives beside bin/), else the source tree's.
std::filesystem::path DefaultCreatives() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = exe.parent_path().parent_path() / "share/tuvelo-adserver/creatives";
        if (std::filesystem::exists(installed / "creatives.json", ec))
            return installed;
    }
    return TUVELO_ADSERVER_CREATIVES;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.creatives = DefaultCreatives();
    CLI::App app{"Serves the game's house ads over HTTP on a loopback address."};
    app.add_option("--port", options.port, "port to listen on; 0 takes a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--fill", options.fill, "share of ad requests answered with an ad")
        ->check(CLI::Range(0.0, 1.0))
        ->capture_default_str();
    app.add_option("--latency", options.latencyMs, "milliseconds before each answer")
        ->check(CLI::Range(0, 60000))
        ->capture_default_str();
    app.add_option("--fail-show", options.failShow, "share of shows that fail")
        ->check(CLI::Range(0.0, 1.0))
        ->capture_default_str();
    app.add_option("--seed", options.seed, "seed of the fill and show-failure draws")
        ->capture_default_str();
    app.add_option("--log", options.logFile,
                   "append one JSON line per request (with its consent flag) to this file");
    app.add_option("--creatives", options.creatives, "folder of creatives.json and its pictures")
        ->capture_default_str();
    app.add_option("--host", options.host, "address to listen on")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    // Stopped by SIGINT or SIGTERM, through a thread that waits for them, since the server
    // cannot be stopped from inside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    AdServer server(options);
    if (const std::string error = server.Load(); !error.empty()) {
        std::fprintf(stderr, "tuvelo-adserver: %s\n", error.c_str());
        return 1;
    }
    std::string error;
    const auto port = server.Bind(error);
    if (!port) {
        std::fprintf(stderr, "tuvelo-adserver: %s\n", error.c_str());
        return 1;
    }
    std::printf("tuvelo-adserver: listening on http://%s:%d\n", options.host.c_str(), *port);
    std::fflush(stdout);
    std::thread stopper([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    server.Listen();
    const auto counts = server.GetCounts();
    std::printf("tuvelo-adserver: %d requests, %d filled, %d impressions, %d failed shows\n",
                counts.requests, counts.fills, counts.impressions, counts.failedShows);
    // The stopper still waits when the server ended for another reason.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}
