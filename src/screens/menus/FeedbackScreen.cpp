/*
 * Builds the rating prompt and passes its two answers to the game manager; nothing is added to the
 * scene until the layout has loaded and has both buttons.
 */
#include "screens/menus/FeedbackScreen.h"

#include "core/GameManager.h"
#include "platform/Scene.h"
#include "screens/menus/ScreenWiring.h"
#include "screens/switcher/SwitcherScreens.h"

namespace tuvelo {

UiLayout BuildFeedbackScreen(Scene& scene, SwitcherScreens& screens, SpriteRegistry* sprites,
                             const std::filesystem::path& root) {
    const auto layoutSpec = LoadUiLayout("feedback", sprites, root);
    if (!layoutSpec || !ScreenWiring::CheckElements(*layoutSpec, {"Card/Rate", "Card/Not Now"}))
        return {};
    Scene::Build build(scene);
    UiLayout layout = ScreenWiring::AddScreen(scene, screens, AppState::FEEDBACK, *layoutSpec);
    ScreenWiring::OnClick(layout, "Card/Rate", [] {
        // Looked up at the click, not when the screen is built, so the manager may be created
        // later; without one the click does nothing.
        if (GameManager* game = GameManager::Instance())
            game->ShowIntent();
    });
    ScreenWiring::OnClick(layout, "Card/Not Now", [] {
        if (GameManager* game = GameManager::Instance())
            game->DontLikeGame();
    });
    return layout;
}

}  // namespace tuvelo
