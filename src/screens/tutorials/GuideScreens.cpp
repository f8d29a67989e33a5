/*
 * Holds the page lists of four screen tours and turns such a list into a working
 * `FirstVisitGuide`. The builder loads the tour's layout and checks it against the screen before
 * it creates objects, so a failed check leaves the scene unchanged and the later steps can use the
 * checked elements without testing for null. It then fills the pages and targets, adds the shades,
 * ties the button to the pages and connects its click to `Next`.
 */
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

// Each pair is a page name, looked up under "Overlay/Pages/" in the tour's layout, and a path on
// the screen itself. Renaming either element without changing the pair makes the build return
// null. "Play" has an empty path, so that page shows without a hand.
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

GuideSpec GalleryGuide() {
    return {"guide-gallery",
            "guide seen gallery",
            {{"Pictures", "Caption"},
             {"Pieces", ""},
             {"Browse", "Browse/Next"},
             {"Back", "Header/Back"}}};
}

GuideSpec ChestRoomGuide() {
    return {"guide-chest-room",
            "guide seen chest room",
            {{"Level Chest", "Level Chest"}, {"Star Chest", "Star Chest"}, {"Counters", "Coins"}}};
}

namespace {

// Carries on after a failure, so one run reports all the missing pages and targets instead of the
// first alone. Pages are sought in the loaded layout, which is not built yet, and targets in the
// screen, which is.
bool Complete(const UiLayoutSpec& layout, const UiLayout& screen, const GuideSpec& layoutSpec) {
    bool complete =
        ScreenWiring::CheckElements(layout, {"Overlay", "Overlay/Pages", "Overlay/Hand",
                                             "Overlay/Guide Next", "Overlay/Guide Next/Label"});
    if (!layout.root.canvas) {
        Log::Error(layoutSpec.file +
                   ".json: expected a \"canvas\" at the root: a tour draws over "
                   "every screen");
        complete = false;
    }
    for (const auto& [page, target] : layoutSpec.pages) {
        if (!ScreenWiring::HasElement(layout, "Overlay/Pages/" + page)) {
            Log::Error(layoutSpec.file + ".json: expected an element at \"Overlay/Pages/" + page +
                       "\"");
            complete = false;
        }
        // An empty target is valid: the gallery's "Pieces" page needs only its page element, while
        // "Browse" also needs "Browse/Next" on the screen.
        if (!target.empty() && screen.Find(target) == nullptr) {
            Log::Error(layoutSpec.file + ": the screen has no \"" + target + "\" to point at");
            complete = false;
        }
    }
    return complete;
}

/// The overlay's colour moves to four shades round the target, under the pages, the hand and
/// the button; the overlay itself stays a clear pane that takes every tap.
void AddShades(Scene& scene, const UiLayout& guide, FirstVisitGuide& tour) {
    GameObject* overlay = guide.Find("Overlay");
    auto* pane = overlay->GetComponent<Image>();
    // The colour is copied before the pane is cleared, or the shades would turn out clear too. An
    // overlay without an image gets black at 0.7 alpha.
    const Color dim = pane ? pane->color : Color{0, 0, 0, 0.7f};
    if (pane != nullptr)
        pane->color = {0, 0, 0, 0};
    // The order must match `shades`, which `LightTarget` unpacks as above, below, left, right.
    // There must be at least as many names as shades, because the loop runs to the size of
    // `shades`.
    const char* names[] = {"Shade Above", "Shade Below", "Shade Left", "Shade Right"};
    for (std::size_t i = 0; i < tour.shades.size(); ++i) {
        GameObject* shade = scene.CreateObject(names[i], overlay);
        tour.shades[i] = shade->AddComponent<RectTransform>();
        auto* image = shade->AddComponent<Image>();
        image->color = dim;
        image->raycastTarget = false;
    }
    // The shades were added after these elements and would cover them. Moving each one to the end
    // in turn leaves the order shades, pages, hand, button, with the button on top.
    for (const char* above : {"Overlay/Pages", "Overlay/Hand", "Overlay/Guide Next"})
        guide.Find(above)->SetAsLastSibling();
}

/// The page button keeps its offset from the first page on every page, when they are all
/// anchored alike.
void FollowPages(const UiLayout& guide, const GuideSpec& layoutSpec, FirstVisitGuide& tour) {
    auto* next = guide.Get<RectTransform>("Overlay/Guide Next");
    if (tour.pages->views.empty() || tour.pages->views.front() == nullptr)
        return;
    const auto* first = tour.pages->views.front()->Object().GetComponent<RectTransform>();
    if (next == nullptr || first == nullptr)
        return;
    // An anchored position counts from the anchors, so one offset fits several pages only if their
    // anchors equal the button's. A single page that differs leaves `nextRect` null, and the
    // button then stays where the layout put it.
    for (const auto& page : layoutSpec.pages) {
        const auto* rect = guide.Get<RectTransform>("Overlay/Pages/" + page.first);
        if (rect == nullptr || rect->anchorMin != next->anchorMin ||
            rect->anchorMax != next->anchorMax)
            return;
    }
    tour.nextRect = next;
    // With the first page at y 100 and the button at y -60 the offset is -160, so a page at y 300
    // puts the button at y 140.
    tour.nextOffset = next->anchoredPosition - first->anchoredPosition;
}

}  // namespace

FirstVisitGuide* BuildFirstVisitGuide(Scene& scene, const UiLayout& screen,
                                      const GuideSpec& layoutSpec, SettingsStore* settings,
                                      SpriteRegistry* sprites, const std::filesystem::path& root) {
    const auto layout = LoadUiLayout(layoutSpec.file, sprites, root);
    if (!layout || !Complete(*layout, screen, layoutSpec))
        return nullptr;
    // Lives until the function returns, so it spans the assignments below. The tour's `OnEnable`
    // reads `settings`, `key`, `overlay` and `pages`, which therefore have to be set before the
    // tour is enabled.
    Scene::Build build(scene);
    const UiLayout guide = BuildUiLayout(scene, nullptr, *layout);
    auto* pages = guide.Find("Overlay/Pages")->AddComponent<Tutorial>();
    // On the screen, so the tour comes and goes with it.
    auto* tour =
        scene.CreateObject(layoutSpec.file, screen.Root())->AddComponent<FirstVisitGuide>();
    // Both lists grow by one entry per page, null targets included, because the tour uses the
    // pager's index to look up the target. Skipping an empty target would shift the hand on all
    // later pages.
    for (const auto& [page, target] : layoutSpec.pages) {
        pages->views.push_back(guide.Get<Image>("Overlay/Pages/" + page));
        tour->targets.push_back(target.empty() ? nullptr : screen.Get<RectTransform>(target));
    }
    tour->settings = settings;
    tour->key = layoutSpec.key;
    tour->pages = pages;
    AddShades(scene, guide, *tour);
    // Has to follow the loop and the assignment of `tour->pages`, since it measures from the first
    // entry of `views`.
    FollowPages(guide, layoutSpec, *tour);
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
