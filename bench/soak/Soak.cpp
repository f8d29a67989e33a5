// Memory over a long session: autoplays matches one after another in one process and prints
// the resident memory after each. Target: from match 20 on, less than 2 MiB growth in all.
// Not part of ./test: bench/soak/run builds Release and runs it (300 matches by default).
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameScene.h"
#include "app/GameServices.h"
#include "app/HeadlessRun.h"
#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Statics.h"

namespace {

/// Resident memory in KiB, from /proc/self/statm.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tuvelo;
    const int matches = argc > 1 ? std::atoi(argv[1]) : 300;
    if (matches < 1) {
        std::fprintf(stderr, "usage: tuvelo_soak [MATCHES]\n");
        return 2;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tuvelo-soak-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Random::Seed(1);
    GameServices services = CreateDesktopServices(folder, true);
    services.settings->SetString("tutorial completed", "yes");
    auto game = Game::Create(std::move(services));
    if (!game)
        return 1;
    long atTwenty = 0, last = 0;
    int match = 0;
    std::printf("match resident_kib heap_kib objects\n");
    // One run, as `tuvelo --autoplay --matches N` plays: each match line comes at its end.
    const bool ended = RunAutoplay(*game, matches, [&](const std::string&) {
        last = ResidentKiB();
        ++match;
        std::printf("%d %ld %zu %zu\n", match, last, mallinfo2().uordblks / 1024,
                    game->GetScene().ObjectCount());
        std::fflush(stdout);
        if (match == 20)
            atTwenty = last;
    });
    if (!ended)
        std::fprintf(stderr, "match %d did not end\n", match + 1);
    // SOAK_KEEP: leave without freeing, so a heap profiler lists everything still held.
    if (std::getenv("SOAK_KEEP"))
        std::_Exit(0);
    game.reset();
    std::filesystem::remove_all(folder);
    if (match < matches)
        return 1;
    if (atTwenty > 0) {
        const double growth = static_cast<double>(last - atTwenty) / 1024.0;
        std::printf("growth from match 20 to %d: %.2f MiB (target under 2)\n", match, growth);
        return growth < 2.0 ? 0 : 1;
    }
    return 0;
}
