/*
 * Pays out coins as a routine that spans several frames. Sound, vibration, flight and payment all
 * happen before the first wait; the frames after it only give the effect time before the second
 * vibration and the callback.
 */
#include "screens/widgets/UIUtilites.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "core/notepad/Notepad.h"
#include "core/save/GameState.h"
#include "effects/rewards/GetCoinEffect.h"
#include "platform/ui/RectTransform.h"
#include "screens/menus/GeneralUIElements.h"

namespace tuvelo::UIUtilites {
namespace {
constexpr int kMostFrames = 60;
constexpr int kVibrationMs = 50;

void Vibrate() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Vibrate(kVibrationMs);
}
}  // namespace

Routine AddCoinsButton(Vector3 coinsMoveOrigin, int coins, GameState* gameState,
                       std::function<void()> onComplete, Notepad* wallet) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Get Coins");
    Vibrate();
    const GeneralUIElements* general = GeneralUIElements::Instance();
    const RectTransform* counter = general != nullptr ? general->CoinsTransform() : nullptr;
    if (GetCoinEffect* effect = GetCoinEffect::Instance();
        effect != nullptr && counter != nullptr) {
        const Vector2 to = counter->ScreenCenter();
        effect->TrunOn(coinsMoveOrigin, {to.x, to.y, 10});
    }
    // Stays null when a wallet is paid, so the wait then ends without a save.
    GameState* saved = nullptr;
    if (wallet != nullptr) {
        wallet->AddIntMessage("coins", coins, true);
    } else if (gameState != nullptr) {
        gameState->Money += coins;
        // Saved before the wait, so the payment is kept even if the routine is stopped midway.
        gameState->Save();
        saved = gameState;
    }
    // The full sum is already paid, so the cap shortens only the wait: 200 coins take 60 frames. A
    // count of 0 or less waits for none.
    co_await AddCoinsEachFrame(std::min(coins, kMostFrames), saved);
    if (onComplete)
        onComplete();
}

Routine AddCoinsEachFrame(int loopLenght, GameState* gameState) {
    for (int i = 0; i < loopLenght; ++i)
        co_await WaitForEndOfFrame();
    if (gameState != nullptr)
        gameState->Save();
    Vibrate();
}

}  // namespace tuvelo::UIUtilites
