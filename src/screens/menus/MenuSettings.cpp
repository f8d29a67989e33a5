#include "screens/menus/MenuSettings.h"

#include <algorithm>
#include <initializer_list>

#include "platform/Log.h"

namespace tuvelo {
namespace {

constexpr float kMaxSeconds = 60;
constexpr std::size_t kMaxMultipliers = 32;

void CheckMembers(const JsonReader& reader, std::initializer_list<std::string_view> allowed) {
    for (const std::string& name : reader.MemberNames(allowed.size() + 8)) {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            std::string names;
            for (std::string_view key : allowed)
                names += (names.empty() ? "" : ", ") + std::string(key);
            reader.Member(name).Fail("expected only the keys " + names);
            return;
        }
    }
}

float Seconds(const JsonReader& r) {
    return r.Float(0, kMaxSeconds);
}

void ReadMainMenu(const JsonReader& r, MenuSettings::MainMenuValues& m) {
    CheckMembers(r, {"startDuration", "coinPulse", "coverDuration"});
    m.startDuration = Seconds(r.Member("startDuration"));
    const JsonReader pulse = r.Member("coinPulse");
    CheckMembers(pulse, {"scale", "duration"});
    m.coinPulseScale = pulse.Member("scale").Float(0.1f, 10);
    m.coinPulseDuration = pulse.Member("duration").Float(0.05f, kMaxSeconds);
    m.coverDuration = Seconds(r.Member("coverDuration"));
}

void ReadWin(const JsonReader& r, MenuSettings::WinValues& w) {
    CheckMembers(r, {"wonTitle", "lostTitle", "drawTitle", "gaveUpTitle", "outOfTimeTitle",
                     "tutorialTitle"});
    w.wonTitle = r.Member("wonTitle").String();
    w.lostTitle = r.Member("lostTitle").String();
    w.drawTitle = r.Member("drawTitle").String();
    w.gaveUpTitle = r.Member("gaveUpTitle").String();
    w.outOfTimeTitle = r.Member("outOfTimeTitle").String();
    w.tutorialTitle = r.Member("tutorialTitle").String();
}

void ReadEndMenu(const JsonReader& r, MenuSettings::EndMenuValues& e) {
    CheckMembers(r, {"scoreAppearanceDuration", "crownAppearanceDuration", "multiplier"});
    e.scoreAppearanceDuration = Seconds(r.Member("scoreAppearanceDuration"));
    e.crownAppearanceDuration = Seconds(r.Member("crownAppearanceDuration"));
    const JsonReader bar = r.Member("multiplier");
    CheckMembers(bar, {"speed", "values"});
    e.multiplierSpeed = bar.Member("speed").Float(1, 100000);
    const JsonReader values = bar.Member("values");
    const std::size_t count = values.Array(1, kMaxMultipliers);
    e.multiplierValues.clear();
    for (std::size_t i = 0; i < count; ++i)
        e.multiplierValues.push_back(values.Index(i).Int(0, 1000));
}

}  // namespace

MenuSettingsLoad ReadMenuSettings(const ContentFile& file) {
    MenuSettingsLoad load;
    if (!file.IsValid()) {
        load.error = file.Error();
        return load;
    }
    const JsonReader root = file.Reader();
    CheckMembers(root, {"mainMenu", "pause", "win", "endMenu", "beyondLimits"});
    ReadMainMenu(root.Member("mainMenu"), load.settings.mainMenu);
    const JsonReader pause = root.Member("pause");
    CheckMembers(pause, {"popInDuration"});
    load.settings.pause.popInDuration = Seconds(pause.Member("popInDuration"));
    ReadWin(root.Member("win"), load.settings.win);
    ReadEndMenu(root.Member("endMenu"), load.settings.endMenu);
    const JsonReader beyond = root.Member("beyondLimits");
    CheckMembers(beyond, {"prise"});
    load.settings.beyondLimits.prise = beyond.Member("prise").Int(0, 1000000);
    if (!root.IsValid()) {
        load.settings = {};
        load.error = root.Error();
    }
    return load;
}

std::optional<MenuSettings> LoadMenuSettings(const std::filesystem::path& root) {
    MenuSettingsLoad load = ReadMenuSettings(ContentFile::Load("menus.json", root));
    if (!load.IsValid()) {
        Log::Error(load.error);
        return std::nullopt;
    }
    return load.settings;
}

}  // namespace tuvelo
