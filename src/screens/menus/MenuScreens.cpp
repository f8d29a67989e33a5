/*
 * Builds the main menu, play and pause screens and connects their buttons to the components that
 * act on them. BuildMenuScreens loads and checks the three layouts first, then creates the
 * screens, and only then runs the Wire functions, which look elements up in the created layouts
 * and often dereference them without a null check. Click handlers capture component pointers by
 * value, because the MenuScreens being filled is a local that is returned at the end. The labels,
 * counters and screen components share the one Notepad passed in, so coins and hearts shown on
 * different screens come from the same notes.
 */
#include "screens/menus/MenuScreens.h"

#include "ads/AdManager.h"
#include "ads/RewardedButton.h"
#include "audio/AudioManager.h"
#include "core/notepad/Notepad.h"
#include "core/switches/BinaryStates.h"
#include "match/scoreviews/CoverAnimation.h"
#include "match/scoreviews/MainMenuScore.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/menus/GeneralUIElements.h"
#include "screens/menus/MainMenu.h"
#include "screens/menus/MainMenuUI.h"
#include "screens/menus/MuteUI.h"
#include "screens/menus/NoteLabel.h"
#include "screens/menus/PauseUI.h"
#include "screens/menus/PlayUI.h"
#include "screens/menus/ScreenWiring.h"
#include "screens/menus/SettingsDualStates.h"
#include "screens/switcher/SwitcherScreens.h"
#include "screens/switcher/Toast.h"
#include "screens/switcher/UIController.h"
#include "screens/widgets/CounterUI.h"

namespace tuvelo {
namespace {

using ScreenWiring::OnClick;

// Limit for hearts bought on the pause card, tested before any coins are taken.
constexpr int kMostHearts = 5;

NoteLabel* AddNoteLabel(const UiLayout& layout, std::string_view path, Notepad& notepad,
                        const char* key, const char* prefix = "") {
    GameObject* o = layout.Find(path);
    if (o == nullptr)
        return nullptr;
    auto* label = o->AddComponent<NoteLabel>();
    label->notepad = &notepad;
    label->key = key;
    label->prefix = prefix;
    return label;
}

// Unlike a note label, the counter is handed its Text here. It returns null for a missing path, so
// callers test the result before setting further fields.
CounterUI* AddCounter(const UiLayout& layout, std::string_view path, Notepad& notepad,
                      const char* key) {
    GameObject* o = layout.Find(path);
    if (o == nullptr)
        return nullptr;
    auto* counter = o->AddComponent<CounterUI>();
    counter->counterUI = o->GetComponent<Text>();
    counter->infoCenter = &notepad;
    counter->key = key;
    return counter;
}

// Needs `m.mainMenu` to be created already and its elements checked, since the results of Find and
// Get are dereferenced directly.
void WireMainMenu(MenuScreens& m, SwitcherScreens& screens, Notepad& notepad,
                  const MenuSettings& settings) {
    const UiLayout& l = m.mainMenu;
    m.mainMenuStart = l.Root()->AddComponent<MainMenu>();
    m.mainMenuStart->note = &notepad;
    m.mainMenuStart->startDuration = settings.mainMenu.startDuration;

    m.mainMenuUI = l.Root()->AddComponent<MainMenuUI>();
    m.mainMenuUI->infoCenter = &notepad;
    m.mainMenuUI->coinButton = &l.Find("Get Coins")->GetTransform();
    m.mainMenuUI->pulseScale = settings.mainMenu.coinPulseScale;
    m.mainMenuUI->pulseDuration = settings.mainMenu.coinPulseDuration;
    // The handlers take this copy of the pointer; capturing `m` by reference would leave them
    // pointing at a local of BuildMenuScreens after it returns.
    MainMenuUI* ui = m.mainMenuUI;
    OnClick(l, "Get Coins", [ui] { ui->GetMoreCoin(); });
    // Usable only while their ads are loaded; the main menu pays both rewards.
    MakeRewardedButton(*l.Get<Button>("Get Coins"), AdManager::MoreCoin);
    // This button shows its ad through its own RewardedButton, while the coin button goes through
    // MainMenuUI::GetMoreCoin.
    RewardedButton* hearts = MakeRewardedButton(*l.Get<Button>("Get Hearts"), AdManager::MoreHeart);
    OnClick(l, "Get Hearts", [hearts] { hearts->Show(); });
    UIController* controller = screens.controller;
    OnClick(l, "Settings", [controller] { controller->ExecuteSettings(); });
    OnClick(l, "Gallery", [ui] { ui->ChangeStateToGallery(); });

    m.coinTotal = l.Find("Coins")->AddComponent<MainMenuScore>();
    m.coinTotal->note = &notepad;
    m.coinTotal->_text = l.Get<Text>("Coins/Value");
    m.coinTotal->_image = l.Get<Image>("Coins");
    // The heart and level counters follow their notes as the economy's counters do.
    AddCounter(l, "Hearts/Value", notepad, "hearts");
    if (CounterUI* level = AddCounter(l, "Cover/Level", notepad, "level")) {
        level->changeNumber = true;
        level->addition = 1;  // the first level is "level" 0
    }

    // The cover's three positions are elements of the layout, so its path is changed there; only
    // the duration comes from the settings.
    m.cover = l.Find("Cover")->AddComponent<CoverAnimation>();
    m.cover->place0 = l.Get<RectTransform>("Cover Start");
    m.cover->place1 = l.Get<RectTransform>("Cover Shown");
    m.cover->place2 = l.Get<RectTransform>("Cover Gone");
    m.cover->duration = settings.mainMenu.coverDuration;
}

// A tap on "Continue Ad" only asks for the ad. The level is passed later, in
// PlayUI::HandleOnWatchComplete, when the watch is reported complete.
void WirePlay(MenuScreens& m, Notepad& notepad) {
    const UiLayout& l = m.play;
    PlayUI* play = m.playUI = l.Root()->AddComponent<PlayUI>();
    play->notepad = &notepad;
    OnClick(l, "Pause", [play] { play->Pause(); });
    OnClick(l, "Restart", [play] { play->ResetLevel(); });
    OnClick(l, "Continue Ad", [play] { play->ShowAd(); });
    MakeRewardedButton(*l.Get<Button>("Continue Ad"), AdManager::Continue);
}

void WirePause(MenuScreens& m, Notepad& notepad, const MenuSettings& settings) {
    const UiLayout& l = m.pause;
    PauseUI* pause = m.pauseUI = l.Root()->AddComponent<PauseUI>();
    pause->infoCenter = &notepad;
    pause->key = "coins";  // what the buy button pays with
    pause->card = &l.Find("Card")->GetTransform();
    pause->cardGroup = l.Get<CanvasGroup>("Card");
    pause->popInDuration = settings.pause.popInDuration;
    // Kept because the skip and buy handlers refresh it by hand. They use it without a null check,
    // which holds as long as "Card/Coins" stays in the list that BuildMenuScreens checks.
    NoteLabel* coins = AddNoteLabel(l, "Card/Coins", notepad, "coins", "\u25cf ");
    AddNoteLabel(l, "Card/Hearts", notepad, "hearts", "\u2665 ");

    // The game's one mute, also the settings' sound switch.
    auto* mute = m.mute = l.Find("Card/Mute")->AddComponent<MuteUI>();
    mute->label = l.Get<Text>("Card/Mute/Label");
    mute->muteText = "\u266a Sound off";
    mute->unmuteText = "\u266a Sound on";
    OnClick(l, "Card/Mute", [mute] { mute->ChangeMuteState(); });

    OnClick(l, "Card/Continue", [pause] { pause->Continue(); });
    OnClick(l, "Card/Restart", [pause] { pause->ChangeStateToLoad(); });
    // SkipLevel can also refuse; the refresh then just writes the unchanged amount again.
    OnClick(l, "Card/Skip", [pause, coins] {
        pause->SkipLevel();
        coins->Refresh();  // paid without an announcement
    });
    // What the buy button buys is ours to choose: a heart, while there is room for one.
    Notepad* hearts = &notepad;
    // The limit is tested before Buy, so a player with 5 hearts is refused without paying. With 3
    // hearts and 100 coins, Buy takes 90 and the result is 4 hearts and 10 coins. A missing
    // "hearts" note counts as 0.
    OnClick(l, "Card/Buy Heart", [pause, coins, hearts] {
        if (hearts->GetMessageInt("hearts", 0) >= kMostHearts) {
            Toast::Refuse("hearts are full");
            return;
        }
        if (pause->Buy(pause->key)) {
            // The heart is announced, so the labels that follow "hearts" update themselves; the
            // coins were taken silently and need the refresh below.
            hearts->AddIntMessage("hearts", 1, true);
            coins->Refresh();
        }
    });
}

// Adds a switch to a row of the settings screen, whose elements BuildMenuScreens does not check: a
// missing row gives null, and so a null `soundSwitch`.
SettingsDualStates* AddSwitch(const UiLayout& settings, std::string_view row, Notepad& notepad,
                              const char* key) {
    GameObject* o = settings.Find(row);
    if (o == nullptr)
        return nullptr;
    auto* dual = o->AddComponent<SettingsDualStates>();
    dual->infoCenter = &notepad;
    dual->key = key;
    dual->on = settings.Get<Button>(std::string(row) + "/On");
    dual->off = settings.Get<Button>(std::string(row) + "/Off");
    // Both buttons call the same ChangeState, so neither one passes on which state was asked for.
    OnClick(settings, std::string(row) + "/On", [dual] { dual->ChangeState(); });
    OnClick(settings, std::string(row) + "/Off", [dual] { dual->ChangeState(); });
    return dual;
}

/// The vibration row: the saved game's switch, its note kept in step.
Vibration* AddVibrationSwitch(const UiLayout& settings, Notepad& notepad) {
    GameObject* o = settings.Find("Vibration");
    if (o == nullptr)
        return nullptr;
    auto* vibration = o->AddComponent<Vibration>();
    vibration->infoCenter = &notepad;
    vibration->enableObject = settings.Find("Vibration/On");
    vibration->disableObject = settings.Find("Vibration/Off");
    OnClick(settings, "Vibration/On", [vibration] { vibration->ChangeState(); });
    OnClick(settings, "Vibration/Off", [vibration] { vibration->ChangeState(); });
    return vibration;
}

}  // namespace

// Returns nullopt before anything is added to the scene when a layout does not load, an element is
// missing, or the switcher has no controller or canvas.
std::optional<MenuScreens> BuildMenuScreens(Scene& scene, SwitcherScreens& screens,
                                            Notepad& notepad, const MenuSettings& settings,
                                            SpriteRegistry* sprites,
                                            const std::filesystem::path& root) {
    const auto mainMenu = LoadUiLayout("main-menu", sprites, root);
    const auto play = LoadUiLayout("play", sprites, root);
    const auto pause = LoadUiLayout("pause", sprites, root);
    if (!mainMenu || !play || !pause)
        return std::nullopt;
    // Every layout is checked, so one run names every missing element.
    bool complete = ScreenWiring::CheckElements(
        *mainMenu,
        {"Get Coins", "Get Hearts", "Settings", "Gallery", "Coins", "Coins/Value", "Hearts/Value",
         "Cover", "Cover/Level", "Cover Start", "Cover Shown", "Cover Gone"});
    // The check stands to the left of && so that it runs even when `complete` is already false;
    // swapped, a gap in the main menu would hide those in the play screen.
    complete = ScreenWiring::CheckElements(*play, {"Pause", "Restart", "Continue Ad"}) && complete;
    complete = ScreenWiring::CheckElements(
                   *pause, {"Card", "Card/Coins", "Card/Hearts", "Card/Continue", "Card/Restart",
                            "Card/Skip", "Card/Buy Heart", "Card/Mute", "Card/Mute/Label"}) &&
               complete;
    if (!complete || !screens.controller || !screens.canvas)
        return std::nullopt;

    // Lives until the return, so it spans the creation of the objects as well as the field
    // assignments that follow each AddComponent.
    Scene::Build build(scene);
    MenuScreens m;
    m.mainMenu = ScreenWiring::AddScreen(scene, screens, AppState::MAIN_MENU, *mainMenu);
    m.play = ScreenWiring::AddScreen(scene, screens, AppState::PLAY, *play);
    m.pause = ScreenWiring::AddScreen(scene, screens, AppState::PAUSE, *pause);
    // The Wire functions read the layouts stored in `m`, so they must follow the three AddScreen
    // calls.
    WireMainMenu(m, screens, notepad, settings);
    WirePlay(m, notepad);
    WirePause(m, notepad, settings);
    m.soundSwitch = AddSwitch(screens.settings, "Sound", notepad, "sound state");
    m.vibrationSwitch = AddVibrationSwitch(screens.settings, notepad);

    // These elements point into the main menu's coin display, so they too need `m.mainMenu` to be
    // built.
    m.general = scene.CreateObject("General UI Elements")->AddComponent<GeneralUIElements>();
    m.general->coinsTransform = m.mainMenu.Get<RectTransform>("Coins");
    m.general->coins = m.mainMenu.Get<Text>("Coins/Value");
    return m;
}

}  // namespace tuvelo
