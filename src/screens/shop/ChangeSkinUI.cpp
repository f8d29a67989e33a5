/*
 * Runs the skin shop: tabs pick a skin list, pages show its skins, and touches preview, select or
 * buy them. Each list's player holds two pointers: the pointer is the skin on show, the second
 * pointer the skin to return to. Choose moves the first and copies it to the second only for an
 * owned skin; Buy copies it once the skin is paid for. PutBackSkinInUse copies the second back
 * when the tab changes or the shop closes. Start builds the tabs before the pages, since the tabs
 * decide which list is shown.
 */
#include "screens/shop/ChangeSkinUI.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "ads/AdService.h"
#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/save/GameState.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"
#include "screens/shop/SkinShopParts.h"
#include "screens/switcher/UIController.h"
#include "skins/SkinManager.h"

namespace tuvelo {
namespace {

constexpr int kSkinsPerPage = 9;
constexpr std::int32_t kAdReward = 300;
const Color kTabColor = Color::White();

void PlaySound(std::string_view name) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(name);
}

// Copies `count` elements beginning at `start`. There is no range check here, so the caller keeps
// start + count within the vector.
template <typename T>
std::vector<T> Run(const std::vector<T>& all, int start, int count) {
    const auto from = all.begin() + start;
    return std::vector<T>(from, from + count);
}

}  // namespace

// Null until Start has set `_states`, and also when there are no lists; callers test for it. The
// const is cast away because Choose and Buy change the list they get.
SkinList* ChangeSkinUI::ShownList() const {
    if (_states == nullptr || _states->Count() == 0)
        return nullptr;
    return const_cast<SkinList*>(&_states->Current());
}

// Can run before Start: `_states` is then still null, so ShownList gives none and MarkInUse
// returns early. The text and button resets clear what an earlier visit left behind.
void ChangeSkinUI::OnEnable() {
    _subs += SkinTypeButton::OnClick.Subscribe(this, &ChangeSkinUI::SkinTypeButtonClick);
    if (carousel != nullptr) {
        _subs += carousel->OnPageChanged.Subscribe([this](int page) { ShowPage(page); });
    }
    StartRoutine(ListenToAds());
    if (message != nullptr)
        message->text.clear();
    // An ad that ended without a word (a stand-in skipped) must not keep the button away.
    if (getMoreCoinButton != nullptr)
        getMoreCoinButton->Object().SetActive(true);
    ShowMoney();
    MarkInUse();
}

void ChangeSkinUI::OnDisable() {
    _subs.Clear();
    _adSubs.Clear();
}

// Checks once a frame until an AdManager exists, then subscribes. These subscriptions have their
// own holder, `_adSubs`, which OnDisable clears together with `_subs`.
Routine ChangeSkinUI::ListenToAds() {
    while (AdManager::Instance() == nullptr)
        co_await WaitForFrames(1);
    AdManager& ads = *AdManager::Instance();
    _adSubs += ads.SetOnWatchComplete([this](const std::string& id) { HandleAdCompleteWatch(id); });
    // The ad button comes back once its ad is over, whichever way it ended.
    _adSubs += ads.AddToOnProblem([this](const std::string& error) { OnAdProblem(error); });
    _adSubs += ads.AddToOnClose([this](const std::string&) {
        if (getMoreCoinButton != nullptr)
            getMoreCoinButton->Object().SetActive(true);
    });
}

// The order matters: CreateStatesButtons moves the list pointer, and ResetCarouselsPanels, the
// second pointer and the buy button all work on the list it leaves shown.
void ChangeSkinUI::Start() {
    if (gameState == nullptr && GameManager::Instance() != nullptr)
        gameState = &GameManager::Instance()->GetGameState();
    if (skinsLists != nullptr)
        _states = &skinsLists->GetListPlayer();
    CreateStatesButtons();
    ResetCarouselsPanels();
    SaveCurrentSkinInSecondPointer();
    // A starting colour that stays only if UpdateBuyButton returns early for want of a list or a
    // button.
    if (buyButtonImage != nullptr)
        buyButtonImage->color = buyButtonDisableButton;
    UpdateBuyButton();
    ShowMoney();
}

void ChangeSkinUI::CreateStatesButtons() {
    if (_states == nullptr || stateCarousel == nullptr || !stateButtonTemplate)
        return;
    // Each tab goes to the front of the row: the last list stands first and is the one shown.
    std::vector<int> achievable;
    for (int i = 0; i < _states->Count(); ++i) {
        if (_states->Item(i).IsAchievable())
            achievable.push_back(i);
    }
    // Goes from the last achievable list to the first. With lists 0, 2 and 3 achievable, the tabs
    // are made for 3, 2 and 0, and the pointer below is set to 3, the list of the first tab.
    for (auto it = achievable.rbegin(); it != achievable.rend(); ++it) {
        GameObject* tab = stateButtonTemplate(*stateCarousel);
        auto* button = tab ? tab->GetComponent<SkinTypeButton>() : nullptr;
        if (button == nullptr)
            continue;
        if (auto* label =
                tab->Children().empty() ? nullptr : tab->Children()[0]->GetComponent<Text>())
            label->text = _states->Item(*it).SkinID();
        tab->SetName(_states->Item(*it).SkinID() + " Tab");
        button->SetColor(kTabColor);
    }
    if (!achievable.empty())
        _states->SetPointer(achievable.back());
    ArrangeTabs();
    if (!stateCarousel->Children().empty()) {
        if (auto* first = stateCarousel->Children()[0]->GetComponent<SkinTypeButton>())
            first->SetOnClickColor();
    }
}

// Places the tabs left to right by their widths. With spacing 4 and widths 60 and 80, the tabs
// stand at 0 and 64 and a third would start at 148. A child without a RectTransform takes no room.
void ChangeSkinUI::ArrangeTabs() {
    float x = 0;
    for (GameObject* tab : stateCarousel->Children()) {
        if (auto* rect = tab->GetComponent<RectTransform>()) {
            rect->anchoredPosition.x = x;
            x += rect->sizeDelta.x + tabSpacing;
        }
    }
}

void ChangeSkinUI::TintTabs(Color color) {
    if (stateCarousel == nullptr)
        return;
    for (GameObject* tab : stateCarousel->Children()) {
        if (auto* button = tab->GetComponent<SkinTypeButton>())
            button->SetColor(color);
    }
}

// The preview is put back before SetPointer because PutBackSkinInUse works on the shown list;
// after the move it would look at the new tab's list instead. All tabs get the plain colour here,
// and SkinTypeButton::Click lights the touched one after this handler returns.
void ChangeSkinUI::SkinTypeButtonClick(const std::string& id) {
    if (_states == nullptr)
        return;
    const int index = _states->FindIndex([&](const SkinList& l) { return l.SkinID() == id; });
    if (index < 0)
        return;
    // A preview left behind on another tab would stay on the scene, unpaid, and a later save
    // would keep it in use.
    PutBackSkinInUse();
    _states->SetPointer(index);
    TintTabs(kTabColor);
    if (message != nullptr)
        message->text.clear();
    SaveCurrentSkinInSecondPointer();
    ResetCarouselsPanels();
    UpdateBuyButton();
}

// Takes one dot away with each page, matching the one dot added per page in ResetCarouselsPanels.
void ChangeSkinUI::RemoveExistsPanel(ScrollSnap& pages) {
    while (pages.PageCount() > 0) {
        pages.RemoveLastPage();
        if (pagination != nullptr)
            pagination->Remove();
    }
}

void ChangeSkinUI::ResetCarouselsPanels() {
    SkinList* list = ShownList();
    if (carousel == nullptr || list == nullptr || !panelTemplate)
        return;
    RemoveExistsPanel(*carousel);
    const int count = list->Count();
    const auto sprites = list->SkinListSprites();
    const auto prices = list->SkinListPrice();
    const auto owned = list->SkinListIsUsable();
    const auto chest = list->SkinListIsAchievableInChestRoom();
    // Nine skins a page, each shown once.
    for (int p = 0; kSkinsPerPage * p < count; ++p) {
        if (pagination != nullptr)
            pagination->Add();
        const int start = kSkinsPerPage * p;
        // With 20 skins the pages start at 0, 9 and 18 and hold 9, 9 and 2. Without the min, the
        // last run would read past the end of the vectors. With exactly 18 skins the loop stops
        // after two pages, so no empty page appears.
        const int length = std::min(kSkinsPerPage, count - start);
        GameObject* page = panelTemplate(carousel->content->Object());
        auto* panel = page ? page->GetComponent<ChangeSkinPanel>() : nullptr;
        if (panel == nullptr)
            return;
        page->SetName("Page " + std::to_string(p + 1));  // "Page 2/Place 1" names one place
        panel->ReFill(Run(sprites, start, length), start, Run(prices, start, length),
                      Run(owned, start, length), Run(chest, start, length));
        carousel->AddPage(*page);
    }
    // Opens the page that holds the skin on show: pointer 13 gives 13 / 9 = 1, the second page.
    carousel->GoToPage(list->Player().Pointer() / kSkinsPerPage, true);
    MarkInUse();
}

// Frames the place whose OnCallID equals the list's pointer, so an unowned preview is framed as
// well. Pages already built are updated in place, without a refill.
void ChangeSkinUI::MarkInUse() {
    const SkinList* list = ShownList();
    if (carousel == nullptr || list == nullptr)
        return;
    for (int p = 0; p < carousel->PageCount(); ++p) {
        auto* panel = carousel->Page(p)->GetComponent<ChangeSkinPanel>();
        for (int i = 0; panel != nullptr && i < panel->Count(); ++i) {
            if (ChangeSkinButton* place = panel->Place(i))
                place->ShowSelected(place->OnCallID == list->Player().Pointer());
        }
    }
    // The page count may just have changed, so the dots and arrows are brought up to date too.
    ShowPage(carousel->CurrentPage());
}

// `page` counts from 0. With three pages, page 0 hides the previous arrow, and page 2 hides the
// next one because 2 + 1 is not below 3.
void ChangeSkinUI::ShowPage(int page) {
    if (pagination != nullptr)
        pagination->Highlight(page);
    if (previousArrow != nullptr)
        previousArrow->SetActive(page > 0);
    if (nextArrow != nullptr && carousel != nullptr)
        nextArrow->SetActive(page + 1 < carousel->PageCount());
}

void ChangeSkinUI::SaveCurrentSkinInSecondPointer() {
    if (SkinList* list = ShownList())
        list->Player().CopyPointerToSecondPointer();
}

// The pointer moves first because MarkInUse compares against it. Only an owned skin reaches the
// second pointer and SaveSkins; for an unowned one the second pointer keeps the skin to return to.
void ChangeSkinUI::Choose(int pointer) {
    SkinList* list = ShownList();
    if (list == nullptr)
        return;
    list->Player().SetPointer(pointer);
    if (SkinManager* manager = SkinManager::Instance())
        manager->UpdateSkin(*list, false);
    if (message != nullptr)
        message->text.clear();
    UpdateBuyButton();
    MarkInUse();
    if (list->CurrentSkin().AbleToUse) {
        list->Player().CopyPointerToSecondPointer();
        if (SkinManager* manager = SkinManager::Instance())
            manager->SaveSkins();
    }
}

// The button stays touchable for every unowned skin, even at price 0, so that the tap reaches Buy
// and can be answered with a message. A price of 0 means the skin is not sold for coins.
void ChangeSkinUI::UpdateBuyButton() {
    const SkinList* list = ShownList();
    if (list == nullptr || buyButton == nullptr)
        return;
    const Skin& shown = list->CurrentSkin();
    const bool owned = shown.AbleToUse;
    if (buyButtonImage != nullptr)
        buyButtonImage->color = owned ? buyButtonDisableButton : buyButtonEnableButton;
    buyButton->interactable = !owned;
    if (buyLabel != nullptr) {
        if (owned)
            buyLabel->text = "In use";
        else if (shown.Price() == 0)
            buyLabel->text = shown.AchievableInChestRoom ? "Won in chests" : "Not for sale";
        else
            buyLabel->text = "Buy ● " + std::to_string(shown.Price());
    }
}

// Ownership is tested before the payment, so a second tap on an owned skin costs nothing. The skin
// becomes usable only after TryDecreseNewSkinPrice succeeds; on a refusal the list stays as it
// was.
void ChangeSkinUI::Buy() {
    SkinList* list = ShownList();
    if (list == nullptr || gameState == nullptr)
        return;
    const int index = list->Player().Pointer();
    Skin& skin = list->MutableSkin(index);
    if (skin.AbleToUse)
        return;
    if (!gameState->TryDecreseNewSkinPrice(skin.Price())) {
        Say(skin.Price() == 0 ? "This skin cannot be bought"
                              : "Not enough coins: you have " + std::to_string(gameState->Money));
        return;
    }
    skin.AbleToUse = true;
    // Makes the bought skin the one to return to. Without this, Close would find the pointers
    // different and put the earlier skin back.
    list->Player().CopyPointerToSecondPointer();
    UpdateBuyButton();
    // Refills the pages so that the skin's price badge gives way to its owned marker.
    ResetCarouselsPanels();
    if (SkinManager* manager = SkinManager::Instance())
        manager->SaveSkins();
    ShowMoney();
    PlaySound("Coin Pickup");
}

void ChangeSkinUI::ShowAd() {
    // Hidden only while its ad is on: with no ad to show, nothing would bring it back.
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr || !ads->IsAdLoaded(AdManager::MoreCoin)) {
        Say("No video is ready yet: try again in a moment");
        return;
    }
    ads->Show(AdManager::MoreCoin, false);
    if (getMoreCoinButton != nullptr)
        getMoreCoinButton->Object().SetActive(false);
}

// Pays only for this screen's own placement; completions with another ID are ignored. The sum is
// saved at once: 1200 coins become 1500.
void ChangeSkinUI::HandleAdCompleteWatch(const std::string& inGameID) {
    if (inGameID != AdManager::MoreCoin || gameState == nullptr)
        return;
    if (getMoreCoinButton != nullptr)
        getMoreCoinButton->Object().SetActive(true);
    gameState->Money += kAdReward;
    gameState->Save();
    ShowMoney();
    PlaySound("Get Coins");
}

// `error` is either a placement ID or a readable message. Another placement's ID is dropped, this
// screen's ID is replaced by the service's message, and other text is shown as it came.
void ChangeSkinUI::OnAdProblem(const std::string& error) {
    // The network service reports a failed show by the placement's in-game ID: only this
    // screen's own ad concerns it, and the player reads the service's failure message.
    const auto& names = AdManager::PlacementNames();
    const bool placement = std::find(names.begin(), names.end(), error) != names.end();
    if (placement && error != AdManager::MoreCoin)
        return;
    const std::string shown = placement ? std::string(AdService::errorMessage) : error;
    UIController* ui = UIController::Instance();
    Button* button = getMoreCoinButton;
    // Handed to ui->Error as a callback, so it captures the button pointer by value; a reference
    // to the local would dangle if the call came after this method returned.
    const auto showAgain = [button] {
        if (button != nullptr)
            button->Object().SetActive(true);
    };
    if (ui == nullptr) {
        showAgain();
        return;
    }
    ui->Error(shown, showAgain);
}

// Equal pointers mean no preview is pending, so nothing is redrawn or saved. Otherwise the pointer
// is restored first, and the scene and the save follow from it.
void ChangeSkinUI::PutBackSkinInUse() {
    SkinList* list = ShownList();
    if (list == nullptr || list->Player().IsSecondPointerEqualToPointer())
        return;
    list->Player().CopySecondPointerToPointer();
    if (SkinManager* manager = SkinManager::Instance()) {
        manager->UpdateSkin(*list, false);
        manager->SaveSkins();
    }
}

void ChangeSkinUI::Close() {
    PutBackSkinInUse();
    if (GameManager* game = GameManager::Instance())
        game->ChangeStateTo(game->LastState());
}

void ChangeSkinUI::ShowMoney() {
    if (moneyText != nullptr && gameState != nullptr)
        moneyText->text = std::to_string(gameState->Money);
}

// Reports a refused tap; the sound plays even when there is no message label.
void ChangeSkinUI::Say(const std::string& text) {
    if (message != nullptr)
        message->text = text;
    PlaySound("Obstacle");
}

}  // namespace tuvelo
