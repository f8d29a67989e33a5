#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace tuvelo {

class Button;
class DailyReward;
class GameObject;
class GameState;
class Image;
class Notepad;
class Text;

/// How much of the chest room's pictures shows.
enum class ClearnessLevel { UNCLEAR = 0, HALF_CLEAR = 1, CLEAR = 2 };

/// The chest room around its chests: each activation shows the show-more-clear button and
/// sets every chest picture's first child at half size at `imageOffset`.
class ChestRoomUI : public Component {
public:
    Button* getMoreKeyButton = nullptr;
    Button* showMoreClear = nullptr;
    ClearnessLevel clearness = ClearnessLevel::UNCLEAR;
    std::vector<Image*> chests;
    GameState* gameState = nullptr;
    Vector3 imageOffset{};

    /// Hides the get-more-key button.
    void GetMoreKey();
    // The chest room offers nothing more: these do nothing.
    void ShowMoreClear() {}
    void OnChestClick(int /*chestNumber*/) {}
    void ExtractChestRoomContentFromSkinsLists() {}

protected:
    void OnEnable() override;
    void Start() override;
};

/// The daily reward screen: today's coins with a claim button, or, once claimed, the close
/// button; tomorrow's coins below. A claim flies the coins to the counter and the screen
/// closes into the main menu when they have landed.
class DailyRewardUI : public Component {
public:
    Button* close = nullptr;
    Button* claim = nullptr;
    GameObject* today = nullptr;
    Text* currentRewardValue = nullptr;
    int todayGift = 0;
    Text* nextRewardValue = nullptr;
    /// The streak line ("Day 3 in a row"); optional.
    Text* streakText = nullptr;
    /// Says why there is nothing to claim; optional.
    Text* claimedText = nullptr;
    /// Scene data that no operation uses.
    GameObject* coinsRectTransrom = nullptr;
    /// Which days have been claimed; when set, each activation shows its state and a claim
    /// records it. Not owned.
    DailyReward* schedule = nullptr;
    /// Where the coins go ("coins"); none pays the saved game's money.
    Notepad* wallet = nullptr;

    void InitiaizeDailyRewardUI(int todayRewardValue, int tommorowRewaryValue);
    void Claim();
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscriptions _subs;
};

}  // namespace tuvelo
