#include "app/Trace.h"

#include "app/GameScene.h"
#include "audio/AudioManager.h"
#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "core/notepad/Notepad.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/services/Analytics.h"

namespace tuvelo {
namespace {

/// Passes every request to the real services and writes the store page's openings to the
/// trace (vibrations are written where the vibration switch answers them).
class TracedOsServices final : public OsServices {
public:
    TracedOsServices(OsServices& inner, Trace& trace) : _inner(&inner), _trace(&trace) {}

    void Vibrate(std::int64_t milliseconds) override { _inner->Vibrate(milliseconds); }
    std::string OpenStorePage(const StorePage& page) override {
        std::string failure = _inner->OpenStorePage(page);
        _trace->Write({{"kind", "store page"}, {"address", page.Address()}, {"failure", failure}});
        return failure;
    }
    std::string GetHtmlFromUri(std::string_view address) override {
        return _inner->GetHtmlFromUri(address);
    }

private:
    OsServices* _inner;
    Trace* _trace;
};

}  // namespace

Trace::Trace(const std::filesystem::path& file, Game& game)
    : _out(file, std::ios::out | std::ios::trunc),
      _scene(&game.GetScene()),
      _os(game.Services().os.get()) {
    if (!_out) {
        Log::Error("cannot write the trace " + file.string());
        return;
    }
    _subs += GameManager::OnStateChange.Subscribe([this](AppState state) {
        Write({{"kind", "state"}, {"state", EnumName(state)}});
    });
    _subs += BroadCast::Handle.Subscribe([this](const Message& m) {
        nlohmann::json line{
            {"kind", "bus"}, {"title", m.Title()}, {"description", m.Description()}};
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
    _subs += Utilities::OnVibrationRequest.Subscribe([this](std::int64_t ms, bool allowed) {
        Write({{"kind", "vibration"}, {"milliseconds", ms}, {"allowed", allowed}});
    });
    _subs += AudioManager::OnSoundPlayed.Subscribe([this](const std::string& name) {
        Write({{"kind", "sound"}, {"name", name}});
    });
    if (Analytics* analytics = game.Services().analytics.get()) {
        _subs += analytics->OnEvent.Subscribe([this](const AnalyticsEvent& e) {
            nlohmann::json line{{"kind", "analytics"}, {"event", e.kind}};
            for (const auto& [key, value] : e.fields)
                line[key] = value;
            Write(std::move(line));
        });
    }
    if (_os) {
        _tracedOs = std::make_unique<TracedOsServices>(*_os, *this);
        Utilities::SetOsServices(_tracedOs.get());
    }
}

Trace::~Trace() {
    if (_tracedOs)
        Utilities::SetOsServices(_os);
}

void Trace::Write(nlohmann::json line) {
    if (!_out)
        return;
    line["frame"] = _scene->GetTime().frameCount;
    line["time"] = _scene->GetTime().time;
    _out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    _out.flush();
}

}  // namespace tuvelo
