#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/content/ContentFile.h"
#include "platform/ui/UiLayout.h"
#include "screens/economy/EconomySettings.h"

namespace tuvelo {

class Chest;
class ChestRoomUI;
class Confetti;
class ContinuesTimer;
class CounterUI;
class DailyReward;
class DailyRewardUI;
class GetCoinEffect;
class Notepad;
class NotepadContainer;
class PickUpEffect;
class ShopUI;
class Scene;
class SpriteRegistry;
class StarTimerDriver;
class StateControllerFooter;
class WorkingState;
struct ChestsContent;
struct MenuScreens;
struct SwitcherScreens;

/// What the economy's screens read; all of it outlives the scene.
struct EconomyContent {
    const EconomySettings* settings = nullptr;
    const ChestsContent* chests = nullptr;
    /// The notepads that hold the counters the chests read and fill.
    NotepadContainer* counters = nullptr;
    /// The counters' notepad ("coins", "stars", "level", ...).
    Notepad* notepad = nullptr;
    DailyReward* daily = nullptr;
};

/// The chest room, daily reward and shop screens, the star timer on the play screen, and the
/// rewards overlay (confetti, coin flight, pick-up pop) above every screen.
struct EconomyScreens {
    UiLayout chestRoom, dailyReward, shop, starTimerLayout, overlay;
    std::vector<Chest*> chests;
    ChestRoomUI* chestRoomUI = nullptr;
    DailyRewardUI* dailyRewardUI = nullptr;
    ShopUI* shopUI = nullptr;
    ContinuesTimer* starTimer = nullptr;
    StarTimerDriver* starTimerDriver = nullptr;
    Confetti* confetti = nullptr;
    GetCoinEffect* coinFlight = nullptr;
    PickUpEffect* pickUp = nullptr;
};

/// Builds them on the switcher's canvas (the star timer on the play screen of `menus`);
/// every layout is read and checked first: a broken one is logged and nothing is built.
std::optional<EconomyScreens> BuildEconomyScreens(
    Scene& scene, SwitcherScreens& screens, const MenuScreens& menus, const EconomyContent& content,
    SpriteRegistry* sprites, const std::filesystem::path& root = DefaultContentDir());

/// The footer of tabs, built last on the screens' canvas so it lies above every screen: one
/// tab per entry of `settings.tabs` whose state has a screen by now, in that order.
struct Footer {
    StateControllerFooter* footer = nullptr;
    std::vector<WorkingState*> tabs;
    UiLayout layout;
};
Footer BuildFooter(Scene& scene, SwitcherScreens& screens,
                   const EconomySettings::FooterValues& settings);

}  // namespace tuvelo
