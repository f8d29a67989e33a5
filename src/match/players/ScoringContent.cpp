#include "match/players/ScoringContent.h"

#include <algorithm>
#include <initializer_list>

#include "platform/Log.h"

namespace tuvelo {
namespace {

Ease ReadEase(const JsonReader& reader) {
    const std::string name = reader.String();
    // Returns before the name is parsed, so a value that is not a string is not also reported as
    // an unknown curve. Linear merely fills the return value, since the failure already refuses
    // the file.
    if (!reader.IsValid())
        return Ease::Linear;
    const std::optional<Ease> ease = ParseEase(name);
    if (!ease) {
        reader.Fail("expected the name of an easing curve (\"Linear\", \"InOutSine\", ...)");
        return Ease::Linear;
    }
    return *ease;
}

/// Seconds that a tween or a wait can take.
float Seconds(const JsonReader& reader, float min = 0.0f) {
    // The upper limit of ten minutes holds for every duration in the file; callers that cannot
    // take 0 raise the lower one.
    return reader.Float(min, 600.0f);
}

void ReadMotion(const JsonReader& r, ScoringSettings::Motion& m) {
    r.OnlyMembers({"selectDistance", "selectDuration", "chooseDuration", "delayRange", "chooseEase",
                   "shiftEase", "shrinkEase"});
    m.selectDistance = r.Member("selectDistance").Float(0.0f, 100.0f);
    m.selectDuration = Seconds(r.Member("selectDuration"));
    // Unlike `selectDuration`, this may not be 0: it is the unit of flights and pulses, so they
    // would take no time at all.
    m.chooseDuration = Seconds(r.Member("chooseDuration"), 0.01f);
    const JsonReader range = r.Member("delayRange");
    range.OnlyMembers({"min", "max"});
    m.delayMin = Seconds(range.Member("min"));
    m.delayMax = Seconds(range.Member("max"));
    // Compared only when the section was read without failure. A min of 0.6 with a max of 0.2 is
    // refused, and the error is put on "max"; equal bounds pass and leave a fixed delay.
    if (range.IsValid() && m.delayMax < m.delayMin) {
        range.Member("max").Fail("expected a number not below \"min\"");
    }
    m.chooseEase = ReadEase(r.Member("chooseEase"));
    m.shiftEase = ReadEase(r.Member("shiftEase"));
    m.shrinkEase = ReadEase(r.Member("shrinkEase"));
}

void ReadLooks(const JsonReader& r, ScoringSettings::Looks& l) {
    r.OnlyMembers({"fillWithRandomSprite", "deselectColor", "selectColor", "opponentSelectColor",
                   "blinkColor", "blinkDuration"});
    l.fillWithRandomSprite = r.Member("fillWithRandomSprite").Bool();
    l.deselectColor = r.Member("deselectColor").Color();
    l.selectColor = r.Member("selectColor").Color();
    l.opponentSelectColor = r.Member("opponentSelectColor").Color();
    l.blinkColor = r.Member("blinkColor").Color();
    // Each half of a blink needs some length, so 0 is refused here too.
    l.blinkDuration = Seconds(r.Member("blinkDuration"), 0.01f);
}

}  // namespace

Result<ScoringSettings> ReadScoring(const ContentFile& file) {
    if (!file.IsValid())
        return Failure{file.Error()};
    ScoringSettings settings;
    const JsonReader root = file.Reader();
    root.OnlyMembers({"score", "motion", "looks", "hint", "executive"});
    const JsonReader score = root.Member("score");
    score.OnlyMembers({"duration"});
    settings.score.duration = Seconds(score.Member("duration"));
    ReadMotion(root.Member("motion"), settings.motion);
    ReadLooks(root.Member("looks"), settings.looks);
    const JsonReader hint = root.Member("hint");
    hint.OnlyMembers({"helpDelay"});
    settings.hint.helpDelay = Seconds(hint.Member("helpDelay"));
    const JsonReader executive = root.Member("executive");
    executive.OnlyMembers({"allowedNoActiveDuration"});
    // At least one second must be allowed, so the inactivity alert cannot be set to come at once.
    settings.executive.allowedNoActiveDuration =
        Seconds(executive.Member("allowedNoActiveDuration"), 1.0f);
    // Has to follow the last read, because a failure in any section is looked for only here.
    if (!root.IsValid())
        return Failure{root.Error()};
    return settings;
}

std::optional<ScoringSettings> LoadScoring(std::string_view relativePath,
                                           const std::filesystem::path& root) {
    return LoadContentFile(relativePath, root, ReadScoring);
}

}  // namespace tuvelo
