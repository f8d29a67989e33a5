#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/utilities/Range.h"
#include "match/words/WordContent.h"
#include "platform/content/ContentFile.h"
#include "platform/input/Key.h"

namespace tuvelo {

/// The computer opponent's editor values (`content/opponent.json`):
/// {"id", "scoreID", "holderID", "wordNumberRange": [min, max], "timePeriodRange": [min, max],
///  "findWordRange": [min, max], "playKeyCode": key name, "agent": {"delayFrameCount": n}}.
/// Ranges are in tiles and seconds. Every word length the first range can give (the whole
/// numbers from its min to its max) must have a word index, or the opponent could never play.
/// An optional "bands" list gives the three ranges from a level on ("fromLevel", the "level"
/// note as it counts, the menu showing one more); between two bands each bound ramps linearly
/// with the level, and past the last band its values hold. Below the first band, and without
/// bands, the top-level ranges hold.
struct OpponentRanges {
    Range wordNumberRange;
    Range timePeriodRange;
    Range findWordRange;
};

struct OpponentBand {
    int fromLevel = 0;
    OpponentRanges ranges;
};

struct OpponentContent {
    std::string id;
    std::string scoreID;
    std::string holderID;
    Range wordNumberRange;
    Range timePeriodRange;
    Range findWordRange;
    Key playKeyCode = Key::None;
    int delayFrameCount = 1;
    /// In rising order of `fromLevel`.
    std::vector<OpponentBand> bands;

    OpponentRanges DefaultRanges() const {
        return {wordNumberRange, timePeriodRange, findWordRange};
    }
    /// The ranges of a level, ramped between the bands around it.
    static OpponentRanges RangesFor(const OpponentRanges& defaults,
                                    const std::vector<OpponentBand>& bands, int level);
};

/// Checks the whole file; nothing is logged here.
Result<OpponentContent> ReadOpponentContent(
    const ContentFile& file, std::span<const int> indexedLengths = wordfiles::kShippedLengths);

/// Loads `content/opponent.json`; none, with one error line, when it is refused.
std::optional<OpponentContent> LoadOpponentContent(
    std::string_view relativePath = "opponent.json",
    const std::filesystem::path& root = DefaultContentDir(),
    std::span<const int> indexedLengths = wordfiles::kShippedLengths);

}  // namespace tuvelo
