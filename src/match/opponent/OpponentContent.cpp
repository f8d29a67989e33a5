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
    if (reader.IsValid() && min > max)
        reader.Fail("expected [min, max] with min <= max");
    return Range(min, max);
}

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

}  // namespace

Result<OpponentContent> ReadOpponentContent(const ContentFile& file,
                                            std::span<const int> indexedLengths) {
    if (!file.IsValid())
        return Failure{file.Error()};
    const JsonReader top = file.Reader();
    top.OnlyMembers({"id", "scoreID", "holderID", "wordNumberRange", "timePeriodRange",
                     "findWordRange", "playKeyCode", "agent"});
    OpponentContent content;
    content.id = top.Member("id").NonEmptyString();
    content.scoreID = top.Member("scoreID").NonEmptyString();
    content.holderID = top.Member("holderID").NonEmptyString();
    // Words of fewer than three tiles are never found, so a length below 3 always fails.
    const JsonReader lengths = top.Member("wordNumberRange");
    content.wordNumberRange = ReadRange(lengths, 3, 100);
    CheckLengths(lengths, content.wordNumberRange, indexedLengths);
    content.timePeriodRange = ReadRange(top.Member("timePeriodRange"), 0, 3600);
    content.findWordRange = ReadRange(top.Member("findWordRange"), 0, 3600);
    const JsonReader key = top.Member("playKeyCode");
    const std::string keyName = key.String();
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
    if (!top.IsValid())
        return Failure{top.Error()};
    return content;
}

std::optional<OpponentContent> LoadOpponentContent(std::string_view relativePath,
                                                   const std::filesystem::path& root,
                                                   std::span<const int> indexedLengths) {
    return LoadContentFile(relativePath, root, [&](const ContentFile& file) {
        return ReadOpponentContent(file, indexedLengths);
    });
}

}  // namespace tuvelo
