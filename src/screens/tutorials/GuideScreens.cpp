#include "screens/tutorials/GuideScreens.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/menus/ScreenWiring.h"
#include "screens/tutorials/FirstVisitGuide.h"
#include "screens/tutorials/ViewTutorials.h"

namespace tuvelo {

GuideSpec MainMenuGuide() {
    return {"guide-main-menu",
            "guide seen main menu",
            {{"Coins", "Coins"}, {"Hearts", "Hearts"}, {"Settings", "Settings"}, {"Play", ""}}};
}

GuideSpec SkinShopGuide() {
    return {"guide-skin-shop",
            "guide seen skin shop",
            {{"Tabs", "Panel/Tabs"},
             {"Carousel", "Panel/Carousel"},
             {"Buy", "Panel/Buy"},
             {"More Coins", "Panel/More Coins"}}};
}

namespace {
bool Complete(const UiLayoutSpec& layout, const UiLayout& screen, const GuideSpec& layoutSpec) {
    bool complete =
        ScreenWiring::CheckElements(layout, {"Overlay", "Overlay/Pages", "Overlay/Hand",
                                             "Overlay/Guide Next", "Overlay/Guide Next/Label"});
    for (const auto& [page, target] : layoutSpec.pages) {
        if (!ScreenWiring::HasElement(layout, "Overlay/Pages/" + page)) {
            Log::Error(layoutSpec.file + ".json: expected an element at \"Overlay/Pages/" + page +
                       "\"");
            complete = false;
        }
        if (!target.empty() && screen.Find(target) == nullptr) {
            Log::Error(layoutSpec.file + ": the screen has no \"" + target + "\" to point at");
            complete = false;
        }
    }
    return complete;
}
}  // namespace

FirstVisitGuide* BuildFirstVisitGuide(Scene& scene, const UiLayout& screen,
                                      const GuideSpec& layoutSpec, SettingsStore* settings,
                                      SpriteRegistry* sprites, const std::filesystem::path& root) {
    const auto layout = LoadUiLayout(layoutSpec.file, sprites, root);
    if (!layout || !Complete(*layout, screen, layoutSpec))
        return nullptr;
    Scene::Build build(scene);
    const UiLayout guide = BuildUiLayout(scene, screen.Root(), *layout);
    auto* pages = guide.Find("Overlay/Pages")->AddComponent<Tutorial>();
    auto* tour = guide.Root()->AddComponent<FirstVisitGuide>();
    for (const auto& [page, target] : layoutSpec.pages) {
        pages->views.push_back(guide.Get<Image>("Overlay/Pages/" + page));
        tour->targets.push_back(target.empty() ? nullptr : screen.Get<RectTransform>(target));
    }
    tour->settings = settings;
    tour->key = layoutSpec.key;
    tour->pages = pages;
    GameObject* hand = guide.Find("Overlay/Hand");
    tour->hand = hand->AddComponent<FadeTapTutorial>();
    tour->hand->handImage = guide.Get<Text>("Overlay/Hand");
    tour->handRect = hand->GetComponent<RectTransform>();
    tour->overlay = guide.Get<CanvasGroup>("Overlay");
    tour->nextLabel = guide.Get<Text>("Overlay/Guide Next/Label");
    ScreenWiring::OnClick(guide, "Overlay/Guide Next", [tour] { tour->Next(); });
    return tour;
}

}  // namespace tuvelo
