#pragma once

#include <functional>
#include <string>

#include "core/MonoSingleton.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace tuvelo {

class Button;
class ChangeSkinPanel;
class GameObject;
class GameState;
class Image;
class Pagination;
class ScrollSnap;
class SkinList;
class SkinsLists;
class Text;
template <typename T>
class ListPlayer;

/// The skin shop of the CHANGE_SKIN state: tabs of skin lists, pages of skins, page dots, a buy
/// button and an ad button. Touching a skin shows it on the scene at once; an owned one is
/// taken into use and saved, an unowned one stays a preview until it is bought or the shop
/// closes, which puts the skin in use back.
class ChangeSkinUI : public MonoSingleton<ChangeSkinUI> {
public:
    SkinsLists* skinsLists = nullptr;
    /// Build a fresh page (with a `ChangeSkinPanel`) or tab (with a `SkinTypeButton`) under
    /// `parent`.
    std::function<GameObject*(GameObject& parent)> panelTemplate;
    std::function<GameObject*(GameObject& parent)> stateButtonTemplate;
    ScrollSnap* carousel = nullptr;
    /// The row the tabs stand in; it does not scroll.
    GameObject* stateCarousel = nullptr;
    Pagination* pagination = nullptr;
    Button* getMoreCoinButton = nullptr;
    Button* buyButton = nullptr;
    Image* buyButtonImage = nullptr;
    Color buyButtonDisableButton{0.27f, 0.33f, 0.48f, 1};
    Color buyButtonEnableButton{0.24f, 0.86f, 0.59f, 1};
    /// Our own: the buy button's label, the saved money and a line that says why a tap did
    /// nothing.
    Text* buyLabel = nullptr;
    Text* moneyText = nullptr;
    Text* message = nullptr;
    /// The carousel's arrows, shown only where there is a page to go to.
    GameObject* previousArrow = nullptr;
    GameObject* nextArrow = nullptr;
    /// Canvas units between tabs.
    float tabSpacing = 4.0f;
    GameState* gameState = nullptr;

    void Choose(int pointer);
    void Buy();
    void ShowAd();
    void GetMoreCoin() { ShowAd(); }
    void HandleAdCompleteWatch(const std::string& inGameID);
    void SkinTypeButtonClick(const std::string& id);
    void Close();
    void UpdateBuyButton();
    void ResetCarouselsPanels();
    void RemoveExistsPanel(ScrollSnap& pages);
    void CreateStatesButtons();
    void SaveCurrentSkinInSecondPointer();
    void OnAdProblem(const std::string& error);

    /// The list whose tab is shown, or none.
    SkinList* ShownList() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Routine ListenToAds();
    void ShowMoney();
    void Say(const std::string& text);
    void MarkInUse();
    /// Ends a pending preview of the shown list: its skin in use is shown again.
    void PutBackSkinInUse();
    void ShowPage(int page);
    void ArrangeTabs();
    void TintTabs(Color color);

    ListPlayer<SkinList>* _states = nullptr;
    Subscriptions _subs;
    Subscriptions _adSubs;
};

}  // namespace tuvelo
