#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/Event.h"
#include "platform/services/OsServices.h"

namespace tuvelo {

class Game;
class Scene;

/// Writes what happens in a run as JSON lines, one per event, each with the frame number and
/// the game time: state changes, bus messages (with the content when it is a text), note
/// changes, sounds, vibrations and analytics events. Tests read it to see a whole run.
class Trace {
public:
    /// Opens `file` and listens to `game` until destroyed; `IsOpen()` false (logged) when the
    /// file cannot be written.
    Trace(const std::filesystem::path& file, Game& game);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool IsOpen() const { return _out.is_open(); }
    void Write(nlohmann::json line);

private:
    std::ofstream _out;
    const Scene* _scene;
    OsServices* _os;                        // the game's own services
    std::unique_ptr<OsServices> _tracedOs;  // in their place while the trace lives
    Subscriptions _subs;
};

}  // namespace tuvelo
