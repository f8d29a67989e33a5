/*
 * Records what the running game does as one JSON object per line, each stamped with frame and
 * time. Most lines are written straight from event subscriptions; screens, buttons, scores, panels
 * and alerts are instead compared at the end of each frame with the values last seen, and only
 * changes are written. A scene system drives that polling and reports destroyed components, so the
 * cached pointers do not outlive their widgets. Calls to the OS services pass through a wrapper
 * that notes them on the way. The first failed write stops the trace for good, and the destructor
 * takes the wrapper and the polling out again.
 */
#include "app/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/GameScene.h"
#include "audio/AudioManager.h"
#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "core/notepad/Notepad.h"
#include "core/save/SaveSystem.h"
#include "effects/Effect.h"
#include "match/field/Generator.h"
#include "match/holder/Holder.h"
#include "match/opponent/AIPlayer.h"
#include "match/players/Score.h"
#include "match/submission/AlertWarn.h"
#include "match/tiles/Tile.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Analytics.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/switcher/UIController.h"
#include "skins/SkinManager.h"

namespace tuvelo {
namespace {

using nlohmann::json;

/// Passes every request to the real services and writes the vibrations that reached the device
/// and the store page's openings to the trace.
class TracedOsServices final : public OsServices {
public:
    TracedOsServices(OsServices& inner, Trace& trace) : _inner(&inner), _trace(&trace) {}

    // The line is written before the device is called, so it is in the file even if the call does
    // not return.
    void Vibrate(std::int64_t milliseconds) override {
        // Only what both the note and the saved switch let through comes this far.
        _trace->Write({{"kind", "vibration"},
                       {"milliseconds", milliseconds},
                       {"allowed", true},
                       {"vibrated", true}});
        _inner->Vibrate(milliseconds);
    }
    // The page is opened first because the line carries the outcome; an empty `failure` is written
    // as it is.
    std::string OpenStorePage(const StorePage& page) override {
        std::string failure = _inner->OpenStorePage(page);
        _trace->Write({{"kind", "store page"}, {"address", page.Address()}, {"failure", failure}});
        return failure;
    }
    std::string GetHtmlFromUri(std::string_view address) override {
        return _inner->GetHtmlFromUri(address);
    }
    std::shared_ptr<WebAnswer> GetHtmlFromUriAsync(std::string address) override {
        return _inner->GetHtmlFromUriAsync(std::move(address));
    }

private:
    // Not owned: the real services must outlive this wrapper.
    OsServices* _inner;
    Trace* _trace;
};

}  // namespace

/// Asks the trace to look at the screen at the end of every frame, and tells it which watched
/// widgets left the scene.
class TraceWatch final : public SceneSystem {
public:
    // Null while no trace is attached. The scene owns this system and keeps it after the trace is
    // gone, hence the tests below.
    Trace* trace = nullptr;

    void EndFrame(Scene&) override {
        if (trace)
            trace->Poll();
    }
    // Must reach the trace before its next poll, which would otherwise read through a dangling
    // pointer.
    void OnComponentDestroyed(Component& component) override {
        if (trace)
            trace->Forget(component);
    }
};

namespace {

/// Three decimals: enough to tell tiles apart, short enough to read.
double Rounded(float value) {
    // Widened to double before rounding, so 1.23456 is written as 1.235 and not with the long tail
    // of digits a float would bring.
    return std::round(static_cast<double>(value) * 1000.0) / 1000.0;
}

json Point(Vector3 v) {
    return json::array({Rounded(v.x), Rounded(v.y), Rounded(v.z)});
}

// The space counts: "Pause Panel" matches, "Panel" and "SubPanel" do not.
bool IsPanel(const std::string& name) {
    return name == "Sad Face" || (name.size() > 5 && name.ends_with(" Panel"));
}

}  // namespace

// Empties an existing file. If it cannot be opened, the constructor returns before subscribing to
// anything or replacing the OS services, and Write and Poll do nothing from then on.
Trace::Trace(const std::filesystem::path& file, Game& game)
    : _file(file),
      _out(file, std::ios::out | std::ios::trunc),
      _scene(&game.GetScene()),
      _os(game.Services().os.get()) {
    if (!_out) {
        _failed = true;
        Log::Error("cannot write the trace " + file.string() + ": " + std::strerror(errno));
        return;
    }
    _subs += GameManager::OnStateChange.Subscribe([this](AppState state) {
        Write({{"kind", "state"}, {"state", EnumName(state)}});
        // A snapshot of the active tiles follows each state line, so a reader knows the field at
        // that moment.
        WriteTiles();
        _stale = true;  // screens may have built widgets of their own
    });
    _subs += BroadCast::Handle.Subscribe([this](const Message& m) {
        json line{{"kind", "bus"}, {"title", m.Title()}, {"description", m.Description()}};
        // Only text content is written; a message with other content gets a line without
        // "content".
        if (const std::string* text = m.Content().AsText())
            line["content"] = *text;
        Write(std::move(line));
    });
    _subs += Notepad::OnNoteChanged.Subscribe([this](const Notepad& notepad, const Note& note) {
        Write({{"kind", "note"},
               {"notepad", notepad.ID()},
               {"id", note.title},
               {"value", note.message}});
    });
    // Only refusals are written here. An allowed request is written further along, by
    // TracedOsServices or the OnVibrationRefused handler, and would otherwise appear twice.
    _subs += Utilities::OnVibrationRequest.Subscribe([this](std::int64_t ms, bool allowed) {
        if (!allowed)  // the saved vibration switch is off
            Write({{"kind", "vibration"},
                   {"milliseconds", ms},
                   {"allowed", false},
                   {"vibrated", false}});
    });
    // Write logs its own failure as an error, which can come back through here; it sets _failed
    // first, so the nested call returns at once.
    _subs += Log::OnLine().Subscribe([this](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error)
            Write({{"kind", "error"}, {"line", line}});
    });
    if (Follower* rig = game.Parts().cameraRig) {
        _subs += rig->OnGlide.Subscribe([this](const FollowerSetting& pose) {
            Write(
                {{"kind", "camera"}, {"pose", pose.ID()}, {"state", EnumName(pose.relatedState)}});
        });
    }
    SubscribeMatch();
    SubscribeServices(game);
    // An earlier trace may have left its watch in the scene, so that one is used again rather than
    // adding a second. The scene takes ownership of a new one, and only a plain pointer is kept
    // here.
    _watch = _scene->GetSystem<TraceWatch>();
    if (!_watch)
        _watch = _scene->AddSystem(std::make_unique<TraceWatch>());
    _watch->trace = this;
}

void Trace::SubscribeMatch() {
    _subs += Generator::OnGenerated.Subscribe([this](const std::vector<std::string>& ids) {
        Write({{"kind", "generated"}, {"tiles", ids}});
    });
    _subs += AIPlayer::OnAIPlayerStateChange.Subscribe(
        [this](const std::string& id, const std::string& state) {
            Write({{"kind", "opponent"}, {"id", id}, {"state", state}});
        });
    _subs += Tile::OnChioce.Subscribe([this](Tile* tile) {
        Write({{"kind", "tile"},
               {"event", "choose"},
               {"tile", tile->ID()},
               {"holder", tile->HolderID()}});
    });
    // The holder's ID comes from the event, not from the tile, so the line does not depend on when
    // the tile updates its own.
    _subs += Holder::OnPush.Subscribe([this](const std::string& holder, Tile* tile) {
        Write({{"kind", "tile"},
               {"event", "enter holder"},
               {"tile", tile->ID()},
               {"holder", holder}});
    });
    _subs += Holder::OnRemove.Subscribe([this](const std::string& holder, Tile* tile) {
        Write({{"kind", "tile"},
               {"event", "leave holder"},
               {"tile", tile->ID()},
               {"holder", holder}});
    });
    _subs += Effect::OnPlayed.Subscribe([this](const std::string& id) {
        Write({{"kind", "effect"}, {"id", id}});
    });
    _subs += SkinManager::OnSkinUpdate.Subscribe([this](const std::string& list, const Skin& skin) {
        Write({{"kind", "skin"}, {"list", list}, {"skin", skin.ID}});
    });
}

void Trace::SubscribeServices(Game& game) {
    _subs += AudioManager::OnSoundPlayed.Subscribe([this](const std::string& name) {
        // Without an audio manager the sound counts as not muted.
        const AudioManager* audio = AudioManager::Instance();
        Write({{"kind", "sound"}, {"name", name}, {"muted", audio && audio->IsMuted()}});
    });
    _subs += AudioManager::OnVibrationRefused.Subscribe([this](std::int64_t milliseconds) {
        Write({{"kind", "vibration"},
               {"milliseconds", milliseconds},
               {"allowed", false},
               {"vibrated", false}});
    });
    _subs += SaveSystem::OnWrite.Subscribe(
        [this](const std::filesystem::path& path, const std::string& error) {
            // Only the file name is written, not its folder, so traces from different data folders
            // stay comparable.
            json line{{"kind", "save"}, {"file", path.filename().string()}, {"ok", error.empty()}};
            if (!error.empty())
                line["error"] = error;
            Write(std::move(line));
        });
    // The write event belongs to the SQLite store; with another kind of store, settings writes
    // leave no lines.
    if (auto* store = dynamic_cast<SqliteSettingsStore*>(game.Services().settings.get())) {
        _subs += store->OnWrite.Subscribe([this](std::string_view key, const std::string& error) {
            json line{{"kind", "save"},
                      {"file", SqliteSettingsStore::kFileName},
                      {"key", std::string(key)},
                      {"ok", error.empty()}};
            if (!error.empty())
                line["error"] = error;
            Write(std::move(line));
        });
    }
    if (Analytics* analytics = game.Services().analytics.get()) {
        _subs += analytics->OnEvent.Subscribe([this](const AnalyticsEvent& e) {
            // The event's fields sit beside "kind" and "event" at the top level, and Write sets
            // "frame" and "time" last, over fields of those names.
            json line{{"kind", "analytics"}, {"event", e.kind}};
            for (const auto& [key, value] : e.fields)
                line[key] = value;
            Write(std::move(line));
        });
    }
    // From here on Utilities calls the wrapper, which hands each call on to the real services.
    if (_os) {
        _tracedOs = std::make_unique<TracedOsServices>(*_os, *this);
        Utilities::SetOsServices(_tracedOs.get());
    }
}

// The real services go back before the wrapper is freed, or Utilities would keep a dangling
// pointer. The watch stays in the scene and must lose its pointer too, so the scene has to outlive
// the trace.
Trace::~Trace() {
    if (_tracedOs)
        Utilities::SetOsServices(_os);
    if (_watch)
        _watch->trace = nullptr;
}

// Takes the line by value because it adds the stamp to it; callers need not set "frame" or "time".
void Trace::Write(json line) {
    if (_failed)
        return;
    line["frame"] = _scene->GetTime().frameCount;
    line["time"] = _scene->GetTime().time;
    // Text that is not valid UTF-8 gets replacement characters; the default handling would throw.
    // The indent of -1 keeps the object on one line, as the format needs.
    _out << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    // Flushed line by line, so the file is current if the game stops suddenly and a failed write
    // shows in the test below.
    _out.flush();
    if (!_out) {
        // Said once; the error line is not written to the file that just failed.
        _failed = true;
        Log::Error("cannot write the trace " + _file.string() + ": " + std::strerror(errno));
    }
}

void Trace::WriteTiles() {
    json tiles = json::array();
    for (Tile* tile : Tile::GetCurrentActiveTiles()) {
        // A tile without a body is written as not kinematic.
        const Rigidbody* body = tile->Object().GetComponent<Rigidbody>();
        tiles.push_back({{"id", tile->ID()},
                         {"position", Point(tile->GetTransform().Position())},
                         {"scale", Rounded(tile->GetTransform().LossyScale().x)},
                         {"kinematic", body && body->isKinematic},
                         {"layer", Layers::LayerToName(tile->Object().Layer())},
                         {"holder", tile->HolderID()}});
    }
    Write({{"kind", "tiles"}, {"tiles", std::move(tiles)}});
}

// Rebuilds the lists but leaves _seen alone, so widgets already known are not announced again.
void Trace::Refresh() {
    _buttons = _scene->FindObjectsOfType<Button>(true);
    _scores = _scene->FindObjectsOfType<Score>(true);
    _alerts = _scene->FindObjectsOfType<AlertWarn>(true);
    _panels.clear();
    for (RectTransform* rect : _scene->FindObjectsOfType<RectTransform>(true)) {
        if (IsPanel(rect->Object().Name()))
            _panels.push_back(rect);
    }
    _stale = false;
}

// Uses only the component's address, since the object is being destroyed.
void Trace::Forget(Component& component) {
    std::erase(_buttons, &component);
    std::erase(_scores, &component);
    std::erase(_alerts, &component);
    std::erase(_panels, &component);
    // A later widget may get the same address; old entries would pass for its last values and hide
    // or invent a change.
    std::erase_if(_seen, [&](const auto& entry) { return entry.first.first == &component; });
}

void Trace::Poll() {
    if (_failed)
        return;
    // Done here rather than in the state handler, so one search at the end of the frame also finds
    // widgets that other handlers of that event built.
    if (_stale)
        Refresh();
    PollScreens();
    PollWidgets();
    PollAlert();
}

// Stores the new value as well as comparing it, so it must be called only when the caller will
// write the change. A score first seen at 0 with announceFirst false gives false, then 10 gives
// true, and 10 again gives false.
bool Trace::Changed(const void* key, const char* field, const json& value, bool announceFirst) {
    auto [it, first] = _seen.try_emplace({key, field}, value);
    if (first)
        return announceFirst;
    if (it->second == value)
        return false;
    it->second = value;
    return true;
}

void Trace::PollScreens() {
    const UIController* switcher = UIController::Instance();
    if (!switcher)
        return;
    for (const UIState& entry : switcher->uis) {
        const GameObject* root = entry.Object();
        const bool active = root && root->ActiveInHierarchy();
        // The last argument makes a screen that is already showing when first seen write a line,
        // while a hidden one is only remembered.
        if (root && Changed(root, "screen", active, active))
            Write({{"kind", "screen"}, {"name", root->Name()}, {"active", active}});
    }
}

void Trace::PollWidgets() {
    for (Button* button : _buttons) {
        const bool interactable = button->IsInteractable();
        // The active test must come first: Changed would store a hidden button's new value and the
        // change would be lost. This way it is written once the button shows.
        if (button->Object().ActiveInHierarchy() &&
            Changed(button, "interactable", interactable, false)) {
            Write({{"kind", "widget"},
                   {"widget", button->Object().Name()},
                   {"interactable", interactable}});
        }
    }
    for (Score* score : _scores) {
        // The first value is remembered without a line, so only later changes of the score are
        // written.
        if (Changed(score, "value", score->Value, false))
            Write({{"kind", "widget"}, {"widget", score->id}, {"value", score->Value}});
    }
    for (RectTransform* rect : _panels) {
        const GameObject& object = rect->Object();
        const bool active = object.ActiveInHierarchy();
        if (Changed(rect, "active", active, active))
            Write({{"kind", "widget"}, {"widget", object.Name()}, {"active", active}});
    }
}

void Trace::PollAlert() {
    for (AlertWarn* alert : _alerts) {
        const bool on = alert->IsOn();
        auto [it, first] = _seen.try_emplace({alert, "alert"}, on);
        // An alert that is off when first seen writes nothing; one that is already on does.
        if (it->second != on || (first && on)) {
            it->second = on;
            Write({{"kind", "alert"}, {"on", on}});
        }
        if (on && alert->second) {
            // Starts from an empty text, so the first digits of an alert differ from it and are
            // written.
            auto [digits, firstDigits] = _seen.try_emplace({alert, "seconds"}, "");
            if (digits->second != alert->second->text) {
                digits->second = alert->second->text;
                Write({{"kind", "alert"}, {"seconds", alert->second->text}});
            }
        } else {
            // Forgets the digits when the alert ends: if it stopped at "3" and the next one opens
            // at "3", that "3" is written again.
            _seen.erase({alert, "seconds"});
        }
    }
}

}  // namespace tuvelo
