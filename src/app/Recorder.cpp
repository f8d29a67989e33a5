/*
 * Turns the raw input events of a run into lines of JSON that a script player can replay. Touches
 * and mouse presses are gathered per finger and become a tap or a drag only on release, while key
 * presses are written at once. Every line passes through one function that keeps it in memory and,
 * when a file is open, appends it there too. The memory copy is what lets F9 save a complete
 * script in mid-run without disturbing the recording.
 */
#include "app/Recorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/Script.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {
namespace {

using nlohmann::json;

/// A finger that moves further than this many canvas units is a drag, not a tap.
constexpr float kDragUnits = 12;
/// A quick tap, as the script's plain tap replays it, rests this many frames.
constexpr int kTapFrames = 2;

/// Four decimals: a replay takes a step within half a millisecond of its time.
double Rounded(float value) {
    // Widened to double first, so the JSON shows short decimals instead of a float's long
    // expansion: 1.23456 becomes 12345.6, rounds to 12346 and is written as 1.2346.
    return std::round(static_cast<double>(value) * 10000.0) / 10000.0;
}

json PointJson(Vector2 canvas) {
    return json::array({Rounded(canvas.x), Rounded(canvas.y)});
}

std::string Dump(const json& line) {
    // Indent -1 keeps the object on one line, as the line-based format needs. Invalid UTF-8 is
    // replaced rather than throwing an exception.
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

bool Recorder::Begin(json start, const std::filesystem::path& file) {
    // Set up after the component woke: listen from here on.
    _subs.Clear();
    // Input may have been null when the component was enabled, so the subscription is made again
    // here, after clearing the old one to avoid hearing each event twice.
    OnEnable();
    _lines = {Dump(start)};
    _file = file;
    // With no file the recording lives in memory only, and copies can still be saved from it.
    if (file.empty())
        return true;
    _out.open(file, std::ios::out | std::ios::trunc);
    if (!_out) {
        _failed = true;
        Log::Error("cannot write the recording " + file.string() + ": " + std::strerror(errno));
        return false;
    }
    _out << _lines.front() << '\n';
    // Flushing after each line brings write errors to light at once and leaves earlier lines in
    // the file if the run crashes.
    _out.flush();
    if (!_out) {
        _failed = true;
        Log::Error("cannot write the recording " + file.string() + ": " + std::strerror(errno));
    }
    return !_failed;
}

void Recorder::OnEnable() {
    if (input)
        _subs += input->OnFed.Subscribe(this, &Recorder::HandleFed);
}

void Recorder::OnDisable() {
    _subs.Clear();
}

void Recorder::Update() {
    if (input && input->GetKeyDown(Key::F9)) {
        const std::filesystem::path copy = SaveCopy();
        if (!copy.empty())
            Log::Info("the input so far is saved in " + copy.string() +
                      "; replay it with tuvelo --headless --script " + copy.string());
    }
}

void Recorder::HandleFed(const Input::Fed& fed) {
    using Kind = Input::Fed::Kind;
    switch (fed.kind) {
        // Whatever is neither Down nor Move ends the gesture.
        case Kind::Touch:
            if (fed.action == TouchAction::Down)
                FingerDown(fed.device, fed.position);
            else if (fed.action == TouchAction::Move)
                FingerMove(fed.device, fed.position);
            else
                FingerUp(fed.device, fed.position);
            break;
        case Kind::MouseMove:
            // Tracked even with no button held, because a press or release takes its point from
            // here.
            _mouse = fed.position;
            FingerMove(kMouse, fed.position);
            break;
        case Kind::MouseButton:
            if (fed.code != 0 || !input->MouseActsAsFinger())
                break;
            if (fed.down)
                FingerDown(kMouse, _mouse);
            else
                FingerUp(kMouse, _mouse);
            break;
        case Kind::Key:
            // F9 is the recording's own key; a replay need not press it.
            if (fed.down && static_cast<Key>(fed.code) != Key::F9) {
                // The time goes on a line of its own ahead of the step it belongs to. Key releases
                // are not recorded.
                Add({{"at", Rounded(GetScene().GetTime().unscaledTime)}});
                Add({{"key", std::string(KeyName(static_cast<Key>(fed.code)))}});
            }
            break;
    }
}

void Recorder::FingerDown(std::int64_t finger, Vector2 screenPoint) {
    const Time& time = GetScene().GetTime();
    // The time is kept for the replay's clock and the frame for telling a quick tap. A second
    // press of the same finger replaces the first.
    _gestures[finger] = {screenPoint, screenPoint, time.unscaledTime, time.frameCount, false};
}

void Recorder::FingerMove(std::int64_t finger, Vector2 screenPoint) {
    const auto it = _gestures.find(finger);
    if (it == _gestures.end())
        return;
    it->second.last = screenPoint;
    const Vector2 from = ScreenToCanvas(it->second.start, *input);
    const Vector2 to = ScreenToCanvas(screenPoint, *input);
    // Once set, this stays set: a finger that strays 13 units and comes back is still a drag,
    // while exactly 12 remains a tap.
    if (Vector2::Distance(from, to) > kDragUnits)
        it->second.moved = true;
}

void Recorder::FingerUp(std::int64_t finger, Vector2 screenPoint) {
    const auto it = _gestures.find(finger);
    if (it == _gestures.end())
        return;
    // The release point counts as a last move, so a jump seen only on release still makes a drag
    // and ends it in the right place.
    FingerMove(finger, screenPoint);
    const Gesture g = it->second;
    _gestures.erase(it);
    const Time& time = GetScene().GetTime();
    const double seconds = Rounded(time.unscaledTime - g.startTime);
    // Stamped with the moment the finger went down, though written on release: down at 2.0 s and
    // up at 2.5 s gives "at" 2.0 and "seconds" 0.5.
    Add({{"at", Rounded(g.startTime)}});
    if (g.moved) {
        Add({{"drag", json::array({PointJson(ScreenToCanvas(g.start, *input)),
                                   PointJson(ScreenToCanvas(g.last, *input))})},
             {"seconds", seconds}});
    } else if (time.frameCount == g.startFrame + kTapFrames) {
        // Down in frame 100 and up in frame 102 needs no duration; any other length, even a
        // shorter one, is written with its seconds.
        Add({{"tap", PointJson(ScreenToCanvas(g.start, *input))}});
    } else {
        Add({{"tap", PointJson(ScreenToCanvas(g.start, *input))}, {"seconds", seconds}});
    }
}

void Recorder::Add(const json& line) {
    if (_finished)
        return;
    // Kept in memory even after the file has failed, so a saved copy still holds the whole run.
    _lines.push_back(Dump(line));
    if (!_out.is_open() || _failed)
        return;
    _out << _lines.back() << '\n';
    _out.flush();
    if (!_out) {
        _failed = true;
        Log::Error("cannot write the recording " + _file.string() + ": " + std::strerror(errno));
    }
}

json Recorder::ClosingLine() const {
    return {{"at", Rounded(GetScene().GetTime().unscaledTime)}};
}

void Recorder::Finish() {
    if (_finished)
        return;
    // Has to come before the flag is set, since Add drops every line once the recording is
    // finished.
    Add(ClosingLine());
    _finished = true;
}

std::filesystem::path Recorder::SaveCopy() {
    const std::filesystem::path folder = dataFolder / "Recordings";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::path file;
    // Takes the lowest free number: with 1 and 3 present, the copy becomes 2.jsonl.
    for (int n = 1; file.empty() || std::filesystem::exists(file, error); ++n)
        file = folder / (std::to_string(n) + ".jsonl");
    std::ofstream out(file, std::ios::out | std::ios::trunc);
    // A finger still down is missing here, as its gesture becomes a line only on release.
    for (const std::string& line : _lines)
        out << line << '\n';
    // The closing time goes into the copy alone, so recording can carry on; after Finish the lines
    // already end with it.
    if (!_finished)
        out << Dump(ClosingLine()) << '\n';
    out.flush();
    if (!out) {
        Log::Error("cannot save the recording in " + file.string() + ": " + std::strerror(errno));
        return {};
    }
    return file;
}

}  // namespace tuvelo
