/*
 * Turns the menus' JSON file into a MenuSettings, checking names and ranges on the way.
 * ReadMenuSettings hands each section to a reader that fills its part of the struct, and looks for
 * errors once, after the last read. LoadMenuSettings passes that function to LoadContentFile,
 * which supplies the file.
 */
#include "screens/menus/MenuSettings.h"

#include <algorithm>
#include <initializer_list>

#include "platform/Log.h"

namespace tuvelo {
namespace {

constexpr float kMaxSeconds = 60;
constexpr std::size_t kMaxMultipliers = 32;

// Accepts 0 to 60. Durations that must not be zero, such as the coin pulse and the star flight,
// are read with a lower limit of 0.05 instead.
float Seconds(const JsonReader& r) {
    return r.Float(0, kMaxSeconds);
}

// A new setting needs its name in the OnlyMembers list as well as a read of its own; the same goes
// for the other sections.
void ReadMainMenu(const JsonReader& r, MenuSettings::MainMenuValues& m) {
    r.OnlyMembers({"startDuration", "coinPulse", "coverDuration"});
    m.startDuration = Seconds(r.Member("startDuration"));
    const JsonReader pulse = r.Member("coinPulse");
    pulse.OnlyMembers({"scale", "duration"});
    m.coinPulseScale = pulse.Member("scale").Float(0.1f, 10);
    m.coinPulseDuration = pulse.Member("duration").Float(0.05f, kMaxSeconds);
    m.coverDuration = Seconds(r.Member("coverDuration"));
}

void ReadWin(const JsonReader& r, MenuSettings::WinValues& w) {
    r.OnlyMembers(
        {"wonTitle", "lostTitle", "drawTitle", "gaveUpTitle", "outOfTimeTitle", "tutorialTitle"});
    w.wonTitle = r.Member("wonTitle").String();
    w.lostTitle = r.Member("lostTitle").String();
    w.drawTitle = r.Member("drawTitle").String();
    w.gaveUpTitle = r.Member("gaveUpTitle").String();
    w.outOfTimeTitle = r.Member("outOfTimeTitle").String();
    w.tutorialTitle = r.Member("tutorialTitle").String();
}

void ReadEndMenu(const JsonReader& r, MenuSettings::EndMenuValues& e) {
    r.OnlyMembers(
        {"scoreAppearanceDuration", "crownAppearanceDuration", "multiplier", "starFlightSeconds"});
    e.scoreAppearanceDuration = Seconds(r.Member("scoreAppearanceDuration"));
    e.crownAppearanceDuration = Seconds(r.Member("crownAppearanceDuration"));
    e.starFlightSeconds = r.Member("starFlightSeconds").Float(0.05f, 1.0f / 3.0f);
    const JsonReader bar = r.Member("multiplier");
    bar.OnlyMembers({"speed", "values"});
    e.multiplierSpeed = bar.Member("speed").Float(1, 100000);
    const JsonReader values = bar.Member("values");
    const std::size_t count = values.Array(1, kMaxMultipliers);
    // The struct starts with six default multipliers. Without the clear, a file listing 2 and 4
    // would end up with eight values instead of two.
    e.multiplierValues.clear();
    for (std::size_t i = 0; i < count; ++i)
        e.multiplierValues.push_back(values.Index(i).Int(0, 1000));
}

}  // namespace

Result<MenuSettings> ReadMenuSettings(const ContentFile& file) {
    if (!file.IsValid())
        return Failure{file.Error()};
    MenuSettings settings;
    const JsonReader root = file.Reader();
    root.OnlyMembers({"mainMenu", "pause", "win", "endMenu", "beyondLimits"});
    ReadMainMenu(root.Member("mainMenu"), settings.mainMenu);
    const JsonReader pause = root.Member("pause");
    pause.OnlyMembers({"popInDuration"});
    settings.pause.popInDuration = Seconds(pause.Member("popInDuration"));
    ReadWin(root.Member("win"), settings.win);
    ReadEndMenu(root.Member("endMenu"), settings.endMenu);
    const JsonReader beyond = root.Member("beyondLimits");
    beyond.OnlyMembers({"prise"});
    settings.beyondLimits.prise = beyond.Member("prise").Int(0, 1000000);
    // The section readers return nothing, so this is where their errors surface; a partly filled
    // `settings` is dropped here.
    if (!root.IsValid())
        return Failure{root.Error()};
    return settings;
}

std::optional<MenuSettings> LoadMenuSettings(const std::filesystem::path& root) {
    return LoadContentFile("menus.json", root, ReadMenuSettings);
}

}  // namespace tuvelo
