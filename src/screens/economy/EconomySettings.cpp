/*
 * Turns the JSON of the economy content into one EconomySettings value, or into an error text and
 * no value. ReadEconomySettings checks the file, then hands each reader function a section of the
 * root object; those functions copy values into the struct while checking names, ranges and
 * pictures. A bad value doesn't stop the reading: failures are marked on the JsonReader, and one
 * test of the root at the end decides whether the struct is returned. LoadEconomySettings wraps
 * this with loading from disk and logging.
 */
#include "screens/economy/EconomySettings.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {
namespace {

// An hour is the ceiling for durations read through Seconds, and for Positive when no other
// maximum is given.
constexpr float kMaxSeconds = 3600;
// Bounds the confetti colours, the bursts and the boosters; the footer's tabs have a tighter limit
// of their own.
constexpr std::size_t kMaxEntries = 32;

float Seconds(const JsonReader& r) {
    return r.Float(0, kMaxSeconds);
}
/// Above 0: a length something is divided by or waits for.
float Positive(const JsonReader& r, float max = kMaxSeconds) {
    // Float's range takes in 0, so 0 needs the extra test below. That test runs only while the
    // reader is valid, so a value already refused doesn't get a second, misleading message.
    const float v = r.Float(0, max);
    if (r.IsValid() && v <= 0)
        r.Fail("expected a number above 0");
    return v;
}

// Splits the path at its last slash, so "UI/Icons/Coin" looks for "Coin" in the folder "UI/Icons".
// A path without a slash, a picture that isn't found and a null registry all end in the same
// failure. As the coin flight needs a sprite, settings can't be read without a registry.
std::shared_ptr<const Sprite> Picture(const JsonReader& r, SpriteRegistry* sprites) {
    const std::string path = r.NonEmptyString();
    const std::size_t slash = path.rfind('/');
    if (!r.IsValid())
        return nullptr;
    auto sprite = slash == std::string::npos || sprites == nullptr
                      ? nullptr
                      : sprites->Find(path.substr(0, slash), path.substr(slash + 1));
    if (!sprite)
        r.Fail("expected a picture below sprites/ as \"Folder/Name\"");
    return sprite;
}

void ReadStarTimer(const JsonReader& r, EconomySettings::StarTimerValues& s) {
    r.OnlyMembers({"secondsPerTile", "minimumSeconds", "disableColor"});
    // 0 is accepted here, but not for minimumSeconds: the minimum alone then sets the run, and
    // DurationFor still gives a length above 0.
    s.secondsPerTile = Seconds(r.Member("secondsPerTile"));
    s.minimumSeconds = Positive(r.Member("minimumSeconds"));
    s.disableColor = r.Member("disableColor").Color();
}

void ReadConfetti(const JsonReader& r, EconomySettings::ConfettiValues& c) {
    r.OnlyMembers({"beforeConfettiDuration", "afterConfettiDuration", "colors", "bursts"});
    c.beforeConfettiDuration = Seconds(r.Member("beforeConfettiDuration"));
    c.afterConfettiDuration = Seconds(r.Member("afterConfettiDuration"));
    const JsonReader colors = r.Member("colors");
    // At least one colour is required, and n is taken once, before the loop starts.
    for (std::size_t i = 0, n = colors.Array(1, kMaxEntries); i < n; ++i)
        c.colors.push_back(colors.Index(i).Color());
    const JsonReader bursts = r.Member("bursts");
    for (std::size_t i = 0, n = bursts.Array(1, kMaxEntries); i < n; ++i) {
        const JsonReader b = bursts.Index(i);
        b.OnlyMembers({"element", "count", "direction", "spread", "speedMin", "speedMax", "gravity",
                       "drag", "lifetimeMin", "lifetimeMax", "sizeMin", "sizeMax"});
        EconomySettings::Burst burst;
        burst.element = b.Member("element").NonEmptyString();
        burst.count = b.Member("count").Int(1, 2000);
        burst.direction = b.Member("direction").Float(-360, 360);
        burst.spread = b.Member("spread").Float(0, 180);
        burst.speedMin = b.Member("speedMin").Float(0, 10000);
        // Each minimum is read before its maximum because it serves as the maximum's lower bound:
        // with speedMin 400, a speedMax of 399 is refused and 400 gives one fixed speed. Keep this
        // order for lifetime and size too.
        burst.speedMax = b.Member("speedMax").Float(burst.speedMin, 10000);
        burst.gravity = b.Member("gravity").Float(-10000, 10000);
        burst.drag = b.Member("drag").Float(0, 10);
        // Positive here also keeps lifetimeMax above 0, since that can't be below lifetimeMin. The
        // same holds for the two sizes.
        burst.lifetimeMin = Positive(b.Member("lifetimeMin"), 60);
        burst.lifetimeMax = b.Member("lifetimeMax").Float(burst.lifetimeMin, 60);
        burst.sizeMin = Positive(b.Member("sizeMin"), 500);
        burst.sizeMax = b.Member("sizeMax").Float(burst.sizeMin, 500);
        c.bursts.push_back(std::move(burst));
    }
}

void ReadCoinFlight(const JsonReader& r, SpriteRegistry* sprites,
                    EconomySettings::CoinFlightValues& c) {
    r.OnlyMembers({"coins", "coinSize", "sprite", "originRadius", "firstRadius",
                   "destinationRadius", "waitBeginning", "waitEnding", "moveDuration",
                   "firstMoveDuration", "firstOffset"});
    c.coins = r.Member("coins").Int(1, 100);
    c.coinSize = Positive(r.Member("coinSize"), 500);
    // The settings share ownership of the sprite, so it stays alive as long as they do.
    c.sprite = Picture(r.Member("sprite"), sprites);
    c.originRadius = r.Member("originRadius").Float(0, 1000);
    c.firstRadius = r.Member("firstRadius").Float(0, 1000);
    c.destinationRadius = r.Member("destinationRadius").Float(0, 1000);
    c.waitBeginning = Seconds(r.Member("waitBeginning"));
    c.waitEnding = Seconds(r.Member("waitEnding"));
    c.moveDuration = Seconds(r.Member("moveDuration"));
    c.firstMoveDuration = Seconds(r.Member("firstMoveDuration"));
    c.firstOffset = r.Member("firstOffset").Vector3();
}

void ReadFooter(const JsonReader& r, SpriteRegistry* sprites, EconomySettings::FooterValues& f) {
    // A finger takes 72 canvas units: the footer is at least that high, and the tabs share the
    // canvas's 540 units of width (the narrowest it gets), so at most 7 fit.
    constexpr float kFinger = 72;
    // 540 / 72 is 7.5: seven tabs need 504 units, while eight would need 576. Change this together
    // with kFinger.
    constexpr std::size_t kMostTabs = 7;
    r.OnlyMembers({"moveDuration", "height", "tabs"});
    f.moveDuration = Seconds(r.Member("moveDuration"));
    f.height = r.Member("height").Float(kFinger, 400);
    const JsonReader tabs = r.Member("tabs");
    for (std::size_t i = 0, n = tabs.Array(1, kMostTabs); i < n; ++i) {
        const JsonReader t = tabs.Index(i);
        t.OnlyMembers({"state", "label", "icon"});
        EconomySettings::Tab tab;
        const std::string state = t.Member("state").NonEmptyString();
        // When the name is unknown, tab.state keeps its default, MAIN_MENU, and the reader is
        // marked as failed.
        if (auto parsed = ParseAppState(state))
            tab.state = *parsed;
        else if (t.IsValid())
            t.Member("state").Fail("expected an application state such as \"MAIN_MENU\"");
        // Compares with the tabs read so far, so the later of two equal states is the one
        // reported. The IsValid test matters: without it, the default left by an unknown state
        // could be reported as a duplicate of a real MAIN_MENU tab.
        for (const auto& other : f.tabs) {
            if (other.state == tab.state && t.IsValid())
                t.Member("state").Fail("expected a state no other tab has");
        }
        tab.label = t.Member("label").NonEmptyString();
        if (tab.label.find('/') != std::string::npos)
            t.Member("label").Fail("expected a label without \"/\" (it names the tab's widget)");
        tab.icon = Picture(t.Member("icon"), sprites);
        f.tabs.push_back(std::move(tab));
    }
}

// Takes the root, not a section, because it reads three sections: combo, boosters and pickUp.
void ReadRest(const JsonReader& root, SpriteRegistry* sprites, EconomySettings& s) {
    const JsonReader combo = root.Member("combo");
    combo.OnlyMembers({"id", "baseComboTime", "comboTimeCoefficient"});
    s.combo.id = combo.Member("id").NonEmptyString();
    s.combo.baseComboTime = Positive(combo.Member("baseComboTime"));
    s.combo.comboTimeCoefficient = Positive(combo.Member("comboTimeCoefficient"), 100);
    const JsonReader boosters = root.Member("boosters");
    // Only an upper limit is passed here, unlike the lists of colours, bursts and tabs, which also
    // ask for at least one entry.
    for (std::size_t i = 0, n = boosters.Array(kMaxEntries); i < n; ++i) {
        const JsonReader b = boosters.Index(i);
        b.OnlyMembers({"id", "icon", "levelLimitation"});
        EconomySettings::Booster booster;
        booster.id = b.Member("id").NonEmptyString();
        booster.icon = Picture(b.Member("icon"), sprites);
        booster.levelLimitation = b.Member("levelLimitation").Int(0, 100000);
        s.boosters.push_back(std::move(booster));
    }
    const JsonReader pick = root.Member("pickUp");
    pick.OnlyMembers({"rotateAngle", "repeat", "grow", "rotate", "shrink"});
    s.pickUp.rotateAngle = pick.Member("rotateAngle").Vector3();
    // Counts from 0 to 20 are accepted, and each of the three phase lengths below may be 0 as
    // well.
    s.pickUp.repeat = pick.Member("repeat").Int(0, 20);
    s.pickUp.grow = Seconds(pick.Member("grow"));
    s.pickUp.rotate = Seconds(pick.Member("rotate"));
    s.pickUp.shrink = Seconds(pick.Member("shrink"));
}

}  // namespace

float EconomySettings::StarTimerValues::DurationFor(int tiles) const {
    // Negative tile counts are taken as 0. With the defaults of 4 seconds a tile and a minimum of
    // 30, 5 tiles give 20 and so run for 30, while 20 tiles run for 80.
    return std::max(minimumSeconds, secondsPerTile * static_cast<float>(std::max(0, tiles)));
}

std::optional<EconomySettings> ReadEconomySettings(const ContentFile& file, SpriteRegistry* sprites,
                                                   std::string& error) {
    // A file that failed to load has its own error, which is passed on before any reader is made.
    if (!file.IsValid()) {
        error = file.Error();
        return std::nullopt;
    }
    const JsonReader root = file.Reader();
    // A new section has to be named here as well as read below, or files that use it are refused.
    root.OnlyMembers(
        {"starTimer", "confetti", "coinFlight", "pickUp", "footer", "combo", "boosters", "shop"});
    EconomySettings s;
    ReadStarTimer(root.Member("starTimer"), s.starTimer);
    ReadConfetti(root.Member("confetti"), s.confetti);
    ReadCoinFlight(root.Member("coinFlight"), sprites, s.coinFlight);
    ReadFooter(root.Member("footer"), sprites, s.footer);
    ReadRest(root, sprites, s);
    const JsonReader shop = root.Member("shop");
    shop.OnlyMembers({"heartPrice", "heartGained"});
    s.heartPrice = shop.Member("heartPrice").Int(1, 1000000);
    const JsonReader gained = shop.Member("heartGained");
    gained.OnlyMembers({"duration", "displacement"});
    s.heartGained.duration = Positive(gained.Member("duration"));
    s.heartGained.displacement = gained.Member("displacement").Vector3();
    // The only place where failures in the sections above turn into a result. Until here the
    // struct may be partly filled, so nothing may use it earlier.
    if (!root.IsValid()) {
        error = root.Error();
        return std::nullopt;
    }
    return s;
}

std::optional<EconomySettings> LoadEconomySettings(SpriteRegistry* sprites,
                                                   const std::filesystem::path& root) {
    std::string error;
    // The ContentFile is a temporary that is gone after this statement; the settings hold their
    // own strings and shared sprites, so they don't depend on it.
    auto settings = ReadEconomySettings(ContentFile::Load("economy.json", root), sprites, error);
    if (!settings)
        Log::Error(error);
    return settings;
}

}  // namespace tuvelo
