#pragma once

#include <filesystem>

#include "platform/content/ContentFile.h"
#include "platform/ui/UiLayout.h"

namespace tuvelo {

class Scene;
class SpriteRegistry;
struct SwitcherScreens;

/// Builds the rating prompt's screen (state FEEDBACK) from `screens/feedback.json`: "Rate"
/// answers with the store page, "No Thanks" declines; both are the game manager's answers.
/// An invalid layout (logged) when the file is broken.
UiLayout BuildFeedbackScreen(Scene& scene, SwitcherScreens& screens, SpriteRegistry* sprites,
                             const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
