#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/services/OsServices.h"

namespace tuvelo {

class AlertWarn;
class Button;
class Component;
class Game;
class RectTransform;
class TraceWatch;
class GameObject;
class Scene;
class Score;

/// Writes what happens in a run as JSON lines, one per event, each with the frame number and
/// the game time: state changes with a snapshot of the tiles, screens shown and hidden, the
/// generated field, the opponent's turns, tiles chosen and entering or leaving holders, the
/// inactivity alert, widgets that change (buttons' interactable, score values, panels, the sad
/// face), bus messages, note changes, sounds (muted or not), vibrations (allowed or not),
/// effects, writes of the save file and the settings store, error lines and analytics events.
/// Under one seed two runs of the same input write the same lines, wall-clock dates apart.
class Trace {
public:
    /// Opens `file` and listens to `game` until destroyed; `Failed()` (logged) when the file
    /// cannot be written.
    Trace(const std::filesystem::path& file, Game& game);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// The file could not be opened or a line could not be written (logged once); nothing is
    /// written after that.
    bool Failed() const { return _failed; }
    void Write(nlohmann::json line);
    /// Compares what is watched by looking (screens, widgets, the alert) with the last frame and
    /// writes what changed; called once per frame, late.
    void Poll();
    /// A watched widget left the scene.
    void Forget(Component& component);

private:
    void SubscribeMatch();
    void SubscribeServices(Game& game);
    void WriteTiles();
    /// Finds the widgets to watch again (after a state change: screens may have built more).
    void Refresh();
    void PollScreens();
    void PollWidgets();
    void PollAlert();
    /// Whether `field` of what `key` names differs from what was seen there before (the first
    /// look counts as a change only with `announceFirst`); remembers `value`.
    bool Changed(const void* key, const char* field, const nlohmann::json& value,
                 bool announceFirst);

    std::filesystem::path _file;
    std::ofstream _out;
    bool _failed = false;
    Scene* _scene;
    OsServices* _os;                        // the game's own services
    std::unique_ptr<OsServices> _tracedOs;  // in their place while the trace lives
    std::map<std::pair<const void*, std::string>, nlohmann::json> _seen;
    TraceWatch* _watch = nullptr;
    bool _stale = true;
    std::vector<Button*> _buttons;
    std::vector<Score*> _scores;
    std::vector<AlertWarn*> _alerts;
    std::vector<RectTransform*> _panels;
    Subscriptions _subs;
};

}  // namespace tuvelo
