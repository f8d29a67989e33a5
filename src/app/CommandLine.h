#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tuvelo {

/// What the player asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool dev = false;
    bool help = false;
    bool version = false;
    /// A scripted player plays through the touch path.
    bool autoplay = false;
    /// With autoplay: matches to play in a row.
    int matches = 1;
    /// With autoplay: "novice", "steady" or "expert".
    std::string pace = "steady";
    /// Frames to run headless; none runs until the game ends itself.
    std::optional<int> frames;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;
    /// Save one picture of the window after that many seconds, then exit.
    struct Screenshot {
        float seconds = 0;
        std::string file;
    };
    std::optional<Screenshot> screenshotAfter;
    /// The window's size in points; none keeps the default 540x960.
    struct Size {
        int width = 540, height = 960;
    };
    std::optional<Size> windowSize;
    /// Write every event of the run to this file as JSON lines.
    std::optional<std::string> trace;
    /// Play the input steps of this file (JSON lines), then exit.
    std::optional<std::string> script;
    /// Write the run's input to this file as a script.
    std::optional<std::string> record;
    /// "NOTE=VALUE", "save.FIELD=VALUE" or "setting.KEY=VALUE", as given (with --dev only).
    std::vector<std::string> sets;
    /// Read the content from this folder instead of the built-in one.
    std::optional<std::string> content;
    /// Where ads come from: an ad server's address, or "none", "fill" or "fail" for an ad
    /// network in memory.
    std::optional<std::string> ads;

    /// The flags with their help texts, as `--help` prints them.
    static std::string Usage();
};

struct CommandLineResult {
    CommandLine options;
    /// Empty when the arguments were understood.
    std::string error;
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

/// The largest side `--size` takes, in points.
inline constexpr int kMaxWindowSide = 4096;

/// The longest wait `--screenshot-after` takes: a day.
inline constexpr float kMaxScreenshotSeconds = 86400;

}  // namespace tuvelo
