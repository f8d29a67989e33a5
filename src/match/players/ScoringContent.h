#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/content/ContentFile.h"
#include "platform/tween/Ease.h"

namespace tuvelo {

/// The values of `scoring.json`: what the editor sets on the score displays, the tiles'
/// motion and looks, the hint and the executive.
struct ScoringSettings {
    struct ScoreValues {
        /// Seconds of each count-up and shake.
        float duration = 2.0f;
    } score;

    struct Motion {
        float selectDistance = 3.0f;
        /// Seconds of the lift towards the camera under a finger.
        float selectDuration = 0.2f;
        /// The unit d of flights and pulses, in seconds.
        float chooseDuration = 0.5f;
        /// Bounds of the random delay before a tile pops in, in seconds.
        float delayMin = 0.0f, delayMax = 0.6f;
        Ease chooseEase = Ease::OutCubic;
        Ease shiftEase = Ease::OutBack;
        Ease shrinkEase = Ease::InOutSine;
    } motion;

    struct Looks {
        bool fillWithRandomSprite = true;
        Color deselectColor = Color::White();
        Color selectColor = Color::White();
        Color opponentSelectColor = Color::White();
        Color blinkColor = Color::White();
        /// Seconds of each half of a hint blink.
        float blinkDuration = 0.4f;
    } looks;

    struct Hint {
        /// Seconds the player may leave the field untouched before a hint blinks.
        float helpDelay = 6.0f;
    } hint;

    struct ExecutiveValues {
        /// Seconds of play without a holder change or a score before the inactivity alert.
        float allowedNoActiveDuration = 30.0f;
    } executive;
};

/// Checks every value; a refusal reads "scoring.json: /motion/chooseEase: ...". Nothing is logged
/// here.
Result<ScoringSettings> ReadScoring(const ContentFile& file);
/// Loads `scoring.json` below `root`; none, with one error line, when it is broken.
std::optional<ScoringSettings> LoadScoring(std::string_view relativePath = "scoring.json",
                                           const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
