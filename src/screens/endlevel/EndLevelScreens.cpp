/*
 * Turns five layouts into the screens that follow a match and connects their widgets to the
 * components that run them. The builder loads every layout and checks element paths before it
 * creates an object, because the wiring functions use many lookup results untested. Each wiring
 * function takes its built layout from the shared result struct, adds components, fills their
 * public fields and stores the pointers back in the struct. That makes order matter: the outcome
 * object has to exist before the win screen is wired, and the multiplier bar before the label that
 * shows its product.
 */
#include "screens/endlevel/EndLevelScreens.h"

#include <string>

#include "ads/AdManager.h"
#include "ads/RewardedButton.h"
#include "core/notepad/Notepad.h"
#include "match/scoreviews/EndMenuScore.h"
#include "match/scoreviews/Leaderboard.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/endlevel/BeyondLimitUI.h"
#include "screens/endlevel/EndGameUI.h"
#include "screens/endlevel/EndMenuStarFlights.h"
#include "screens/endlevel/FaildUI.h"
#include "screens/endlevel/InterstitialUI.h"
#include "screens/endlevel/MatchOutcome.h"
#include "screens/endlevel/MultipleScoreBar.h"
#include "screens/endlevel/StarsEffect.h"
#include "screens/endlevel/WinUI.h"
#include "screens/menus/NoteLabel.h"
#include "screens/menus/ScreenWiring.h"
#include "screens/switcher/SwitcherScreens.h"

namespace tuvelo {
namespace {

using ScreenWiring::OnClick;

// Seven stops bound six segments, so loops over stops run from 0 to 6 and the loop over segments
// from 0 to 5.
constexpr int kStops = 7;

// The path has to name an existing element, because the lookup result is used untested. Both
// callers pass a path that CheckAll lists.
void AddNoteLabel(const UiLayout& layout, std::string_view path, Notepad& notepad, const char* key,
                  const char* prefix) {
    auto* label = layout.Find(path)->AddComponent<NoteLabel>();
    label->notepad = &notepad;
    label->key = key;
    label->prefix = prefix;
}

// The outcome pointer is copied out of the struct here, so a win screen wired before the outcome
// object was created would be given null.
void WireWin(EndLevelScreens& e, const MenuSettings& settings) {
    const UiLayout& l = e.win;
    WinUI* win = e.winUI = l.Root()->AddComponent<WinUI>();
    win->failedEmoji = l.Get<Graphic>("Sad Face");
    win->outcome = e.outcome;
    win->title = l.Get<Text>("Title");
    win->scores = l.Get<Text>("Scores");
    win->wonTitle = settings.win.wonTitle;
    win->lostTitle = settings.win.lostTitle;
    win->drawTitle = settings.win.drawTitle;
    win->gaveUpTitle = settings.win.gaveUpTitle;
    win->outOfTimeTitle = settings.win.outOfTimeTitle;
    win->tutorialTitle = settings.win.tutorialTitle;
}

// One name yields every path of a view. "Player" finds "Scores/Player" with its Crown and Value
// children, while "Scores/Player Appear" is an element next to the view and not inside it.
EndMenuScore* AddView(const UiLayout& l, const std::string& name, const char* scoreID, int order,
                      Notepad& notepad, const MenuSettings& settings) {
    auto* view = l.Find("Scores/" + name)->AddComponent<EndMenuScore>();
    view->scoreID = scoreID;
    view->cameInOrder = order;
    view->onAppearPosition = l.Get<RectTransform>("Scores/" + name + " Appear");
    view->crown = &l.Find("Scores/" + name + "/Crown")->GetTransform();
    view->_scoreText = l.Get<Text>("Scores/" + name + "/Value");
    view->scoreAppearanceDuration = settings.endMenu.scoreAppearanceDuration;
    view->crownAppearanceDuration = settings.endMenu.crownAppearanceDuration;
    view->note = &notepad;
    return view;
}

void WireMultiplier(EndLevelScreens& e, Notepad& notepad, const MenuSettings& settings) {
    const UiLayout& l = e.endMenu;
    MultipleScoreBar* bar = e.multiplierBar =
        l.Find("Multiplier/Bar")->AddComponent<MultipleScoreBar>();
    bar->speed = settings.endMenu.multiplierSpeed;
    for (int i = 0; i < kStops; ++i)
        bar->points.push_back(l.Get<RectTransform>("Multiplier/Bar/Stop " + std::to_string(i)));
    bar->values = settings.endMenu.multiplierValues;
    bar->startPosition = l.Get<RectTransform>("Multiplier/Bar/Start");
    bar->element = l.Get<RectTransform>("Multiplier/Bar/Marker");
    bar->coefficient = l.Get<Text>("Multiplier/Coefficient");
    // Each segment shows the multiplier the marker pays while crossing it.
    for (int i = 0; i + 1 < kStops; ++i) {
        // A segment without a configured multiplier gets an empty text instead of a read past the
        // end of the list: with five values, segments 0 to 4 show theirs and segment 5 stays
        // blank.
        const std::size_t index = static_cast<std::size_t>(i);
        const std::string value =
            index < bar->values.size() ? "x" + std::to_string(bar->values[index]) : std::string();
        ScreenWiring::SetText(l, "Multiplier/Bar/Segment " + std::to_string(i), value);
    }
    // The label's score field is left unset, so on activation the component takes the Text of its
    // own object, "Multiplier/Bonus".
    e.multipliedScore = l.Find("Multiplier/Bonus")->AddComponent<EndGameMultipleScore>();
    e.multipliedScore->multiplier = bar;
    e.multipliedScore->notepad = &notepad;
}

/// The earned stars fly in from where the star timer stood and land on their slots.
void WireStarFlights(EndLevelScreens& e, Notepad& notepad, const MenuSettings& settings) {
    const UiLayout& l = e.endMenu;
    StarsEffect* effect = l.Find("Star Flights")->AddComponent<StarsEffect>();
    effect->infoCenter = &notepad;
    effect->duration = settings.endMenu.starFlightSeconds;
    effect->ease = Ease::OutSine;
    auto* flights = e.starFlights = l.Root()->AddComponent<EndMenuStarFlights>();
    flights->effect = effect;
    flights->notepad = &notepad;
    flights->from = l.Get<RectTransform>("Star Flights From");
    for (int n = 1; n <= 3; ++n) {
        // Ranks start at 1 and the array at 0, so rank 3 fills element 2. The landing point is the
        // inner Star, the same element that the slot's own component scales up.
        flights->slots[static_cast<std::size_t>(n - 1)] =
            l.Get<RectTransform>("Stars/Slot " + std::to_string(n) + "/Star");
    }
}

void WireEndMenu(EndLevelScreens& e, Notepad& notepad, const MenuSettings& settings) {
    const UiLayout& l = e.endMenu;
    EndGameUI* end = e.endGameUI = l.Root()->AddComponent<EndGameUI>();
    end->notepad = &notepad;
    end->starsRow = l.Find("Stars");
    end->bonusPanel = l.Find("Multiplier");
    // The handler captures the component pointer by value; a reference to this local would dangle
    // once the function returns.
    OnClick(l, "Next Level", [end] { end->ToNextLevel(); });
    e.playerView = AddView(l, "Player", "player score", 0, notepad, settings);
    e.rivalView = AddView(l, "Rival", "ai score", 1, notepad, settings);
    e.leaderboard = l.Find("Scores")->AddComponent<Leaderboard>();
    e.leaderboard->notepad = &notepad;
    for (int n = 1; n <= 3; ++n) {
        const std::string slot = "Stars/Slot " + std::to_string(n);
        // The component sits on the slot, and the star it scales and hides is a child. Hiding an
        // unearned star therefore does not deactivate the object that carries the component.
        auto* star = l.Find(slot)->AddComponent<EndGameMenuStar>();
        star->starLevel = n;
        star->notepad = &notepad;
        star->star = &l.Find(slot + "/Star")->GetTransform();
        e.stars[static_cast<std::size_t>(n - 1)] = star;
    }
    // Both calls look up widgets in the same end menu layout, and they fill separate struct
    // members, so neither depends on the other.
    WireMultiplier(e, notepad, settings);
    WireStarFlights(e, notepad, settings);
}

void WireFailed(EndLevelScreens& e, Notepad& notepad) {
    const UiLayout& l = e.failed;
    FaildUI* failed = e.faildUI = l.Root()->AddComponent<FaildUI>();
    failed->infoCenter = &notepad;
    AddNoteLabel(l, "Card/Hearts", notepad, "hearts", "\u2665 ");
    OnClick(l, "Card/Restart", [failed] { failed->RestartLevel(); });
    OnClick(l, "Card/Main Menu", [failed] { failed->MainMenu(); });
}

void WireBeyondLimits(EndLevelScreens& e, Notepad& notepad, const MenuSettings& settings) {
    const UiLayout& l = e.beyondLimits;
    BeyondLimitUI* beyond = e.beyondLimitUI = l.Root()->AddComponent<BeyondLimitUI>();
    beyond->infoCenter = &notepad;
    beyond->time = l.Find("Card/Time");
    beyond->box = l.Find("Card/Box");
    // Each panel is named after its reason: "Gave Up" is both the key of the entry and the end of
    // the path "Card/Gave Up". Changing one of these constants means renaming the layout element
    // and its path in CheckAll as well. Running out of time is not in this list, because it has
    // the separate time panel.
    for (const char* reason :
         {MatchOutcome::kRivalWon, MatchOutcome::kDraw, MatchOutcome::kGaveUp}) {
        beyond->reasonPanels.push_back({reason, l.Find(std::string("Card/") + reason)});
    }
    // The price is set before the button text is built from it. A configured 150 then reads 150,
    // where the reverse order would print the default of 100.
    beyond->prise = settings.beyondLimits.prise;
    // This second component serves only "No Thanks", which leads to FAILD. Restart and Main Menu
    // on this screen go to the beyond-limits component instead.
    FaildUI* decline = e.beyondLimitsDecline = l.Root()->AddComponent<FaildUI>();
    decline->infoCenter = &notepad;
    AddNoteLabel(l, "Card/Coins", notepad, "coins", "\u25cf ");
    ScreenWiring::SetText(l, "Card/Continue Coins/Label",
                          "Next level   \u25cf " + std::to_string(beyond->prise));
    OnClick(l, "Card/Continue Coins", [beyond] { beyond->DecreaseCoins(); });
    RewardedButton* continueAd =
        MakeRewardedButton(*l.Get<Button>("Card/Continue Ad"), AdManager::Continue);
    // The click only asks for the ad; nothing is granted at this point.
    OnClick(l, "Card/Continue Ad", [continueAd] { continueAd->Show(); });
    OnClick(l, "Card/Restart", [beyond] { beyond->RestartLevel(); });
    OnClick(l, "Card/Main Menu", [beyond] { beyond->MainMenu(); });
    OnClick(l, "Card/No Thanks", [decline] { decline->NoThanks(); });
}

// The results are joined with &= and not &&, so later checks still run after one has failed and a
// single pass covers all four layouts. The interstitial layout is not passed in, because the
// wiring uses nothing of it but the root.
bool CheckAll(const UiLayoutSpec& win, const UiLayoutSpec& end, const UiLayoutSpec& failed,
              const UiLayoutSpec& beyond) {
    bool ok = ScreenWiring::CheckElements(win, {"Sad Face", "Title", "Scores"});
    // Some parents that the wiring looks up are not listed, since a child's path already contains
    // them: "Stars/Slot 1/Star" also stands for "Stars" and "Stars/Slot 1".
    ok &= ScreenWiring::CheckElements(
        end, {"Next Level", "Scores", "Scores/Player/Crown", "Scores/Player/Value",
              "Scores/Player Appear", "Scores/Rival/Crown", "Scores/Rival/Value",
              "Scores/Rival Appear", "Stars/Slot 1/Star", "Stars/Slot 2/Star", "Stars/Slot 3/Star",
              "Multiplier/Coefficient", "Multiplier/Bonus", "Multiplier/Bar/Start",
              "Multiplier/Bar/Marker", "Star Flights", "Star Flights From"});
    // The count comes from the same constant as the wiring loop, so the stops checked and the
    // stops used stay the same when it changes.
    for (int i = 0; i < kStops; ++i) {
        const std::string stop = "Multiplier/Bar/Stop " + std::to_string(i);
        ok &= ScreenWiring::CheckElements(end, {stop});
    }
    ok &= ScreenWiring::CheckElements(failed, {"Card/Hearts", "Card/Restart", "Card/Main Menu"});
    ok &= ScreenWiring::CheckElements(
        beyond, {"Card/Time", "Card/Box", "Card/Rival Won", "Card/Draw", "Card/Gave Up",
                 "Card/Coins", "Card/Continue Coins/Label", "Card/Continue Ad", "Card/Restart",
                 "Card/Main Menu", "Card/No Thanks"});
    return ok;
}

}  // namespace

std::optional<EndLevelScreens> BuildEndLevelScreens(Scene& scene, SwitcherScreens& screens,
                                                    Notepad& notepad, const MenuSettings& settings,
                                                    SpriteRegistry* sprites,
                                                    const std::filesystem::path& root) {
    const auto win = LoadUiLayout("win", sprites, root);
    const auto end = LoadUiLayout("end-menu", sprites, root);
    const auto interstitial = LoadUiLayout("interstitial", sprites, root);
    const auto failed = LoadUiLayout("failed", sprites, root);
    const auto beyond = LoadUiLayout("beyond-limits", sprites, root);
    if (!win || !end || !interstitial || !failed || !beyond)
        return std::nullopt;
    // The layouts may be dereferenced here because the test above has returned if one was absent.
    // CheckAll stands first in the condition, so element paths are examined even when the
    // controller or canvas is null.
    if (!CheckAll(*win, *end, *failed, *beyond) || !screens.controller || !screens.canvas)
        return std::nullopt;

    Scene::Build build(scene);
    EndLevelScreens e;
    e.outcome = scene.CreateObject("Match Outcome")->AddComponent<MatchOutcome>();
    e.outcome->notepad = &notepad;
    // The wiring functions search the built layouts held in the struct, not the loaded specs, so
    // each screen has to be stored here before its wiring runs.
    e.win = ScreenWiring::AddScreen(scene, screens, AppState::WIN, *win);
    e.endMenu = ScreenWiring::AddScreen(scene, screens, AppState::END_MENU, *end);
    e.interstitial = ScreenWiring::AddScreen(scene, screens, AppState::INTERSTITIAL, *interstitial);
    e.failed = ScreenWiring::AddScreen(scene, screens, AppState::FAILD, *failed);
    e.beyondLimits = ScreenWiring::AddScreen(scene, screens, AppState::BEYOND_LIMITS, *beyond);
    WireWin(e, settings);
    WireEndMenu(e, notepad, settings);
    e.interstitialUI = e.interstitial.Root()->AddComponent<InterstitialUI>();
    WireFailed(e, notepad);
    WireBeyondLimits(e, notepad, settings);
    // The click handlers hold component pointers and no reference to this local struct, so
    // returning it leaves them valid.
    return e;
}

}  // namespace tuvelo
