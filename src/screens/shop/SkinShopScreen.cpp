/*
 * Builds the skin shop from four layout files: the screen, a page, a tab and a dot. The files are
 * loaded and checked before the scene is touched, so a missing file or element yields no screen
 * instead of half of one. The screen is then built hidden, a ChangeSkinUI is attached and its
 * fields are filled from layout paths. Pages, tabs and dots are not built here: ChangeSkinUI and
 * Pagination receive templates and call them when they need one.
 */
#include "screens/shop/SkinShopScreen.h"

#include <memory>
#include <string>

#include "ads/AdManager.h"
#include "ads/RewardedButton.h"
#include "core/AppState.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"
#include "screens/menus/ScreenWiring.h"
#include "screens/shop/ChangeSkinUI.h"
#include "screens/shop/SkinShopParts.h"
#include "screens/switcher/SwitcherScreens.h"
#include "skins/SkinList.h"

namespace tuvelo {
namespace {

// Must agree with kSkinsPerPage in ChangeSkinUI.cpp. If a page had fewer places than its run of
// skins, ChangeSkinPanel::ReFill would log an error and stop partway.
constexpr int kPlacesPerPage = 9;

using Template = std::function<GameObject*(GameObject& parent)>;

// The returned function holds a share of the layout description, because it is called long after
// BuildSkinShop has returned. The scene is held by reference and must outlive the template.
Template PageTemplate(Scene& scene, std::shared_ptr<const UiLayoutSpec> layoutSpec) {
    return [&scene, layoutSpec](GameObject& parent) -> GameObject* {
        Scene::Build build(scene);
        UiLayout page = BuildUiLayout(scene, &parent, *layoutSpec);
        if (!page.IsValid())
            return nullptr;
        // The layout's names count from 1, "Place 1" to "Place 9", while ChangeSkinPanel::Place
        // takes an index from 0.
        for (int i = 1; i <= kPlacesPerPage; ++i) {
            const std::string path = "Place " + std::to_string(i);
            GameObject* object = page.Find(path);
            if (object == nullptr)
                continue;
            auto* place = object->AddComponent<ChangeSkinButton>();
            place->id = "skin place";
            place->button = object->GetComponent<Button>();
            place->icon = page.Get<Image>(path + "/Icon");
            place->buyButton = page.Get<Image>(path + "/Price Badge");
            place->price = page.Get<Text>(path + "/Price Badge/Price");
            place->owned = page.Find(path + "/Owned");
            place->unlockInChestRoom = page.Find(path + "/Chest");
            place->selected = page.Find(path + "/Selected");
        }
        page.Root()->AddComponent<ChangeSkinPanel>()->id = "skin page";
        return page.Root();
    };
}

Template TabTemplate(Scene& scene, std::shared_ptr<const UiLayoutSpec> layoutSpec) {
    return [&scene, layoutSpec](GameObject& parent) -> GameObject* {
        Scene::Build build(scene);
        UiLayout tab = BuildUiLayout(scene, &parent, *layoutSpec);
        if (!tab.IsValid())
            return nullptr;
        // The component sits on the tab's root, where CreateStatesButtons looks for it. The
        // label's text is filled in there too, and that text is later the ID the click event
        // carries.
        auto* button = tab.Root()->AddComponent<SkinTypeButton>();
        button->image = tab.Root()->GetComponent<Image>();
        if (auto* click = tab.Root()->GetComponent<Button>())
            click->onClick.AddListener([button] { button->Click(); });
        return tab.Root();
    };
}

Template DotTemplate(Scene& scene, std::shared_ptr<const UiLayoutSpec> layoutSpec) {
    return [&scene, layoutSpec](GameObject& parent) -> GameObject* {
        Scene::Build build(scene);
        // No validity check here: the root is passed on as it is, and Pagination::Add gives up on
        // a null dot.
        return BuildUiLayout(scene, &parent, *layoutSpec).Root();
    };
}

// Call this once `ui.carousel` is set: the arrows capture its value at this moment, not the field.
// The other buttons go through the shop itself.
void Wire(const UiLayout& l, ChangeSkinUI& ui) {
    using ScreenWiring::OnClick;
    ChangeSkinUI* shop = &ui;
    OnClick(l, "Header/Close", [shop] { shop->Close(); });
    OnClick(l, "Panel/Buy", [shop] { shop->Buy(); });
    OnClick(l, "Panel/More Coins", [shop] { shop->GetMoreCoin(); });
    ScrollSnap* pages = ui.carousel;
    OnClick(l, "Panel/Next", [pages] { pages->NextScreen(); });
    OnClick(l, "Panel/Previous", [pages] { pages->PreviousScreen(); });
}

}  // namespace

std::optional<SkinShopScreen> BuildSkinShop(Scene& scene, SwitcherScreens& screens,
                                            SkinsLists& catalogue, SpriteRegistry* sprites,
                                            const std::filesystem::path& root) {
    const auto shop = LoadUiLayout("skin-shop", sprites, root);
    const auto page = LoadUiLayout("skin-shop-page", sprites, root);
    const auto tab = LoadUiLayout("skin-shop-tab", sprites, root);
    const auto dot = LoadUiLayout("skin-shop-dot", sprites, root);
    if (!shop || !page || !tab || !dot)
        return std::nullopt;
    bool complete = ScreenWiring::CheckElements(
        *shop, {"Header/Close", "Header/Money/Money Value", "Panel/Tabs", "Panel/Carousel",
                "Panel/Carousel/Pages", "Panel/Dots", "Panel/Buy", "Panel/Buy/Label",
                "Panel/More Coins", "Panel/Next", "Panel/Previous", "Panel/Message"});
    // The check stands to the left of && so that it runs even after an earlier failure. The other
    // way round, the first miss would silence the logs of the remaining layouts.
    complete = ScreenWiring::CheckElements(*tab, {"Label"}) && complete;
    for (int i = 1; i <= kPlacesPerPage; ++i) {
        const std::string place = "Place " + std::to_string(i);
        complete =
            ScreenWiring::CheckElements(*page, {place, place + "/Icon", place + "/Price Badge",
                                                place + "/Price Badge/Price", place + "/Owned",
                                                place + "/Chest", place + "/Selected"}) &&
            complete;
    }
    // Without a controller, AddScreen would build the screen but register it for no state, so the
    // shop could not be switched to.
    if (!complete || !screens.controller || !screens.canvas)
        return std::nullopt;

    Scene::Build build(scene);
    SkinShopScreen s;
    s.layout = ScreenWiring::AddScreen(scene, screens, AppState::CHANGE_SKIN, *shop);
    const UiLayout& l = s.layout;
    // Hangs below the root that AddScreen has already hidden, so the fields are filled before the
    // state brings the shop into view.
    GameObject* uiObject = scene.CreateObject("Change Skin UI", l.Root());
    ChangeSkinUI& ui = *uiObject->AddComponent<ChangeSkinUI>();
    ui.skinsLists = &catalogue;
    // Each template gets its own copy of the description, since the loaded ones are locals that
    // end with this function.
    ui.panelTemplate = PageTemplate(scene, std::make_shared<const UiLayoutSpec>(*page));
    ui.stateButtonTemplate = TabTemplate(scene, std::make_shared<const UiLayoutSpec>(*tab));
    // Find is dereferenced without a test here and for the dots because CheckElements has already
    // required both paths.
    ui.carousel = l.Find("Panel/Carousel")->AddComponent<ScrollSnap>();
    ui.carousel->content = l.Get<RectTransform>("Panel/Carousel/Pages");
    ui.stateCarousel = l.Find("Panel/Tabs");
    ui.pagination = l.Find("Panel/Dots")->AddComponent<Pagination>();
    ui.pagination->toggleTemplate = DotTemplate(scene, std::make_shared<const UiLayoutSpec>(*dot));
    ui.getMoreCoinButton = l.Get<Button>("Panel/More Coins");
    // Usable only while its ad is loaded, with a wait indicator meanwhile.
    if (ui.getMoreCoinButton)
        MakeRewardedButton(*ui.getMoreCoinButton, AdManager::MoreCoin);
    ui.buyButton = l.Get<Button>("Panel/Buy");
    // The same element as the button above: the Button takes the clicks, while UpdateBuyButton
    // tints the Image.
    ui.buyButtonImage = l.Get<Image>("Panel/Buy");
    ui.buyLabel = l.Get<Text>("Panel/Buy/Label");
    ui.moneyText = l.Get<Text>("Header/Money/Money Value");
    ui.message = l.Get<Text>("Panel/Message");
    ui.previousArrow = l.Find("Panel/Previous");
    ui.nextArrow = l.Find("Panel/Next");
    Wire(l, ui);
    // A plain pointer to the component on `uiObject`; the returned struct does not keep it alive.
    s.ui = &ui;
    return s;
}

}  // namespace tuvelo
