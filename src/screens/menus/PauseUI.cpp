/*
 * Runs the pause screen: showing it stops the game's time and pops the card in, hiding it starts
 * the time again. Its buttons continue, reload, skip the level or buy, and the last two take coins
 * from the shared notepad without announcing it, so whoever displays the amount has to refresh it.
 */
#include "screens/menus/PauseUI.h"

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/Utilities.h"
#include "core/notepad/Notepad.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"
#include "screens/menus/LevelPass.h"
#include "screens/switcher/CrossFade.h"
#include "screens/switcher/Toast.h"
#include "screens/switcher/UIController.h"

namespace tuvelo {
namespace {
// The card grows from 85% to full size; the OutBack ease carries it slightly past 1 before it
// settles.
constexpr float kCardStartScale = 0.85f;

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(name);
}

// Without a controller or a cross-fade nothing can cover the screen, so the answer is false.
bool CrossFadeCovering() {
    const UIController* ui = UIController::Instance();
    return ui != nullptr && ui->crossFade != nullptr && ui->crossFade->IsCovering();
}
}  // namespace

std::string PauseUI::NotEnoughCoins(int coins) {
    return "not enough coins: you have " + std::to_string(coins);
}

void PauseUI::OnEnable() {
    Utilities::Pause(true);
    PopIn();
    Notepad::BroadcastMessage("play ui", "game paused");
}

void PauseUI::OnDisable() {
    // Whatever the pause screen gives way to (play, a reload), the game's time runs again.
    Utilities::Pause(false);
    _scaleTween.Kill();
    _fadeTween.Kill();
}

void PauseUI::PopIn() {
    // Ends a pop-in that may still be running, so that two tweens never drive the same card.
    _scaleTween.Kill();
    _fadeTween.Kill();
    if (card != nullptr) {
        card->SetLocalScale(Vector3::One() * kCardStartScale);
        // SetUpdate(true) keeps the tween on real time; on game time it would stand still, because
        // OnEnable has just paused the game.
        _scaleTween = TransformTweens::Scale(Tweens(), *card, 1.0f, popInDuration)
                          .SetEase(Ease::OutBack)
                          .SetUpdate(true)
                          .SetOwner(this);
    }
    if (cardGroup != nullptr) {
        cardGroup->alpha = 0;
        _fadeTween = UiTweens::Fade(Tweens(), *cardGroup, 1.0f, popInDuration)
                         .SetEase(Ease::OutSine)
                         .SetUpdate(true)
                         .SetOwner(this);
    }
}

void PauseUI::Continue() {
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(AppState::PLAY);
    Notepad::BroadcastMessage("pause ui", "game continue");
}

void PauseUI::SkipLevel() {
    if (infoCenter == nullptr || CrossFadeCovering())
        return;
    // Exactly 190 is enough: 200 coins leave 10, while 189 are refused and nothing changes. The
    // price is taken before the fade starts, and the covering test above stops a second tap from
    // paying again.
    const int coins = infoCenter->GetMessageInt("coins", 0);
    if (coins < kSkipPrice) {
        Toast::Refuse(NotEnoughCoins(coins));
        return;
    }
    infoCenter->AddIntMessage("coins", -kSkipPrice, false);
    PassLevel(*infoCenter);
    UIController* ui = UIController::Instance();
    if (ui == nullptr) {
        ChangeStateToLoad();
        return;
    }
    // The cross-fade runs on game time; it must not stand still with the pause.
    Utilities::Pause(false);
    // The callback uses `this`, so the component has to live until the cross-fade calls it.
    ui->RunCrossFade([this] { ChangeStateToLoad(); });
}

void PauseUI::ChangeStateToLoad() {
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(AppState::LOAD);
}

// Only takes the price; true tells the caller to hand over what was bought. A missing note counts
// as 0 and is refused.
bool PauseUI::Buy(const std::string& buyKey) {
    if (infoCenter == nullptr)
        return false;
    const int have = infoCenter->GetMessageInt(buyKey, 0);
    if (have < kBuyPrice) {
        Toast::Refuse(buyKey == "coins"
                          ? NotEnoughCoins(have)
                          : "not enough " + buyKey + ": you have " + std::to_string(have));
        return false;
    }
    infoCenter->AddIntMessage(buyKey, -kBuyPrice, false);
    PlaySound("Get Coins");
    if (AudioManager* audio = AudioManager::Instance())
        audio->Vibrate(50);
    return true;
}

}  // namespace tuvelo
