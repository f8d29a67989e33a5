/*
 * Turns script text, one JSON object per line, into typed steps, and converts between canvas
 * points and screen pixels. ReadScript loads a file and hands its text to ParseScript, which gives
 * each filled line to ReadStart or ReadAction. These use small readers that check the type and
 * range of a JSON value and name the member at fault. A bad line throws LineError, which
 * ParseScript turns into the returned error, so the first problem ends the reading and no
 * half-read script comes back.
 */
#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/input/Input.h"

namespace tuvelo {
namespace {

using nlohmann::json;

/// A script is typed by hand or written by a recording of one session; far larger files are
/// refused unread.
constexpr std::uintmax_t kMaxScriptBytes = 64u << 20;
/// Seconds a wait, a hold or a timeout may ask for: a day.
constexpr float kMaxSeconds = 86400;

/// The first problem of a line, thrown inside this file only and turned into the message.
struct LineError {
    std::string what;
};

// Does not return, so a reader that gets past its checks holds a usable value, and a function with
// a result may end in a call of it.
[[noreturn]] void Fail(std::string what) {
    throw LineError{std::move(what)};
}

// Dumping the text as a JSON string adds the quotes and escapes a quote or line break within it,
// so a message stays on one line.
std::string Quoted(const std::string& text) {
    return json(text).dump();
}

// The range is tested in double before narrowing to float. Both ends are included: with the
// default minimum, 0 and 86400 pass while -0.1 and 86401 are refused.
float Seconds(const json& value, const std::string& what, float min = 0) {
    if (!value.is_number())
        Fail(what + ": expected a number of seconds, found " + value.dump());
    const double s = value.get<double>();
    if (!std::isfinite(s) || s < min || s > kMaxSeconds)
        Fail(what + ": expected seconds from 0 to 86400, found " + value.dump());
    return static_cast<float>(s);
}

// Checks the shape of the value, not its place: a point beyond 540x960 passes, because the canvas
// can be longer on one side.
CanvasPoint Point(const json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Fail(what + ": expected a point [x, y], found " + value.dump());
    const double x = value[0].get<double>(), y = value[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y))
        Fail(what + ": expected a point [x, y], found " + value.dump());
    return {static_cast<float>(x), static_cast<float>(y)};
}

std::string Text(const json& value, const std::string& what) {
    if (!value.is_string())
        Fail(what + ": expected a text, found " + value.dump());
    return value.get<std::string>();
}

bool Flag(const json& value, const std::string& what) {
    if (!value.is_boolean())
        Fail(what + ": expected true or false, found " + value.dump());
    return value.get<bool>();
}

AppState State(const json& value, const std::string& what) {
    const std::string name = Text(value, what);
    const std::optional<AppState> state = ParseAppState(name);
    if (!state)
        Fail(what + ": " + Quoted(name) + " is not a state (MAIN_MENU, PLAY, WIN, ...)");
    return *state;
}

/// Refuses members beyond the form's own.
void OnlyMembers(const json& line, std::initializer_list<std::string_view> allowed) {
    // Without this check a misspelt optional member, say "secnds", would be ignored silently and
    // the step would run with its default.
    for (const auto& [key, value] : line.items()) {
        bool known = false;
        for (std::string_view a : allowed)
            known = known || key == a;
        if (!known)
            Fail("unexpected member " + Quoted(key));
    }
}

// The caller must have found "tap" already: operator[] on a const json does not insert, and a
// missing key is undefined behaviour. The other readers index their members under the same rule.
ScriptAction ReadTap(const json& line) {
    OnlyMembers(line, {"tap", "seconds"});
    const json& tap = line["tap"];
    if (tap.is_array()) {
        ScriptSteps::TapPoint step{Point(tap, "tap"), std::nullopt};
        if (line.contains("seconds"))
            step.hold = Seconds(line["seconds"], "seconds");
        return step;
    }
    if (!tap.is_object())
        Fail("tap: expected a point [x, y], {\"tile\": ...} or {\"widget\": ...}, found " +
             tap.dump());
    // The member list above admits "seconds" for any kind of tap, so the tile and widget forms
    // have to refuse it here.
    if (line.contains("seconds"))
        Fail("seconds: only a tap at a point can be held");
    // The first name found picks the form and its member list refuses the rest: {"widget":
    // "Submit", "tile": "s"} fails on the unexpected "tile".
    if (tap.contains("widget")) {
        OnlyMembers(tap, {"widget"});
        return ScriptSteps::TapWidget{Text(tap["widget"], "tap/widget")};
    }
    if (!tap.contains("tile"))
        Fail("tap: expected {\"tile\": ...} or {\"widget\": ...}, found " + tap.dump());
    OnlyMembers(tap, {"tile", "holder"});
    ScriptSteps::TapTile step{Text(tap["tile"], "tap/tile"), ""};
    if (tap.contains("holder"))
        step.holder = Text(tap["holder"], "tap/holder");
    return step;
}

// Serves both `expect` and `until`. Properties the line leaves out stay empty, and the player
// compares just those that are set.
ScriptSteps::ExpectWidget ReadWidgetCheck(const json& e) {
    OnlyMembers(e, {"widget", "interactable", "active", "text"});
    ScriptSteps::ExpectWidget step{Text(e["widget"], "widget"), {}, {}, {}};
    if (e.contains("interactable"))
        step.interactable = Flag(e["interactable"], "interactable");
    if (e.contains("active"))
        step.active = Flag(e["active"], "active");
    if (e.contains("text"))
        step.text = Text(e["text"], "text");
    // With none of the three set the check would pass for whatever name is given, even one that no
    // widget has.
    if (!step.interactable && !step.active && !step.text)
        Fail("say what the widget should be: \"interactable\", \"active\" or \"text\"");
    return step;
}

ScriptAction ReadExpect(const json& line) {
    OnlyMembers(line, {"expect"});
    const json& e = line["expect"];
    if (!e.is_object())
        Fail(
            "expect: expected {\"state\": ...}, {\"note\": ...}, {\"holder\": ...}, "
            "{\"hint\": ...} or {\"widget\": ...}");
    // The forms are tried in turn and each closes its member list, so {"state": "WIN", "hint": ""}
    // is refused rather than half obeyed.
    if (e.contains("state")) {
        OnlyMembers(e, {"state"});
        return ScriptSteps::ExpectState{State(e["state"], "expect/state")};
    }
    if (e.contains("note")) {
        OnlyMembers(e, {"note", "value"});
        if (!e.contains("value"))
            Fail("expect: a note needs the \"value\" it should have");
        // Both 3 and "3" give the text "3". A fraction such as 3.5, or true, is no integer and
        // goes to Text, which refuses it.
        const json& value = e["value"];
        // A number is read as the text a note keeps of it.
        const std::string text = value.is_number_integer() ? value.dump() : Text(value, "value");
        return ScriptSteps::ExpectNote{Text(e["note"], "expect/note"), text};
    }
    if (e.contains("holder")) {
        OnlyMembers(e, {"holder", "tiles"});
        if (!e.contains("tiles"))
            Fail("expect: a holder needs the \"tiles\" it should hold (\"s.u.n\", \"\" for none)");
        return ScriptSteps::ExpectHolder{Text(e["holder"], "expect/holder"),
                                         Text(e["tiles"], "expect/tiles")};
    }
    if (e.contains("hint")) {
        OnlyMembers(e, {"hint"});
        return ScriptSteps::ExpectHint{Text(e["hint"], "expect/hint")};
    }
    if (e.contains("widget"))
        return ReadWidgetCheck(e);
    Fail(
        "expect: expected {\"state\": ...}, {\"note\": ...}, {\"holder\": ...}, "
        "{\"hint\": ...} or {\"widget\": ...}, found " +
        e.dump());
}

// The first keyword found chooses the form. Two keywords on one line don't run twice: {"wait": 1,
// "tap": [5, 5]} fails on the unexpected "tap", since a wait admits no other member.
ScriptAction ReadAction(const json& line) {
    if (line.contains("wait")) {
        OnlyMembers(line, {"wait"});
        return ScriptSteps::Wait{Seconds(line["wait"], "wait")};
    }
    if (line.contains("at")) {
        OnlyMembers(line, {"at"});
        // Checked here and not by Seconds, so the limits of 0 and a day don't apply. A negative
        // time is accepted and is already due when the player gets to it.
        if (!line["at"].is_number() || !std::isfinite(line["at"].get<double>()))
            Fail("at: expected a time in seconds, found " + line["at"].dump());
        return ScriptSteps::At{line["at"].get<float>()};
    }
    if (line.contains("until")) {
        OnlyMembers(line, {"until", "timeout"});
        ScriptSteps::Until step;
        // An object with "widget" or "hint" picks that condition. Anything else goes to State,
        // which accepts the text of a known state and refuses the rest.
        if (line["until"].is_object() && line["until"].contains("widget")) {
            step.widget = ReadWidgetCheck(line["until"]);
        } else if (line["until"].is_object() && line["until"].contains("hint")) {
            // Here the hint is true or false, whether it shows at all, while `expect` takes the
            // tile IDs it blinks.
            OnlyMembers(line["until"], {"hint"});
            step.hint = Flag(line["until"]["hint"], "until/hint");
        } else
            step.state = State(line["until"], "until");
        if (line.contains("timeout"))
            step.timeout = Seconds(line["timeout"], "timeout");
        return step;
    }
    if (line.contains("tap"))
        return ReadTap(line);
    if (line.contains("key")) {
        OnlyMembers(line, {"key"});
        const std::string name = Text(line["key"], "key");
        const std::optional<Key> key = KeyFromName(name);
        if (!key || *key == Key::None)
            Fail("key: " + Quoted(name) + " is not a key (Escape, Space, S, F9, Alpha1, ...)");
        return ScriptSteps::PressKey{*key};
    }
    if (line.contains("drag")) {
        OnlyMembers(line, {"drag", "seconds"});
        const json& drag = line["drag"];
        if (!drag.is_array() || drag.size() != 2)
            Fail("drag: expected [[x1, y1], [x2, y2]], found " + drag.dump());
        // The half second holds unless the line gives its own. Zero is allowed and makes the
        // finger jump to the end on its first move.
        ScriptSteps::Drag step{Point(drag[0], "drag"), Point(drag[1], "drag"), 0.5f};
        if (line.contains("seconds"))
            step.seconds = Seconds(line["seconds"], "seconds");
        return step;
    }
    if (line.contains("expect"))
        return ReadExpect(line);
    // An empty object has no first member to name, so it is shown as {}. Members are stored sorted
    // by key, so the one named is the first by alphabet, not by place in the line.
    const std::string first = line.empty() ? "{}" : Quoted(line.begin().key());
    Fail("unknown step " + first + " (the forms are wait, at, until, tap, key, drag, expect)");
}

/// Text values of an object ("notes"), or integers and texts ("settings").
std::map<std::string, json> Values(const json& object, const std::string& what, bool integers) {
    // Values stay JSON so that a setting written as an integer is still an integer for whoever
    // stores it. Fractions, booleans and null are refused in both modes.
    if (!object.is_object())
        Fail(what + ": expected an object, found " + object.dump());
    std::map<std::string, json> values;
    for (const auto& [key, value] : object.items()) {
        if (!value.is_string() && !(integers && value.is_number_integer()))
            Fail(what + "/" + key + ": expected a text, found " + value.dump());
        values[key] = value;
    }
    return values;
}

ScriptStart ReadStart(const json& line) {
    OnlyMembers(line, {"seed", "notes", "save", "settings"});
    ScriptStart start;
    if (line.contains("seed")) {
        // The parser marks whole numbers from 0 up to the 64-bit limit as unsigned, so -1, 1.0 and
        // larger numbers are refused here.
        if (!line["seed"].is_number_unsigned())
            Fail("seed: expected a whole number, found " + line["seed"].dump());
        start.seed = line["seed"].get<std::uint64_t>();
    }
    if (line.contains("notes")) {
        for (const auto& [key, value] : Values(line["notes"], "notes", false))
            start.notes[key] = value.get<std::string>();
    }
    // A null counts as left out and leaves the save empty. An object without members, {}, is
    // different: it gives a save that is present but has no fields.
    if (line.contains("save") && !line["save"].is_null()) {
        if (!line["save"].is_object())
            Fail("save: expected an object or null, found " + line["save"].dump());
        start.save = line["save"].get<std::map<std::string, json>>();
    }
    if (line.contains("settings"))
        start.settings = Values(line["settings"], "settings", true);
    return start;
}

/// Screen pixels per canvas unit: the 540x960 canvas fits the screen whole.
float CanvasScale(const Input& input) {
    // The smaller ratio wins so that neither side is cut off. On 1080x2400 the ratios are 2 and
    // 2.5, so the scale is 2 and the canvas becomes 540x1200.
    const float w = static_cast<float>(input.ScreenWidth());
    const float h = static_cast<float>(input.ScreenHeight());
    return std::min(w / static_cast<float>(Input::kDefaultScreenWidth),
                    h / static_cast<float>(Input::kDefaultScreenHeight));
}

}  // namespace

// The scaled y is taken from the screen height because the two axes point opposite ways. On
// 1080x2400, canvas (100, 50) becomes pixel (200, 2300).
Vector2 CanvasToScreen(CanvasPoint point, const Input& input) {
    const float s = CanvasScale(input);
    return {point.x * s, static_cast<float>(input.ScreenHeight()) - point.y * s};
}

// Undoes CanvasToScreen at the same screen size: pixel (200, 2300) on 1080x2400 gives (100, 50)
// again. The screen must have a size, since the scale is a divisor.
CanvasPoint ScreenToCanvas(Vector2 screenPoint, const Input& input) {
    const float s = CanvasScale(input);
    return {screenPoint.x / s, (static_cast<float>(input.ScreenHeight()) - screenPoint.y) / s};
}

ScriptRead ParseScript(const std::string& name, const std::string& text) {
    Script script;
    script.file = name;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank lines are counted too, so that numbers in messages match those of a text editor.
        ++number;
        // The "\r" makes an empty line of a file with Windows line ends count as blank. After a
        // JSON object it is plain white space to the parser.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        try {
            // The last two arguments let the parser throw on bad text and refuse comments, so a
            // line with // in front is an error.
            const json parsed = json::parse(line, nullptr, true, false);
            if (!parsed.is_object())
                Fail("expected one JSON object, found " + parsed.dump());
            // One of these four names is enough to make it a line of starting values. ReadStart
            // then refuses a step mixed into it.
            if (parsed.contains("seed") || parsed.contains("settings") || parsed.contains("save") ||
                parsed.contains("notes")) {
                if (!script.steps.empty())
                    Fail(
                        "the starting values (seed, notes, save, settings) belong on the first "
                        "line");
                script.start = ReadStart(parsed);
            } else {
                script.steps.push_back({number, ReadAction(parsed)});
            }
        } catch (const LineError& e) {
            // LineError is not a standard exception, so it needs a handler of its own. The next
            // one takes what the JSON library throws.
            return {std::nullopt, script.Where(number) + ": " + e.what};
        } catch (const json::exception&) {
            return {std::nullopt, script.Where(number) + ": not a JSON object: " + line};
        }
    }
    return {std::move(script), ""};
}

ScriptRead ReadScript(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code error;
    // The overload with an error code reports trouble without throwing. A directory is no error to
    // it, hence the second wording.
    if (!std::filesystem::is_regular_file(file, error))
        return {std::nullopt, name + ": cannot be read (" +
                                  (error ? error.message() : std::string("not a file")) + ")"};
    if (std::filesystem::file_size(file, error) > kMaxScriptBytes)
        return {std::nullopt, name + ": cannot be read (larger than 64 MiB)"};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The test is on the input stream, not on `text`: copying an empty file inserts nothing and
    // sets the fail bit of `text`, yet an empty file is a valid script without steps.
    if (!in)
        return {std::nullopt, name + ": cannot be read"};
    return ParseScript(name, text.str());
}

}  // namespace tuvelo
