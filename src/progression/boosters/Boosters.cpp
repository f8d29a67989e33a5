/*
 * Turns notepad values and level limits into booster counts and button visibility. The level is
 * read once per activation, so a level gained while the buttons are shown counts at the next
 * activation.
 */
#include "progression/boosters/Boosters.h"

#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"

namespace tuvelo {

int CurrentBoostersList::GetMessageInt(std::string_view title) const {
    return boosterNotepad != nullptr ? boosterNotepad->GetMessageInt(title, 0) : 0;
}

bool BoosterLevelLimitationUI::LevelRangeButton::IsInRange(int levelNumber) const {
    const float n = static_cast<float>(levelNumber);
    return n >= levelRange.Min() && n <= levelRange.Max();
}

void BoosterLevelLimitationUI::LevelRangeButton::Activate() {
    if (button != nullptr)
        button->SetActive(true);
}

void BoosterLevelLimitationUI::LevelRangeButton::Deactivate() {
    if (button != nullptr)
        button->SetActive(false);
}

void BoosterLevelLimitationUI::OnEnable() {
    const int level = infoCenter != nullptr ? infoCenter->GetMessageInt("level", 0) : 0;
    // With a limitation of 10, level 9 is locked and level 10 is open. Without a notepad the level
    // is 0, which any positive limitation locks.
    const bool locked = level < levelLimitation;
    if (lockButton != nullptr)
        lockButton->SetActive(locked);
    if (openButton != nullptr)
        openButton->SetActive(!locked);
}

}  // namespace tuvelo
