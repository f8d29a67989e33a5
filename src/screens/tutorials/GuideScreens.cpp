#include "screens/tutorials/GuideScreens.h"

#include "platform/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/menus/ScreenWiring.h"
#include "screens/tutorials/FirstVisitGuide.h"
#include "screens/tutorials/ViewTutorials.h"

namespace tuvelo {

FirstVisitGuide* BuildMainMenuGuide(Scene& scene, const UiLayout& mainMenu, SettingsStore* settings,
                                    SpriteRegistry* sprites, const std::filesystem::path& root) {
    const auto spec = LoadUiLayout("guide-main-menu", sprites, root);
    if (!spec || !ScreenWiring::CheckElements(
                     *spec, {"Overlay", "Overlay/Pages/Coins", "Overlay/Pages/Hearts",
                             "Overlay/Pages/Settings", "Overlay/Pages/Play", "Overlay/Hand",
                             "Overlay/Guide Next", "Overlay/Guide Next/Label"})) {
        return nullptr;
    }
    Scene::Build build(scene);
    const UiLayout guide = BuildUiLayout(scene, mainMenu.Root(), *spec);
    auto* pages = guide.Find("Overlay/Pages")->AddComponent<Tutorial>();
    for (const char* page : {"Coins", "Hearts", "Settings", "Play"})
        pages->views.push_back(guide.Get<Image>(std::string("Overlay/Pages/") + page));
    auto* tour = guide.Root()->AddComponent<FirstVisitGuide>();
    tour->settings = settings;
    tour->key = "guide seen main menu";
    tour->pages = pages;
    GameObject* hand = guide.Find("Overlay/Hand");
    tour->hand = hand->AddComponent<FadeTapTutorial>();
    tour->hand->handImage = guide.Get<Text>("Overlay/Hand");
    tour->handRect = hand->GetComponent<RectTransform>();
    tour->targets = {mainMenu.Get<RectTransform>("Coins"), mainMenu.Get<RectTransform>("Hearts"),
                     mainMenu.Get<RectTransform>("Settings"), nullptr};
    tour->overlay = guide.Get<CanvasGroup>("Overlay");
    tour->nextLabel = guide.Get<Text>("Overlay/Guide Next/Label");
    ScreenWiring::OnClick(guide, "Overlay/Guide Next", [tour] { tour->Next(); });
    return tour;
}

}  // namespace tuvelo
