/*
 * Turns the program's arguments into filled options or one line of error text. A single table of
 * flags is registered on a CLI11 app: switches and plain texts are written straight into the
 * options, while numbers, choices and sizes arrive as raw text. After the parse the raw texts are
 * checked and converted, then the combinations are checked, and the first problem found becomes
 * the error. The table holds references to the options and the raw values, so both must outlive
 * the parse. The help text is rendered from the same table.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/services/HttpAdNetworkClient.h"

namespace tuvelo {
namespace {

/// What a script file may say, printed under the flags by `--help`.
constexpr const char* kScriptForms =
    R"(Script steps (--script FILE, one JSON object per line; points are of the 540x960
canvas, x to the right and y down from the top-left corner; times are seconds of the
game's clock, which runs on while the game is paused):
  {"wait": 1.5}                          let 1.5 seconds pass
  {"at": 12.0}                           wait until the clock reads 12.0
  {"until": "PLAY", "timeout": 30}       wait until the state is PLAY (any state name);
                                         the run fails after the timeout (default 30)
  {"until": {"widget": "Alert/Seconds", "text": "08"}}
                                         wait until a widget is as the check says
  {"until": {"hint": true}, "timeout": 10}
                                         wait until the hint blinks tiles (false: until
                                         it has gone)
  {"tap": [270, 480]}                    tap that point (add "seconds": 0.2 to hold it)
  {"tap": {"tile": "c"}}                 tap the first free tile "c" of the field
  {"tap": {"tile": "c", "holder": "player holder"}}
                                         tap the tile "c" standing in that holder
  {"tap": {"widget": "Submit"}}          tap the middle of the active widget of that
                                         layout name (content/screens, any case; a path
                                         such as "Pause Screen/Restart" picks one)
  {"key": "escape"}                      press and release a key (names as content writes
                                         them: Escape, S, F9, Alpha1, ...; any case)
  {"drag": [[x1, y1], [x2, y2]], "seconds": 0.5}
                                         a finger from one point to the other
  {"expect": {"state": "WIN"}}           checks: the state,
  {"expect": {"note": "coins", "value": "190"}}     a note of the main notepad,
  {"expect": {"holder": "player holder", "tiles": "s.u.n"}}   a holder's tiles,
  {"expect": {"hint": "c.o.g"}}          the tiles the hint blinks ("" for none),
  {"expect": {"widget": "Submit", "interactable": true}}
                                         a widget's "interactable", "active" or "text"
A first line of starting values, {"seed": 5, "settings": {"gdpr accepted": 1}, "save":
{"Money": 150}} (as --record writes it), seeds the run and writes those settings and
saved fields before the game starts.
A failed check or a step that cannot be done ends the run with exit status 3 and one
line naming the script line; at the end of the script the game exits 0.
)";

// Accepts the text only when all of it is a number that fits T and is at least min. With min 1,
// "12" gives 12, while "", "0", "+5", " 5" and a value too large for T give nothing.
template <typename T>
std::optional<T> ParseNumber(const std::string& text, T min) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops without an error at the first character it cannot use: "12x" yields 12 with
    // ptr on the x. Comparing ptr with end is what refuses such leftovers.
    if (ec != std::errc() || ptr != end || value < min)
        return std::nullopt;
    return value;
}

/// Help lines of at most 80 columns, each flag with the names of its values.
class HelpFormatter final : public CLI::Formatter {
public:
    static constexpr std::size_t kNameColumns = 24;
    static constexpr std::size_t kLineColumns = 80;

    // The base class must lay out its flag column with the same width that the wrapping below
    // subtracts, or the lines would no longer end within 80 columns.
    HelpFormatter() { column_width(kNameColumns); }

    // Replaces CLI11's own notes after a flag with its type name alone, so `--frames` is followed
    // by just N. An empty type name adds nothing.
    std::string make_option_opts(const CLI::Option* option) const override {
        const std::string values = option->get_type_name();
        return values.empty() ? "" : " " + values;
    }

    // Wraps the description at whitespace into lines of at most 80 - 24 = 56 characters. Runs of
    // spaces collapse to one, and a word longer than 56 gets a line of its own, uncut.
    std::string make_option_desc(const CLI::Option* option) const override {
        const std::size_t width = kLineColumns - kNameColumns;
        std::string wrapped, line;
        std::istringstream words(option->get_description());
        for (std::string word; words >> word;) {
            // The 1 is the space before the word: a line of 50 still takes a word of 5 (56 in
            // all), but a word of 6 starts a new line. The test for an empty line keeps an
            // overlong first word from leaving a blank line above it.
            if (!line.empty() && line.size() + 1 + word.size() > width) {
                wrapped += line + "\n";
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        // The last line has not been stored when the words run out, so it is joined here, without
        // a newline of its own.
        return wrapped + line;
    }
};

/// The texts of the flags that take values, before they are checked.
struct RawValues {
    // An empty text counts as a flag that was not given, and the checks pass over it.
    std::string matches, frames, seed, ads, pace, size;
    // The seconds first, then the file name; empty when the flag is absent.
    std::vector<std::string> screenshot;
};

/// The one table of flags: parsing and `--help` both come from it.
void DescribeFlags(CLI::App& app, CommandLine& o, RawValues& raw) {
    app.formatter(std::make_shared<HelpFormatter>());
    app.set_help_flag();  // ours below, so that parsing never throws for it
    app.add_flag("--headless", o.headless, "run without a window (for tests and servers)");
    // Bound to text rather than to the number, so the range and the wording of the error come from
    // CheckValues instead of CLI11.
    app.add_option("--frames", raw.frames, "with --headless: run N frames of 1/60 s, then exit")
        ->type_name("N");
    app.add_flag("--autoplay", o.autoplay,
                 "a scripted player plays (tutorial, then matches), tapping like a person; one "
                 "line per match on standard output");
    app.add_option("--matches", raw.matches, "with --autoplay: play N matches in a row (default 1)")
        ->type_name("N");
    app.add_option("--pace", raw.pace,
                   "with --autoplay: novice (5 to 9 s to see a word, 0.7 s a tap), steady (1 to "
                   "3 s, 0.35 s; the default) or expert (0.4 to 1.2 s, 0.2 s)")
        ->type_name("PACE");
    app.add_option("--seed", raw.seed, "seed the random generator, so a run repeats exactly")
        ->type_name("N");
    app.add_option("--data-dir", o.dataDir,
                   "keep progress in DIR (default: $XDG_DATA_HOME/tuvelo, else "
                   "~/.local/share/tuvelo)")
        ->type_name("DIR");
    app.add_option("--content", o.content,
                   "read the content from DIR instead of the built-in folder (also "
                   "TUVELO_CONTENT_DIR)")
        ->type_name("DIR");
    app.add_option("--script", o.script,
                   "play the input steps of FILE (forms below), then exit: 0 when every step "
                   "was done, 3 when one failed")
        ->type_name("FILE");
    app.add_option("--record", o.record,
                   "write the input of the run (the mouse, touches and keys in the window, the "
                   "autoplayer's taps headless) to FILE as a script that replays it; in the "
                   "window F9 also saves what was recorded so far")
        ->type_name("FILE");
    // The option fills a vector, which by default would also swallow the plain arguments after its
    // value. Turning extra arguments off makes each `--set` take exactly one, so several settings
    // need the flag repeated.
    app.add_option("--set", o.sets,
                   "with --dev, before the game starts: a note of the main notepad "
                   "(coins=500), a field of the saved game (save.Money=150) or a settings key "
                   "(setting.\"tutorial completed\"=yes); repeatable")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
    app.add_option("--ads", raw.ads,
                   "where ads come from: the ad server at URL (tuvelo-adserver listens on "
                   "http://127.0.0.1:8765), or an ad network in memory: none (nothing loads), "
                   "fill (every ad loads and shows) or fail (every show fails)")
        ->type_name("URL|MODE");
    app.add_option("--size", raw.size,
                   "in the window: open it WIDTHxHEIGHT points large (default 540x960; 240 to "
                   "4096 each), for example 360x640 for a small phone")
        ->type_name("WxH");
    app.add_option("--screenshot-after", raw.screenshot,
                   "in the window: save a PNG of it after SECONDS (0 to 86400), then exit")
        ->type_name("SECONDS FILE")
        ->expected(2);
    app.add_option("--trace", o.trace,
                   "write every event of the run (states, screens, the field, the opponent, "
                   "tiles, widgets, bus messages, notes, sounds, vibrations, saves, errors, "
                   "analytics) to FILE as JSON lines")
        ->type_name("FILE");
    app.add_flag("--dev", o.dev, "write the development log lines too");
    app.add_flag("--version", o.version, "print the version and exit");
    app.add_flag("-h,--help", o.help, "print this help and exit");
    app.footer(kScriptForms);
}

/// The values of the flags that take numbers or choices; the first problem, or "".
std::string CheckValues(const RawValues& raw, CommandLine& o) {
    // Each block converts one raw text into its field and leaves the field's default alone when
    // the text is empty. A bad value returns at once, so later fields stay unconverted.
    if (!raw.matches.empty()) {
        const auto n = ParseNumber<int>(raw.matches, 1);
        if (!n)
            return "--matches: '" + raw.matches + "' is not a number of matches";
        o.matches = *n;
    }
    if (!raw.frames.empty()) {
        // Zero frames are accepted, unlike zero matches. A failed parse leaves the optional empty,
        // which the next test reports.
        o.frames = ParseNumber<int>(raw.frames, 0);
        if (!o.frames)
            return "--frames: '" + raw.frames + "' is not a number of frames";
    }
    if (!raw.seed.empty()) {
        // The whole unsigned 64-bit range is allowed. A minus sign is refused by from_chars
        // itself, since the type is unsigned.
        o.seed = ParseNumber<std::uint64_t>(raw.seed, 0);
        if (!o.seed)
            return "--seed: '" + raw.seed + "' is not a whole number";
    }
    if (raw.screenshot.size() == 2) {
        const std::string& text = raw.screenshot[0];
        char* end = nullptr;
        // strtof reports through end: it stays at the start when nothing was read, and points at
        // the "s" of "3s". It also reads "nan" and "inf", which the finite test refuses. Both 0
        // and 86400 are accepted.
        const float s = std::strtof(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0' || !std::isfinite(s) || s < 0 ||
            s > kMaxScreenshotSeconds) {
            return "--screenshot-after: '" + text + "' is not a number of seconds from 0 to 86400";
        }
        o.screenshotAfter = CommandLine::Screenshot{s, raw.screenshot[1]};
    }
    if (!raw.size.empty()) {
        // Splits at the first lower-case x: "360x640" has it at 3, giving "360" and "640". Without
        // an x both sides stay empty, and in "360x640x2" the second part, "640x2", fails to parse.
        const std::size_t x = raw.size.find('x');
        const auto w =
            x == std::string::npos ? std::nullopt : ParseNumber<int>(raw.size.substr(0, x), 240);
        const auto h =
            x == std::string::npos ? std::nullopt : ParseNumber<int>(raw.size.substr(x + 1), 240);
        // ParseNumber has already applied the lower bound of 240; the upper one is tested here,
        // after making sure that both values exist.
        if (!w || !h || *w > kMaxWindowSide || *h > kMaxWindowSide)
            return "--size: '" + raw.size + "' is not WIDTHxHEIGHT from 240 to 4096, e.g. 360x640";
        o.windowSize = CommandLine::Size{*w, *h};
    }
    if (!raw.pace.empty()) {
        // The comparison is exact, so "Expert" is refused.
        if (raw.pace != "novice" && raw.pace != "steady" && raw.pace != "expert")
            return "--pace: '" + raw.pace + "' is not one of novice, steady, expert";
        o.pace = raw.pace;
    }
    if (!raw.ads.empty()) {
        const bool mode = raw.ads == "none" || raw.ads == "fill" || raw.ads == "fail";
        // Text that is neither a mode nor contains "://" is caught here, so a mistyped mode such
        // as "fil" gets the list of choices rather than a complaint about an address.
        if (!mode && raw.ads.find("://") == std::string::npos)
            return "--ads: '" + raw.ads +
                   "' is not one of none, fill, fail, nor an ad server's "
                   "address (http://HOST:PORT)";
        // The address check runs for the three modes too, but its answer counts only when the text
        // is not a mode.
        if (const std::string why = HttpAdNetworkClient::CheckServerUrl(raw.ads);
            !mode && !why.empty()) {
            return "--ads: '" + raw.ads + "': " + why;
        }
        o.ads = raw.ads;
    }
    return "";
}

/// Flags that make sense only together; the first conflict, or "".
std::string CheckCombinations(const RawValues& raw, const CommandLine& o) {
    // This looks at the raw text because the converted field is 1 by default and cannot tell
    // whether the flag was given. The same holds for the pace, which defaults to "steady".
    if (!raw.matches.empty() && !o.autoplay)
        return "--matches counts the matches of --autoplay; add --autoplay";
    if (!raw.pace.empty() && !o.autoplay)
        return "--pace sets the pace of --autoplay; add --autoplay";
    // The window size and the screenshot are read from the converted options, so CheckValues must
    // have run before this.
    if (o.windowSize && o.headless)
        return "--size sets the size of the window; it cannot be used with --headless";
    if (o.screenshotAfter && o.headless)
        return "--screenshot-after takes a picture of the window; it cannot be used with "
               "--headless";
    if (o.script && o.autoplay)
        return "--script and --autoplay both play the game; choose one";
    if (!o.sets.empty() && !o.dev)
        return "--set changes stored progress and is for development: add --dev";
    return "";
}

}  // namespace

std::string CommandLine::Usage() {
    CLI::App app("Tuvelo, a word game: tap picture tiles into your holder to spell words.",
                 "tuvelo");
    // These options and raw values only give the table something to bind to; nothing is parsed,
    // and they are dropped once the help text is made.
    CommandLine options;
    RawValues raw;
    DescribeFlags(app, options, raw);
    return app.help();
}

// The arguments must come without the program's name, which CLI11 would treat as one more
// argument. Failures are returned in the error field; the options may then be partly filled.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CLI::App app("Tuvelo", "tuvelo");
    RawValues raw;
    // The flags are bound to the options inside the result itself, so parsing fills them in place.
    DescribeFlags(app, result.options, raw);
    // CLI11 consumes this vector from its back: `--frames 60` has to be handed over as "60",
    // "--frames". Working on a copy leaves the caller's arguments as they were.
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // as CLI11 takes them
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Unknown flags and missing values end up here.
        result.error = std::string(e.what()) + " (see --help)";
        return result;
    }
    // Help and version skip the checks below, so `--help --frames abc` still succeeds. An unknown
    // flag beside them has already failed in the parse.
    if (result.options.help || result.options.version)
        return result;
    result.error = CheckValues(raw, result.options);
    // The combinations are looked at only when every value was good, so the first error is kept
    // and not overwritten.
    if (result.error.empty())
        result.error = CheckCombinations(raw, result.options);
    return result;
}

}  // namespace tuvelo
