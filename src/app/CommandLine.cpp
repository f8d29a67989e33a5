#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "platform/services/HttpAdNetworkClient.h"

namespace tuvelo {
namespace {

template <typename T>
std::optional<T> ParseNumber(const std::string& text, T min) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min)
        return std::nullopt;
    return value;
}

}  // namespace

std::string CommandLine::Usage() {
    return "usage: tuvelo [options]\n"
           "  --headless         run without a window (for tests and servers)\n"
           "  --frames N         with --headless: run N frames of 1/60 s, then exit\n"
           "  --autoplay         a scripted player plays (tutorial, then matches), tapping\n"
           "                     like a person; one line per match on standard output\n"
           "  --matches N        with --autoplay: play N matches in a row (default 1)\n"
           "  --seed N           seed the random generator, so a run repeats exactly\n"
           "  --data-dir DIR     keep progress in DIR (default: $XDG_DATA_HOME/tuvelo,\n"
           "                     else ~/.local/share/tuvelo)\n"
           "  --screenshot-after SECONDS FILE\n"
           "                     save a PNG of the window after SECONDS, then exit\n"
           "  --trace FILE       write every event of the run (states, bus messages, notes,\n"
           "                     sounds, vibrations, analytics) to FILE as JSON lines\n"
           "  --ads URL          take ads from the ad server at URL (for example\n"
           "                     http://127.0.0.1:8765, where tuvelo-adserver listens)\n"
           "  --dev              write the development log lines too\n"
           "  --version          print the version and exit\n"
           "  --help             print this help and exit\n";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLine& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                result.error = a + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--matches") {
            auto v = value("a number of matches");
            if (!v)
                return result;
            const auto n = ParseNumber<int>(*v, 1);
            if (!n)
                result.error = "--matches: '" + *v + "' is not a number of matches";
            o.matches = n.value_or(1);
        } else if (a == "--frames") {
            auto v = value("a number of frames");
            if (!v)
                return result;
            o.frames = ParseNumber<int>(*v, 0);
            if (!o.frames)
                result.error = "--frames: '" + *v + "' is not a number of frames";
        } else if (a == "--seed") {
            auto v = value("a number");
            if (!v)
                return result;
            o.seed = ParseNumber<std::uint64_t>(*v, 0);
            if (!o.seed)
                result.error = "--seed: '" + *v + "' is not a whole number";
        } else if (a == "--screenshot-after") {
            auto seconds = value("a number of seconds and a file");
            if (!seconds)
                return result;
            auto file = value("a file after the seconds");
            if (!file)
                return result;
            char* end = nullptr;
            const float s = std::strtof(seconds->c_str(), &end);
            if (end == seconds->c_str() || *end != '\0' || !(s >= 0)) {
                result.error = "--screenshot-after: '" + *seconds + "' is not a number of seconds";
            }
            o.screenshotAfter = CommandLine::Screenshot{s, *file};
        } else if (a == "--trace") {
            auto v = value("a file");
            if (!v)
                return result;
            o.trace = *v;
        } else if (a == "--ads") {
            auto v = value("the ad server's address");
            if (!v)
                return result;
            if (const std::string why = HttpAdNetworkClient::CheckServerUrl(*v); !why.empty())
                result.error = "--ads: '" + *v + "': " + why;
            o.ads = *v;
        } else if (a == "--data-dir") {
            auto v = value("a folder");
            if (!v)
                return result;
            o.dataDir = *v;
        } else {
            result.error = "unknown option '" + a + "' (see --help)";
        }
        if (!result.error.empty())
            return result;
    }
    return result;
}

}  // namespace tuvelo
