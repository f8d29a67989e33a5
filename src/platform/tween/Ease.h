#pragma once

#include <optional>
#include <string_view>

namespace tuvelo {

/// Easing curves of tweens. Every curve maps 0 to exactly 0 and 1 to exactly 1; Back and
/// Elastic overshoot on the way.
enum class Ease {
    Default,  ///< The library default: OutQuad for tweens (sequences run linear).
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased progress for `t` in [0, 1]; `t` outside is clamped first.
float Evaluate(Ease ease, float t);

/// The curve of a content-file name such as "InOutSine"; none for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

/// The name ParseEase reads back, for messages and content files.
std::string_view EaseName(Ease ease);

}  // namespace tuvelo
