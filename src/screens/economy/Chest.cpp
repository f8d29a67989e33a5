/*
 * Compares two counters, the milestones earned and those already claimed, and shows the chest as
 * open or closed from the result. Enabling it, or a note titled with either counter, leads through
 * ReviewStateAndUpdate to UpdateButton and then UpdatePeriod. OpenChest hands out the gifts,
 * records one claim, reviews the state again and only then tells listeners.
 */
#include "screens/economy/Chest.h"

#include "core/notepad/Notepad.h"
#include "core/notepad/NotepadContainer.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/widgets/CounterUI.h"
#include "screens/widgets/ProgressBar.h"

namespace tuvelo {
namespace {
constexpr int kLevelsPerChest = 5;
constexpr int kStarsPerChest = 1000;

/// The remainder of a counter, never negative (a counter no notepad holds reads -1).
int Remainder(int value, int period) {
    // The % operator keeps the sign of its left side: -1 % 5 is -1, which becomes 4.
    const int r = value % period;
    return r < 0 ? r + period : r;
}
}  // namespace

void Chest::ChestItem::Item(std::shared_ptr<const Sprite> sprite) {
    if (item == nullptr)
        return;
    item->sprite = std::move(sprite);
    item->Object().SetActive(true);
}

void Chest::ChestItem::Count(int count) {
    if (counter == nullptr)
        return;
    counter->text = "+" + std::to_string(count);
    counter->Object().SetActive(true);
}

void Chest::OnEnable() {
    // Reviewed before subscribing, because notes sent while the chest was disabled did not reach
    // it.
    ReviewStateAndUpdate();
    _subs += Notepad::Broadcast.Subscribe([this](const Note& n) { HandleNews(n); });
}

void Chest::OnDisable() {
    _subs.Clear();
}

int Chest::Counter(const std::string& id) const {
    return notepadContainer != nullptr ? notepadContainer->GetFirstInt(id) : -1;
}

void Chest::HandleNews(const Note& info) {
    if (info.Title() == leftedKey || info.Title() == key)
        ReviewStateAndUpdate();
}

void Chest::ReviewStateAndUpdate() {
    const int opened = Counter(leftedKey);
    const int value = Counter(key);
    // Integer division counts only whole milestones: level 12 gives 12 / 5 = 2, so with one claim
    // made the chest is open, and with two it is closed.
    const int earned = value / (IsLevelChest() ? kLevelsPerChest : kStarsPerChest);
    UpdateButton(opened < earned ? "open" : "close");
}

void Chest::UpdateButton(const std::string& state) {
    if (state != "open" && state != "close") {
        Log::Error("Bad State: " + state + ". 'open' and 'close' are allowed!");
        return;
    }
    _open = state == "open";
    if (chestLabel != nullptr)
        chestLabel->Object().SetActive(!_open);
    if (progressBar != nullptr)
        progressBar->Object().SetActive(!_open);
    if (button != nullptr)
        button->Object().SetActive(_open);
    if (openLayout != nullptr)
        openLayout->SetActive(_open);
    if (closeLayout != nullptr)
        closeLayout->SetActive(!_open);
    UpdatePeriod();
}

void Chest::UpdatePeriod() {
    const bool level = IsLevelChest();
    const int every = level ? kLevelsPerChest : kStarsPerChest;
    // As the chests were made, every chest but the level chest follows "stars".
    const int value = Counter(level ? "level" : "stars");
    const int reached = Remainder(value, every);
    // Level 12 has reached 2 and aims at 15, with the bar at 0.4. On an exact multiple such as 10
    // the bar is empty and the goal is already 15.
    const int next = value - reached + every;
    if (period != nullptr) {
        period->postfix = "/" + std::to_string(next);
        period->UpdateCounter();
    }
    if (progressBar != nullptr)
        progressBar->SetValue(static_cast<float>(reached) / static_cast<float>(every), 0.1f);
}

std::vector<ChestGift> Chest::FillChest() {
    if (content == nullptr || notepadContainer == nullptr) {
        Log::Error("chest \"" + key + "\": no contents or counters to fill it from");
        return {};
    }
    // The qualified name picks the free function; unqualified, the member of the same name would
    // be found.
    std::vector<ChestGift> gifts =
        tuvelo::FillChest(*content, Counter("level"), multiplier, *notepadContainer);
    // Items beyond the slots are given all the same; they are just not shown.
    for (std::size_t i = 0; i < gifts.size() && i < chestItems.size(); ++i) {
        chestItems[i].Item(gifts[i].sprite);
        chestItems[i].Count(gifts[i].count);
    }
    // Hides leftover slots, which may still show an earlier opening's items.
    for (std::size_t i = gifts.size(); i < chestItems.size(); ++i) {
        if (chestItems[i].item != nullptr)
            chestItems[i].item->Object().SetActive(false);
        if (chestItems[i].counter != nullptr)
            chestItems[i].counter->Object().SetActive(false);
    }
    return gifts;
}

void Chest::OpenChest() {
    if (!_open)
        return;  // a closed chest's button is hidden; a stray call gives nothing
    const std::vector<ChestGift> gifts = FillChest();
    // One claim per opening, so with several milestones unclaimed the review below leaves the
    // chest open for the next.
    if (notepadContainer != nullptr)
        notepadContainer->AddInt(leftedKey, 1, std::nullopt, false);
    ReviewStateAndUpdate();
    Notepad::BroadcastMessage(key + "-chest", "chest open");
    if (onOpened)
        onOpened(gifts);
}

}  // namespace tuvelo
