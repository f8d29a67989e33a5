#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/input/Input.h"

namespace tuvelo {

/// Writes the input of a run as a script that replays it: every finger (or the mouse acting as
/// one) becomes a tap or a drag at the canvas point and clock time it began, every key a key
/// step; the first line holds what the run started from. F9 saves what was recorded so far as
/// "Recordings/<n>.jsonl" in the data folder, for a bug report.
class Recorder : public Component {
public:
    Input* input = nullptr;
    /// Where F9 saves its copies ("Recordings/" below it).
    std::filesystem::path dataFolder;

    /// Starts the recording with its first line; with a `file` every line is also written
    /// there as it comes. False (logged) when the file cannot be written.
    bool Begin(nlohmann::json start, const std::filesystem::path& file);
    /// Ends the recording with the clock's time now, so a replay runs as long as the run did.
    void Finish();
    /// A line could not be written to the file (logged once).
    bool Failed() const { return _failed; }
    /// Every line so far, the first line included.
    const std::vector<std::string>& Lines() const { return _lines; }
    /// Saves the lines so far, closed with the time now, to the next free numbered file.
    std::filesystem::path SaveCopy();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// One finger on the screen, from the frame it went down.
    struct Gesture {
        Vector2 start, last;
        float startTime = 0;
        int startFrame = 0;
        bool moved = false;
    };
    /// The mouse's gesture key; touch screens' fingers use their own ids.
    static constexpr std::int64_t kMouse = -1;

    void HandleFed(const Input::Fed& fed);
    void FingerDown(std::int64_t finger, Vector2 screenPoint);
    void FingerMove(std::int64_t finger, Vector2 screenPoint);
    void FingerUp(std::int64_t finger, Vector2 screenPoint);
    void Add(const nlohmann::json& line);
    nlohmann::json ClosingLine() const;

    std::ofstream _out;
    std::filesystem::path _file;
    bool _failed = false;
    bool _finished = false;
    std::vector<std::string> _lines;
    std::map<std::int64_t, Gesture> _gestures;
    Vector2 _mouse;
    Subscriptions _subs;
};

}  // namespace tuvelo
