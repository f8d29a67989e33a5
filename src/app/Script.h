#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/AppState.h"
#include "platform/Math.h"
#include "platform/input/Key.h"

namespace tuvelo {

class Input;

/// A point of the 540x960 canvas: x to the right and y down from the top-left corner, as a
/// screenshot reads. On a screen of another shape the canvas grows on its longer side.
using CanvasPoint = Vector2;

/// The screen pixel (origin bottom-left, y up) of a canvas point at the input's screen size.
Vector2 CanvasToScreen(CanvasPoint point, const Input& input);
CanvasPoint ScreenToCanvas(Vector2 screenPoint, const Input& input);

/// The forms a script line can take (the README and `--help` list them).
namespace ScriptSteps {
struct Wait {
    float seconds = 0;
};
struct At {
    float time = 0;
};
struct ExpectWidget {
    std::string name;
    std::optional<bool> interactable;
    std::optional<bool> active;
    std::optional<std::string> text;
};
struct Until {
    AppState state = AppState::LOAD;
    /// Instead of a state: a widget as an `expect` of it says.
    std::optional<ExpectWidget> widget;
    /// Instead of a state: until the hint shows (true) or is gone (false).
    std::optional<bool> hint;
    float timeout = 30;
};
struct TapPoint {
    CanvasPoint point;
    /// Seconds the finger rests; none for a quick tap (two frames).
    std::optional<float> hold;
};
struct TapTile {
    std::string tile;
    /// The holder it stands in; "" for the field.
    std::string holder;
};
struct TapWidget {
    std::string name;
};
struct PressKey {
    Key key = Key::None;
};
struct Drag {
    CanvasPoint from, to;
    float seconds = 0.5f;
};
struct ExpectState {
    AppState state = AppState::LOAD;
};
struct ExpectNote {
    std::string note;
    std::string value;
};
struct ExpectHolder {
    std::string holder;
    /// The tile IDs standing in it, in order, joined by "." ("" for none).
    std::string tiles;
};
struct ExpectHint {
    /// The IDs of the tiles the hint blinks, in activation order, joined by "." ("" for none).
    std::string tiles;
};
}  // namespace ScriptSteps

using ScriptAction =
    std::variant<ScriptSteps::Wait, ScriptSteps::At, ScriptSteps::Until, ScriptSteps::TapPoint,
                 ScriptSteps::TapTile, ScriptSteps::TapWidget, ScriptSteps::PressKey,
                 ScriptSteps::Drag, ScriptSteps::ExpectState, ScriptSteps::ExpectNote,
                 ScriptSteps::ExpectHolder, ScriptSteps::ExpectHint, ScriptSteps::ExpectWidget>;

struct ScriptStep {
    /// Counted from 1, as messages name it.
    int line = 0;
    ScriptAction action;
};

/// What a recorded run started from: its first line. Every part may be left out.
struct ScriptStart {
    std::optional<std::uint64_t> seed;
    /// Notes of the main notepad, by ID.
    std::map<std::string, std::string> notes;
    /// Fields of the saved game by their name in the file, as JSON values; none when the run
    /// started without a save file.
    std::optional<std::map<std::string, nlohmann::json>> save;
    /// Settings-store keys: text, or integers.
    std::map<std::string, nlohmann::json> settings;
};

/// A whole script, read and checked before any step is done.
struct Script {
    /// As messages name it.
    std::string file;
    ScriptStart start;
    std::vector<ScriptStep> steps;

    /// "FILE:LINE: what" for the messages of a step.
    std::string Where(int line) const { return file + ":" + std::to_string(line); }
};

struct ScriptRead {
    std::optional<Script> script;
    /// "FILE:LINE: what was wrong" (or "FILE: cannot be read ...") when the script is none.
    std::string error;
};

/// Reads a script file. Blank lines are skipped; every other line is one JSON object.
ScriptRead ReadScript(const std::filesystem::path& file);
/// The same from text already in memory; `name` is what messages call it.
ScriptRead ParseScript(const std::string& name, const std::string& text);

}  // namespace tuvelo
