#pragma once

#include <filesystem>
#include <optional>

#include "platform/Math.h"
#include "platform/content/ContentFile.h"

namespace tuvelo {

/// The values of `submission.json`: the executive's patience, the countdown and the submit
/// button's colours.
struct SubmissionSettings {
    /// Seconds of play without a move before the inactivity countdown starts.
    float allowedNoActiveDuration = 20;
    /// Seconds of the countdown.
    float alertDuration = 10;
    /// The button's plate, lit and dark, and its label's colours on each.
    Color enableColor = Color::White();
    Color disableColor{1, 1, 1, 0.35f};
    Color labelEnableColor = Color::Black();
    Color labelDisableColor{0.5f, 0.5f, 0.5f, 1};
};

/// The settings, or none (with one error line naming file, key and expectation).
std::optional<SubmissionSettings> LoadSubmissionSettings(
    const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
