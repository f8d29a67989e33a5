/*
 * Shows a finished level's reward on the end menu and pays it out, with the notepad as the source
 * of the figures. Opening the menu stores the reward, and the button later adds that stored
 * figure, so a note changed in between does not alter the payment. The bonus label and the stars
 * read their own counters on activation. Only the label keeps working each frame, because the
 * multiplier it reads can change.
 */
#include "screens/endlevel/EndGameUI.h"

#include <string>

#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Text.h"
#include "screens/endlevel/MultipleScoreBar.h"

namespace tuvelo {

void EndGameUI::OnEnable() {
    currentLevelCoins = notepad != nullptr ? notepad->GetMessageInt("level score", 0) : 0;
    const auto positive = [this](const char* key) {
        return notepad != nullptr && notepad->GetMessageInt(key, 0) > 0;
    };
    if (starsRow != nullptr)
        starsRow->SetActive(positive("achieved stars count"));
    if (bonusPanel != nullptr)
        bonusPanel->SetActive(positive("level coins"));
}

void EndGameUI::ToNextLevel() {
    if (notepad != nullptr) {
        notepad->AddIntMessage("level", 1, false);
        notepad->AddIntMessage("coins", currentLevelCoins, false);
    }
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(AppState::INTERSTITIAL);
}

void EndGameUI::AddScore(int score) {
    if (notepad != nullptr)
        notepad->AddIntMessage("coins", score, false);
}

void EndGameMultipleScore::OnEnable() {
    if (score == nullptr)
        score = Object().GetComponent<Text>();
    currentLevelScore = notepad != nullptr ? notepad->GetMessageInt("level coins", 0) : 0;
}

void EndGameMultipleScore::Update() {
    // Without a bar the coefficient is 0 and the label reads 0; 20 coins at a multiplier of 3 read
    // 60.
    const int coefficient = multiplier != nullptr ? multiplier->Coefficient() : 0;
    if (score != nullptr)
        score->text = std::to_string(currentLevelScore * coefficient);
}

void EndGameMenuStar::OnEnable() {
    if (star == nullptr)
        return;
    // A tween left from an earlier opening would go on scaling the star that is set to zero here.
    _tween.Kill();
    star->SetLocalScale(Vector3::Zero());
    const int achieved = notepad != nullptr ? notepad->GetMessageInt("achieved stars count", 0) : 0;
    // A star not earned is also hidden, so what is lit can be read off the screen's widgets.
    star->Object().SetActive(achieved >= starLevel);
    if (achieved < starLevel)
        return;
    // Star 2 waits 0.67 s and reaches full size at 1.67 s.
    _tween = TransformTweens::Scale(Tweens(), *star, 1.0f, kPopSeconds)
                 .SetEase(Ease::OutBack)
                 .SetDelay(static_cast<float>(starLevel) / 3.0f)
                 .SetOwner(this);
}

}  // namespace tuvelo
