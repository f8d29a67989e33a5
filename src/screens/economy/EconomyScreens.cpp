/*
 * Turns layout files and content settings into the working economy screens, and builds the tab
 * footer from a layout made in code. BuildEconomyScreens loads and checks every layout first, then
 * builds the objects, and last lets one Wire function per screen add components, fill their fields
 * from the content and connect the clicks. The chests, shop, daily reward and counters are wired
 * to the notepads passed in the content. BuildFooter comes later, since it makes tabs only for
 * states the controller already knows.
 */
#include "screens/economy/EconomyScreens.h"

#include <string>

#include "ads/AdManager.h"
#include "ads/RewardedButton.h"
#include "audio/AudioManager.h"
#include "effects/rewards/Confetti.h"
#include "effects/rewards/GetCoinEffect.h"
#include "effects/rewards/PickUpEffect.h"
#include "effects/rewards/SmallEffects.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiParticles.h"
#include "progression/chests/ChestContent.h"
#include "progression/currency/GameCurrencyUser.h"
#include "progression/currency/Shop.h"
#include "screens/economy/Chest.h"
#include "screens/economy/EconomyWidgets.h"
#include "screens/economy/RewardScreens.h"
#include "screens/economy/ShopUI.h"
#include "screens/economy/StarTimerDriver.h"
#include "screens/menus/GeneralUIElements.h"
#include "screens/menus/MenuScreens.h"
#include "screens/menus/ScreenWiring.h"
#include "screens/switcher/SwitcherScreens.h"
#include "screens/switcher/UIController.h"
#include "screens/widgets/Blinks.h"
#include "screens/widgets/CounterUI.h"
#include "screens/widgets/Footer.h"
#include "screens/widgets/ProgressBar.h"
#include "screens/widgets/StarTimer.h"

namespace tuvelo {
namespace {

using ScreenWiring::OnClick;

// The order matters: each path is paired with the chest settings at the same index. CheckAll walks
// this list too, so a path added here must exist in the room layout with all its parts.
const char* const kChestPaths[] = {"Level Chest", "Star Chest"};

// Adds the counter to the object that already carries the text it writes to. Returns null when the
// layout has no such path, so a caller that goes on to use the result must test it.
CounterUI* AddCounter(const UiLayout& l, std::string_view path, Notepad& notepad, const char* key) {
    GameObject* o = l.Find(path);
    if (o == nullptr)
        return nullptr;
    auto* counter = o->AddComponent<CounterUI>();
    counter->counterUI = o->GetComponent<Text>();
    counter->infoCenter = &notepad;
    counter->key = key;
    return counter;
}

/// Coins fly from the chest to the coin counter when an opening gave coins, and the first
/// item pops up (which starts the confetti).
void Celebrate(Chest& chest, const std::vector<ChestGift>& gifts) {
    if (gifts.empty())
        return;
    if (PickUpEffect* pop = PickUpEffect::Instance())
        pop->StartEffect(gifts.front().item);
    const GeneralUIElements* general = GeneralUIElements::Instance();
    GetCoinEffect* flight = GetCoinEffect::Instance();
    // The flight needs both of its ends and the effect itself. If one is missing, the coins are
    // skipped while the pop above has already been started.
    const RectTransform* counter = general != nullptr ? general->CoinsTransform() : nullptr;
    const auto* from =
        chest.button != nullptr ? chest.button->Object().GetComponent<RectTransform>() : nullptr;
    for (const ChestGift& gift : gifts) {
        // Tested per gift, so each "coins" entry starts its own flight and sound, and other items
        // start none.
        if (gift.item != "coins" || flight == nullptr || counter == nullptr || from == nullptr)
            continue;
        const Vector2 a = from->ScreenCenter(), b = counter->ScreenCenter();
        flight->TrunOn({a.x, a.y, 10}, {b.x, b.y, 10});
        if (AudioManager* audio = AudioManager::Instance())
            audio->Play("Get Coins");
    }
}

// Makes one chest out of the elements under `path`. CheckAll has looked up the child paths used
// here, which is why the results of Find are used without a test; a new path here needs an entry
// there.
Chest* WireChest(const UiLayout& l, const std::string& path, const ChestSettings& settings,
                 const EconomyContent& content) {
    auto* chest = l.Find(path)->AddComponent<Chest>();
    chest->key = settings.key;
    chest->leftedKey = settings.leftedKey;
    chest->multiplier = settings.multiplier;
    chest->content = content.chests;
    chest->notepadContainer = content.counters;
    ScreenWiring::SetText(l, path + "/Title", settings.title);
    chest->chestLabel = l.Get<Text>(path + "/Label");
    chest->period = AddCounter(l, path + "/Period", *content.notepad, settings.key.c_str());
    // Only the fixed text in front is set here; Chest::UpdatePeriod sets the postfix with the next
    // goal, such as "/15".
    if (chest->period != nullptr)
        chest->period->prefix = chest->IsLevelChest() ? "Levels won " : "Stars ";
    // The bar component sits on the same object as the slider it drives.
    auto* bar = l.Find(path + "/Progress")->AddComponent<ContinuesProgressBar>();
    bar->slider = l.Get<Slider>(path + "/Progress");
    chest->progressBar = bar;
    chest->button = l.Get<Button>(path + "/Open Button");
    chest->openLayout = l.Find(path + "/Open");
    chest->closeLayout = l.Find(path + "/Closed");
    // Slots are numbered from 1, as in "Gifts/Slot 1/Gift 1" and "Gifts/Slot 1/Gift 1 Count".
    // CheckAll spells out the same three slots, so a change of the number has to be made in both
    // places.
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        const std::string gift = path + "/Gifts/Slot " + n + "/Gift " + n;
        chest->chestItems.push_back({l.Get<Image>(gift), l.Get<Text>(gift + " Count")});
    }
    OnClick(l, path + "/Open Button", [chest] { chest->OpenChest(); });
    // Chest::OpenChest calls this last, after the claim is recorded and the button updated, so the
    // effects start from a chest that already shows its new state.
    chest->onOpened = [chest](const std::vector<ChestGift>& gifts) { Celebrate(*chest, gifts); };
    return chest;
}

void WireChestRoom(EconomyScreens& e, const EconomyContent& content, GeneralUIElements* general) {
    const UiLayout& l = e.chestRoom;
    e.chestRoomUI = l.Root()->AddComponent<ChestRoomUI>();
    // Stops at the shorter of the two lists: a third chest in the content gets no elements, and
    // with only one chest in it "Star Chest" is left unwired.
    for (std::size_t i = 0; i < content.chests->chests.size() && i < std::size(kChestPaths); ++i)
        e.chests.push_back(WireChest(l, kChestPaths[i], content.chests->chests[i], content));
    AddCounter(l, "Coins/Value", *content.notepad, "coins");
    AddCounter(l, "Stars/Value", *content.notepad, "stars");
    // Celebrate asks the same `general` object for the transform the coins fly to. It is optional,
    // so the screen also works without it.
    if (general != nullptr)
        general->coinCounters.push_back(l.Get<RectTransform>("Coins"));
}

void WireDailyReward(EconomyScreens& e, const EconomyContent& content, GeneralUIElements* general) {
    const UiLayout& l = e.dailyReward;
    DailyRewardUI* daily = e.dailyRewardUI = l.Root()->AddComponent<DailyRewardUI>();
    daily->claim = l.Get<Button>("Card/Claim");
    daily->close = l.Get<Button>("Card/Close");
    daily->today = l.Find("Card/Today");
    daily->currentRewardValue = l.Get<Text>("Card/Today/Value");
    daily->nextRewardValue = l.Get<Text>("Card/Tomorrow/Value");
    daily->streakText = l.Get<Text>("Card/Streak");
    daily->claimedText = l.Get<Text>("Card/Claimed");
    daily->schedule = content.daily;
    // The wallet is the notepad that the coin counter below reads as well.
    daily->wallet = content.notepad;
    OnClick(l, "Card/Claim", [daily] { daily->Claim(); });
    OnClick(l, "Card/Close", [daily] { daily->Close(); });
    AddCounter(l, "Coins/Value", *content.notepad, "coins");
    if (general != nullptr)
        general->coinCounters.push_back(l.Get<RectTransform>("Coins"));
}

void WireShop(EconomyScreens& e, const EconomyContent& content, GeneralUIElements* general) {
    const UiLayout& l = e.shop;
    Notepad& notepad = *content.notepad;
    l.Root()->AddComponent<Shop>()->notepad = &notepad;  // pays the rewarded ads
    // Trades coins for one heart. The price and the goods live in the same notepad under different
    // keys, hence the two notepad fields with one value.
    auto* buyer = l.Find("Heart/Buy")->AddComponent<BuyByCoin>();
    buyer->infoCenter = &notepad;
    buyer->key = "coins";
    buyer->itemNotepad = &notepad;
    buyer->buyItemKey = "hearts";
    buyer->buyPrice = content.settings->heartPrice;
    buyer->buyCount = 1;
    // Written from the buyer's own price, so the label and the amount charged come from one value.
    ScreenWiring::SetText(l, "Heart/Buy/Label", "\u25cf " + std::to_string(buyer->buyPrice));
    // The label takes the tint (white, or grey while full); the plate keeps its colour and
    // the button's own disabled tint.
    auto* changer = l.Find("Heart/Buy")->AddComponent<ImageColorChanger>();
    changer->textBoxs.push_back(l.Get<Text>("Heart/Buy/Label"));
    auto* heartButton = l.Find("Heart/Buy")->AddComponent<HeartItemButton>();
    heartButton->notepad = &notepad;
    heartButton->button = l.Get<Button>("Heart/Buy");
    heartButton->buttonChanger = changer;
    ShopUI* shop = e.shopUI = l.Root()->AddComponent<ShopUI>();
    shop->notepad = &notepad;
    shop->heartBuyer = buyer;
    shop->heartTitle = l.Get<Text>("Heart/Title");
    shop->message = l.Find("Message");
    shop->messageText = l.Get<Text>("Message/Message Text");
    // One object with two users: the shop refers to it as the sign of a gained heart, and the
    // effect added next animates it.
    GameObject* plusOne = shop->heartGained = l.Find("Hearts/Plus One");
    auto* pop = plusOne->AddComponent<OnePlusEffect>();
    pop->duration = content.settings->heartGained.duration;
    pop->displacement = content.settings->heartGained.displacement;
    shop->counters = {AddCounter(l, "Coins/Value", notepad, "coins"),
                      AddCounter(l, "Hearts/Value", notepad, "hearts")};
    // While the hearts are full the button is greyed out and the row's title says so.
    OnClick(l, "Heart/Buy", [shop] { shop->BuyHeart(); });
    const std::pair<const char*, const char*> ads[] = {{"Ad Heart/Watch", AdManager::MoreHeart},
                                                       {"Ad Coins/Watch", AdManager::MoreCoin},
                                                       {"Ad Stars/Watch", AdManager::MoreStar}};
    for (const auto& [path, placement] : ads) {
        // The placement is copied into a string that the handler owns, because the loop's names
        // are gone by the time of a tap.
        OnClick(l, path, [id = std::string(placement)] {
            // Looked up at each tap rather than at build time, so the manager may be created after
            // this screen; without one the tap does nothing.
            if (AdManager* manager = AdManager::Instance())
                manager->Show(id, false);
        });
    }
    if (general != nullptr)
        general->coinCounters.push_back(l.Get<RectTransform>("Coins"));
}

void WireStarTimer(EconomyScreens& e, const EconomyContent& content) {
    const UiLayout& l = e.starTimerLayout;
    ContinuesTimer* timer = e.starTimer = l.Root()->AddComponent<ContinuesTimer>();
    timer->notepad = content.notepad;
    timer->slider = l.Get<Slider>("Bar");
    timer->disableColor = content.settings->starTimer.disableColor;
    for (int n = 1; n <= 3; ++n) {
        // The same text, "1 star" to "3 star", serves as the element's name in the layout, the
        // changer's id and the key in the timer's map, so the three must stay equal.
        const std::string id = std::to_string(n) + " star";
        auto* changer = l.Find(id)->AddComponent<ImageColorChanger>();
        changer->id = id;
        changer->images.push_back(l.Get<Image>(id));
        timer->colorChangers[id] = changer;
    }
    // Beside the match, not on the play screen: it must hear every state, shown or not.
    auto* driver = e.starTimerDriver =
        l.Root()->GetScene().CreateObject("Star Timer Driver")->AddComponent<StarTimerDriver>();
    driver->timer = timer;
    driver->settings = content.settings->starTimer;
}

// Fills `parent` with the coins of the flight, made once up front and named from "Coin 1". A count
// of 0 creates none.
void AddCoins(Scene& scene, GameObject* parent, const EconomySettings::CoinFlightValues& s) {
    for (int i = 0; i < s.coins; ++i) {
        GameObject* coin = scene.CreateObject("Coin " + std::to_string(i + 1), parent);
        auto* rect = coin->AddComponent<RectTransform>();
        rect->sizeDelta = {s.coinSize, s.coinSize};
        auto* image = coin->AddComponent<Image>();
        image->sprite = s.sprite;
        image->preserveAspect = true;
        // Coins cross other elements on their way, so they must not take the taps meant for those.
        image->raycastTarget = false;
        // Left inactive, so no coin is visible before a flight.
        coin->SetActive(false);
    }
}

void WireOverlay(Scene& scene, EconomyScreens& e, const EconomyContent& content) {
    const EconomySettings& s = *content.settings;
    const UiLayout& l = e.overlay;
    Confetti* confetti = e.confetti = l.Find("Confetti")->AddComponent<Confetti>();
    confetti->beforeConfettiDuration = s.confetti.beforeConfettiDuration;
    confetti->afterConfettiDuration = s.confetti.afterConfettiDuration;
    for (const EconomySettings::Burst& b : s.confetti.bursts) {
        GameObject* o = l.Find("Confetti/" + b.element);
        // Burst names come from the settings and are not covered by CheckAll, so an unknown one is
        // left out here and does not stop the build.
        if (o == nullptr)
            continue;
        auto* p = o->AddComponent<UiParticles>();
        p->burstCount = b.count;
        p->direction = b.direction;
        p->spread = b.spread;
        p->speedMin = b.speedMin;
        p->speedMax = b.speedMax;
        p->gravity = b.gravity;
        p->drag = b.drag;
        p->lifetimeMin = b.lifetimeMin;
        p->lifetimeMax = b.lifetimeMax;
        p->sizeMin = b.sizeMin;
        p->sizeMax = b.sizeMax;
        p->colors = s.confetti.colors;
        o->SetActive(false);  // a run restarts it
    }
    GameObject* coins = l.Find("Coins");
    // The effect sits on the object that AddCoins then fills, so the coins are its children.
    GetCoinEffect* flight = e.coinFlight = coins->AddComponent<GetCoinEffect>();
    const auto& c = s.coinFlight;
    flight->apearingCoinRandomSpaceOriginRadios = c.originRadius;
    flight->apearingCoinRandomSpacefirstDestinationRadios = c.firstRadius;
    flight->apearingCoinRandomSpaceDestinationRadios = c.destinationRadius;
    flight->coinWaitDurationBeginning = c.waitBeginning;
    flight->coinWaitDurationEnding = c.waitEnding;
    flight->moveDuration = c.moveDuration;
    flight->firstMoveDuration = c.firstMoveDuration;
    flight->firstDestinationDistanceToEachCoinOrigin = c.firstOffset;
    AddCoins(scene, coins, c);
    GameObject* pickObject = l.Find("Pick Up");
    PickUpEffect* pop = e.pickUp = pickObject->AddComponent<PickUpEffect>();
    pop->pickUpImage = l.Get<Image>("Pick Up/Image");
    pop->pickUpText = l.Get<Text>("Pick Up/Text");
    pop->rotateAngle = s.pickUp.rotateAngle;
    pop->periodicRepeateCount = s.pickUp.repeat;
    pop->growDuratoin = s.pickUp.grow;
    pop->rotateDuration = s.pickUp.rotate;
    pop->shrinkDuration = s.pickUp.shrink;
    // The names come from the same chest content as the gifts; Celebrate passes a gift's item name
    // to StartEffect.
    for (const ItemSprite& item : content.chests->itemSprites.Items())
        pop->pickUpEffectDatas.push_back({item.item, false, item.sprite});
    // A scale of zero makes the pop invisible without deactivating its object.
    pickObject->GetTransform().SetLocalScale(Vector3::Zero());
}

// Checks the layout specs before anything is built, so that the wiring can use the named elements
// directly. Optional elements, such as the confetti bursts, are not listed.
bool CheckAll(const UiLayoutSpec& room, const UiLayoutSpec& daily, const UiLayoutSpec& stars,
              const UiLayoutSpec& overlay) {
    bool ok = ScreenWiring::CheckElements(room, {"Coins", "Coins/Value", "Stars/Value"});
    for (const char* chest : kChestPaths) {
        const std::string c = chest;
        for (const char* part :
             {"/Title", "/Label", "/Period", "/Progress", "/Open Button", "/Open", "/Closed",
              "/Gifts/Slot 1/Gift 1", "/Gifts/Slot 1/Gift 1 Count", "/Gifts/Slot 2/Gift 2",
              "/Gifts/Slot 2/Gift 2 Count", "/Gifts/Slot 3/Gift 3", "/Gifts/Slot 3/Gift 3 Count"}) {
            const std::string path = c + part;
            // The call stands before `&& ok` on purpose: the other way round, the first failure
            // would short-circuit the remaining checks and their missing elements would go
            // unreported.
            ok = ScreenWiring::CheckElements(room, {path}) && ok;
        }
    }
    ok = ScreenWiring::CheckElements(
             daily, {"Coins", "Coins/Value", "Card/Claim", "Card/Close", "Card/Today",
                     "Card/Today/Value", "Card/Tomorrow/Value", "Card/Streak", "Card/Claimed"}) &&
         ok;
    ok = ScreenWiring::CheckElements(stars, {"Bar", "1 star", "2 star", "3 star"}) && ok;
    ok = ScreenWiring::CheckElements(
             overlay, {"Confetti", "Coins", "Pick Up", "Pick Up/Image", "Pick Up/Text"}) &&
         ok;
    return ok;
}

}  // namespace

std::optional<EconomyScreens> BuildEconomyScreens(Scene& scene, SwitcherScreens& screens,
                                                  const MenuScreens& menus,
                                                  const EconomyContent& content,
                                                  SpriteRegistry* sprites,
                                                  const std::filesystem::path& root) {
    const auto room = LoadUiLayout("chest-room", sprites, root);
    const auto daily = LoadUiLayout("daily-reward", sprites, root);
    const auto stars = LoadUiLayout("star-timer", sprites, root);
    const auto overlay = LoadUiLayout("rewards-overlay", sprites, root);
    const auto shop = LoadUiLayout("shop", sprites, root);
    // After this test the Wire functions use the content pointers freely. `menus.general` is not
    // part of it, which is why they test that one themselves.
    if (!room || !daily || !stars || !overlay || !shop || !content.settings || !content.chests ||
        !content.counters || !content.notepad || !content.daily)
        return std::nullopt;
    // The shop's list is looked at only when CheckAll has passed, since || stops at the first true
    // operand.
    if (!CheckAll(*room, *daily, *stars, *overlay) ||
        !ScreenWiring::CheckElements(
            *shop, {"Coins/Value", "Hearts/Value", "Hearts/Plus One", "Heart/Title", "Heart/Buy",
                    "Heart/Buy/Label", "Ad Heart/Watch", "Ad Coins/Watch", "Ad Stars/Watch",
                    "Message", "Message/Message Text"}) ||
        !screens.canvas || !menus.play.IsValid())
        return std::nullopt;

    // Created after the last early return, so a failed check leaves the scene untouched. It lives
    // until the function returns and thus spans the building and the wiring.
    Scene::Build build(scene);
    EconomyScreens e;
    e.chestRoom = ScreenWiring::AddScreen(scene, screens, AppState::CHEST_ROOM, *room);
    e.dailyReward = ScreenWiring::AddScreen(scene, screens, AppState::DAILY_REWARD, *daily);
    e.shop = ScreenWiring::AddScreen(scene, screens, AppState::SHOP, *shop);
    // Parented to the play screen's root, not registered with the switcher as a screen of its own;
    // the overlay below gets no parent at all.
    e.starTimerLayout = BuildUiLayout(scene, menus.play.Root(), *stars);
    e.overlay = BuildUiLayout(scene, nullptr, *overlay);
    // The Wire functions read the layouts stored in `e`, so all of them have to be built by now.
    WireChestRoom(e, content, menus.general);
    WireDailyReward(e, content, menus.general);
    WireShop(e, content, menus.general);
    WireStarTimer(e, content);
    WireOverlay(scene, e, content);
    // The click handlers capture component pointers or strings, not `e` or a layout reference,
    // which would dangle once this function ends.
    return e;
}

}  // namespace tuvelo

namespace tuvelo {
namespace {

constexpr float kTabIconSize = 52;
/// Canvas units the bottom banner takes (the screens give them up while it shows).
constexpr float kBannerHeight = 75;

// Callers here pass size 0 on an axis where the two anchors differ, so the element takes exactly
// its anchored share. Where the anchors are equal the size is the element's own extent.
UiElementSpec Widget(std::string name, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                     Vector2 size) {
    UiElementSpec e;
    e.name = std::move(name);
    e.anchorMin = anchorMin;
    e.anchorMax = anchorMax;
    e.position = position;
    e.size = size;
    return e;
}

// A flat coloured image. `raycast` is true just for what should receive taps, so that decoration
// above a button does not block it.
UiElementSpec::ImageSpec Plain(Color color, float radius, bool raycast) {
    UiElementSpec::ImageSpec image;
    image.color = color;
    image.cornerRadius = radius;
    image.raycastTarget = raycast;
    return image;
}

/// One tab: a button over its share of the footer, with a rising icon, its label and the two
/// places the icon rests at.
UiElementSpec TabSpec(const EconomySettings::Tab& tab, int index, int count, float height) {
    // With four tabs the share is 0.25, and the tab at index 1 runs from 0.25 to 0.5 of the
    // footer's width.
    const float share = 1.0f / static_cast<float>(count);
    const float left = share * static_cast<float>(index);
    // BuildFooter finds the tab again by this name, so the " Tab" ending must match the path made
    // there.
    UiElementSpec t = Widget(tab.label + " Tab", {left, 0}, {left + share, 1}, {0, 0}, {0, 0});
    t.image = Plain({1, 1, 1, 0}, 0, true);  // the whole share takes the tap
    t.button = UiElementSpec::ButtonSpec{};
    // "Down" and "Up" draw nothing and only mark positions: at a height of 100 they lie at 58 and
    // 68. The icon starts at the height of "Down", the unselected place.
    t.children.push_back(Widget("Down", {0.5f, 0}, {0.5f, 0}, {0, height * 0.58f}, {10, 10}));
    t.children.push_back(Widget("Up", {0.5f, 0}, {0.5f, 0}, {0, height * 0.68f}, {10, 10}));
    UiElementSpec icon =
        Widget("Icon", {0.5f, 0}, {0.5f, 0}, {0, height * 0.58f}, {kTabIconSize, kTabIconSize});
    icon.image = Plain(Color::White(), 0, false);
    icon.image->sprite = tab.icon;
    icon.image->preserveAspect = true;
    t.children.push_back(std::move(icon));
    UiElementSpec label = Widget("Label", {0, 0}, {1, 0}, {0, 16}, {0, 26});
    label.text = UiElementSpec::TextSpec{tab.label, 20, {0.84f, 0.86f, 0.94f, 1}};
    label.text->bold = true;
    t.children.push_back(std::move(label));
    return t;
}

}  // namespace

// Without a canvas, a controller or a single matching tab, the result has a null `footer` and no
// tabs, and nothing is added to the scene.
Footer BuildFooter(Scene& scene, SwitcherScreens& screens,
                   const EconomySettings::FooterValues& settings) {
    Footer f;
    if (screens.canvas == nullptr || screens.controller == nullptr)
        return f;
    // Holds pointers into `settings.tabs`, which are used only within this function. The order of
    // the settings is kept and becomes the order from left to right.
    std::vector<const EconomySettings::Tab*> shown;
    for (const EconomySettings::Tab& tab : settings.tabs) {
        for (const UIState& ui : screens.controller->uis) {
            if (ui.state == tab.state) {
                shown.push_back(&tab);
                // One match is enough; going on could list the tab twice if two screens share a
                // state.
                break;
            }
        }
    }
    if (shown.empty())
        return f;
    const float h = settings.height;
    UiLayoutSpec layoutSpec;
    layoutSpec.file = "footer";
    layoutSpec.root = Widget("Footer", {0, 0}, {1, 0}, {0, 0}, {0, h});
    // The pivot on the bottom edge makes the height extend upwards from the bottom of the canvas.
    layoutSpec.root.pivot = {0.5f, 0};
    UiElementSpec body = Widget("Body", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    body.image = Plain({0.06f, 0.09f, 0.16f, 0.96f}, 0, true);
    const float share = 1.0f / static_cast<float>(shown.size());
    // Centred on the first tab: with three tabs the anchor is at 1/6 of the width.
    UiElementSpec plate = Widget("Plate", {share / 2, 0}, {share / 2, 0}, {0, h / 2}, {0, h - 16});
    // Both anchors are the same point, so the width has to be given in units: for three tabs 540 /
    // 3 - 16 = 164.
    plate.size = {540.0f * share - 16, h - 16};
    plate.image = Plain({0.27f, 0.33f, 0.48f, 1}, 24, false);
    // Added ahead of the tabs so that it lies beneath their icons and labels.
    body.children.push_back(std::move(plate));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        body.children.push_back(
            TabSpec(*shown[i], static_cast<int>(i), static_cast<int>(shown.size()), h));
    }
    layoutSpec.root.children.push_back(std::move(body));
    // The banner's place below the footer: off the screen until a banner lifts the footer.
    UiElementSpec adPlace =
        Widget("Ad Place", {0, 0}, {1, 0}, {0, -kBannerHeight / 2}, {0, kBannerHeight});
    // Centred at -37.5 with a height of 75, it covers -75 to 0. The lift set below uses the same
    // constant, which brings it to 0 to 75 with the footer resting on top, so both must change
    // together.
    adPlace.image = Plain({0.06f, 0.09f, 0.16f, 1}, 0, false);
    layoutSpec.root.children.push_back(std::move(adPlace));

    Scene::Build build(scene);
    f.layout = BuildUiLayout(scene, screens.canvas, layoutSpec);
    f.footer = f.layout.Root()->AddComponent<StateControllerFooter>();
    // Only the body is given as the switch; "Ad Place" is its sibling and stays outside it.
    f.footer->activationSwitch = f.layout.Find("Body");
    f.footer->adPlaceImage = f.layout.Get<Image>("Ad Place");
    // Above the banner while one is shown, as the screens are.
    f.layout.Root()->AddComponent<OnActiveBannerPositionHandler>()->lift = {0, kBannerHeight};
    f.footer->platform = f.layout.Get<RectTransform>("Body/Plate");
    f.footer->moveDuration = settings.moveDuration;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The label is part of the path, so labels must differ: two equal ones would lead to the
        // same element.
        const std::string path = "Body/" + shown[i]->label + " Tab";
        auto* tab = f.layout.Find(path)->AddComponent<WorkingState>();
        tab->state = shown[i]->state;
        tab->icon = f.layout.Get<RectTransform>(path + "/Icon");
        // The two markers from TabSpec become the icon's resting places for the selected and
        // unselected state.
        tab->selectState = f.layout.Get<RectTransform>(path + "/Up");
        tab->unselectState = f.layout.Get<RectTransform>(path + "/Down");
        tab->moveDuration = settings.moveDuration;
        OnClick(f.layout, path, [tab] { tab->Select(); });
        f.tabs.push_back(tab);
    }
    // Assigned after the loop, when the list is complete.
    f.footer->workingStates = f.tabs;
    return f;
}

}  // namespace tuvelo
