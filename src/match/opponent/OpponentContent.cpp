/*
 * Reads the opponent's JSON into an OpponentContent and works out which ranges hold at a given
 * level. The readers carry on after a bad value and note the failure; ReadOpponentContent asks the
 * top reader once at the end, so the caller gets either the whole content or an error. RangesFor
 * relies on what ReadBands enforces, namely that the bands' levels strictly rise.
 */
#include "match/opponent/OpponentContent.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/Log.h"

namespace tuvelo {

namespace {

/// [min, max] with min <= max, both from `low` to `high`.
Range ReadRange(const JsonReader& reader, float low, float high) {
    reader.Array(2, 2);
    const float min = reader.Index(0).Float(low, high);
    const float max = reader.Index(1).Float(low, high);
    // The order is compared only while reading has succeeded, so a bound that could not be read
    // does not also draw a complaint about its order.
    if (reader.IsValid() && min > max)
        reader.Fail("expected [min, max] with min <= max");
    return Range(min, max);
}

// Fails on the first length without an index and stops there, so one message names one length. The
// casts drop fractions: [3.5, 5.9] checks 3, 4 and 5. After an earlier failure the bounds mean
// nothing, and the check is skipped.
void CheckLengths(const JsonReader& reader, const Range& range,
                  std::span<const int> indexedLengths) {
    if (!reader.IsValid())
        return;
    const int first = static_cast<int>(range.min);
    const int last = static_cast<int>(range.max);
    for (int length = first; length <= last; ++length) {
        if (std::find(indexedLengths.begin(), indexedLengths.end(), length) ==
            indexedLengths.end()) {
            reader.Fail("expected word lengths that have a word index (none for " +
                        std::to_string(length) + ")");
            return;
        }
    }
}

// Moves each bound on its own. For t from 0 to 1, two ranges with min <= max give another such
// range: [3, 4] and [5, 8] at t = 0.5 give [4, 6].
Range Lerp(const Range& a, const Range& b, float t) {
    return Range(a.min + (b.min - a.min) * t, a.max + (b.max - a.max) * t);
}

OpponentRanges ReadRanges(const JsonReader& reader, std::span<const int> indexedLengths) {
    OpponentRanges r;
    // Words of fewer than three tiles are never found, so a length below 3 always fails.
    const JsonReader lengths = reader.Member("wordNumberRange");
    r.wordNumberRange = ReadRange(lengths, 3, 100);
    CheckLengths(lengths, r.wordNumberRange, indexedLengths);
    r.timePeriodRange = ReadRange(reader.Member("timePeriodRange"), 0, 3600);
    r.findWordRange = ReadRange(reader.Member("findWordRange"), 0, 3600);
    return r;
}

std::vector<OpponentBand> ReadBands(const JsonReader& reader, std::span<const int> indexedLengths) {
    std::vector<OpponentBand> bands;
    // The list needs at least one band; content without bands leaves the member out instead.
    const std::size_t count = reader.Array(1, 1000);
    for (std::size_t i = 0; i < count; ++i) {
        const JsonReader band = reader.Index(i);
        band.OnlyMembers({"fromLevel", "wordNumberRange", "timePeriodRange", "findWordRange"});
        const JsonReader from = band.Member("fromLevel");
        OpponentBand b{from.Int(0, 1 << 20), ReadRanges(band, indexedLengths)};
        // Levels must strictly rise, since RangesFor divides by the difference of neighbouring
        // levels: a 5 after a 5 would make that 0. A refused band is still pushed, which does no
        // harm because the final check drops the whole content.
        if (from.IsValid() && !bands.empty() && b.fromLevel <= bands.back().fromLevel)
            from.Fail("expected a level above the band before's");
        bands.push_back(b);
    }
    return bands;
}

}  // namespace

// With bands from levels 10 and 20, level 5 gets the defaults, level 15 an even mix of both bands,
// and level 20 or more the last band unchanged. A single band skips the loop and holds from its
// level on.
OpponentRanges OpponentContent::RangesFor(const OpponentRanges& defaults,
                                          const std::vector<OpponentBand>& bands, int level) {
    if (bands.empty() || level < bands.front().fromLevel)
        return defaults;
    for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
        const OpponentBand& a = bands[i];
        const OpponentBand& b = bands[i + 1];
        // Passing this test means that a.fromLevel <= level < b.fromLevel: the check at the top
        // covers the first band, and each `continue` covers the next. So t stays at least 0 and
        // below 1.
        if (level >= b.fromLevel)
            continue;
        // Both differences become floats before the division; as integers they would give 0 for
        // every level inside the ramp.
        const float t =
            static_cast<float>(level - a.fromLevel) / static_cast<float>(b.fromLevel - a.fromLevel);
        return {Lerp(a.ranges.wordNumberRange, b.ranges.wordNumberRange, t),
                Lerp(a.ranges.timePeriodRange, b.ranges.timePeriodRange, t),
                Lerp(a.ranges.findWordRange, b.ranges.findWordRange, t)};
    }
    return bands.back().ranges;
}

Result<OpponentContent> ReadOpponentContent(const ContentFile& file,
                                            std::span<const int> indexedLengths) {
    if (!file.IsValid())
        return Failure{file.Error()};
    const JsonReader top = file.Reader();
    top.OnlyMembers({"id", "scoreID", "holderID", "wordNumberRange", "timePeriodRange",
                     "findWordRange", "bands", "playKeyCode", "agent"});
    OpponentContent content;
    content.id = top.Member("id").NonEmptyString();
    content.scoreID = top.Member("scoreID").NonEmptyString();
    content.holderID = top.Member("holderID").NonEmptyString();
    const OpponentRanges defaults = ReadRanges(top, indexedLengths);
    content.wordNumberRange = defaults.wordNumberRange;
    content.timePeriodRange = defaults.timePeriodRange;
    content.findWordRange = defaults.findWordRange;
    if (top.Has("bands"))
        content.bands = ReadBands(top.Member("bands"), indexedLengths);
    const JsonReader key = top.Member("playKeyCode");
    const std::string keyName = key.String();
    // The name is looked up only if a string was read, so a value of the wrong type keeps its own
    // error.
    if (key.IsValid()) {
        if (std::optional<Key> parsed = KeyFromName(keyName)) {
            content.playKeyCode = *parsed;
        } else {
            key.Fail("expected a key name such as \"P\" or \"Space\"");
        }
    }
    const JsonReader agent = top.Member("agent");
    agent.OnlyMembers({"delayFrameCount"});
    content.delayFrameCount = agent.Member("delayFrameCount").Int(1, 1 << 20);
    // Must come after the last read: the values gathered so far may be fallbacks from failed
    // reads, and only this check keeps them from the caller.
    if (!top.IsValid())
        return Failure{top.Error()};
    return content;
}

std::optional<OpponentContent> LoadOpponentContent(std::string_view relativePath,
                                                   const std::filesystem::path& root,
                                                   std::span<const int> indexedLengths) {
    // The loader's callback receives only the file, so the lambda carries the indexed lengths
    // along.
    return LoadContentFile(relativePath, root, [&](const ContentFile& file) {
        return ReadOpponentContent(file, indexedLengths);
    });
}

}  // namespace tuvelo
