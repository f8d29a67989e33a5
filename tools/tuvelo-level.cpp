// tuvelo-level: checks level files of the level store and round-trips them through it.
//   tuvelo-level check FILE           reads and checks FILE, prints what it holds
//   tuvelo-level roundtrip IN OUT     loads every level of IN into a scene through the level
//                                     store, saves each back from the scene into OUT, and
//                                     says whether every level came back equal
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "levels/store/LevelFile.h"
#include "levels/store/LevelRoundTrip.h"
#include "platform/Log.h"

namespace {

constexpr int kRefused = 1;

int Check(const std::string& path) {
    const tuvelo::Result<tuvelo::LevelFile> load = tuvelo::ReadLevelFile(path);
    if (!load) {
        std::cerr << "tuvelo-level: " << load.Error() << "\n";
        return kRefused;
    }
    int components = 0;
    for (const tuvelo::LevelDetails& level : load->levels.Items())
        components += level.Count();
    std::cout << path << ": " << load->levels.Count() << " levels (" << components
              << " components), " << load->specialLevels.Count() << " special levels, "
              << load->links.Items().size() << " links\n";
    return 0;
}

int RoundTrip(const std::string& in, const std::string& out) {
    const tuvelo::Result<tuvelo::LevelFile> load = tuvelo::ReadLevelFile(in);
    if (!load) {
        std::cerr << "tuvelo-level: " << load.Error() << "\n";
        return kRefused;
    }
    const tuvelo::LevelRoundTripResult result = tuvelo::RoundTripLevels(*load);
    if (const tuvelo::Status written = tuvelo::WriteLevelFile(out, result.file); !written) {
        std::cerr << "tuvelo-level: " << written.Error() << "\n";
        return kRefused;
    }
    if (!result.difference.empty()) {
        std::cerr << "tuvelo-level: " << in << ": " << result.difference << "\n";
        return kRefused;
    }
    std::cout << in << ": every level came back equal; written to " << out << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks level files of the level store and round-trips them through it."};
    app.require_subcommand(1);
    std::string file, in, out;
    CLI::App* check = app.add_subcommand("check", "read and check a level file");
    check->add_option("FILE", file, "the level file")->required();
    CLI::App* roundtrip =
        app.add_subcommand("roundtrip", "load every level into a scene and save it back");
    roundtrip->add_option("IN", in, "the level file to read")->required();
    roundtrip->add_option("OUT", out, "where the saved levels are written")->required();
    CLI11_PARSE(app, argc, argv);
    // The store's editor lines ("Level 1 Loaded!") are not for this tool's output.
    tuvelo::Log::SetSink([](tuvelo::LogLevel level, const std::string& line) {
        if (level != tuvelo::LogLevel::Info)
            std::cerr << line << "\n";
    });
    return check->parsed() ? Check(file) : RoundTrip(in, out);
}
