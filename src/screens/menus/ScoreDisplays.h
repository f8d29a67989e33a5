#pragma once

#include <filesystem>
#include <optional>

#include "platform/content/ContentFile.h"
#include "platform/ui/UiLayout.h"

namespace tuvelo {

class CPIHand;
class Scene;
class Score;
class SpriteRegistry;

/// The match's two score displays on a canvas of their own above the screens, so that a pause
/// (which hides the play screen) never deactivates them. The human's display is created
/// first: it registers first and so wins ties.
struct ScoreDisplays {
    UiLayout layout;
    Score* player = nullptr;
    Score* opponent = nullptr;
};

/// Builds `screens/scores.json` with a "player score" and an "ai score" display counting up
/// over `duration` seconds. None (logged, nothing built) when the layout is broken.
std::optional<ScoreDisplays> BuildScoreDisplays(
    Scene& scene, float duration, SpriteRegistry* sprites,
    const std::filesystem::path& root = DefaultContentDir());

/// The pointer hand for recording videos, on a canvas above everything, invisible until the
/// A key. None (logged) when the layout is broken.
CPIHand* BuildCpiHand(Scene& scene, SpriteRegistry* sprites,
                      const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
