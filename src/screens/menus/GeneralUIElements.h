#pragma once

#include "core/AppState.h"
#include "core/MonoSingleton.h"
#include "platform/Event.h"

namespace tuvelo {

class Button;
class GameState;
class RectTransform;
class Text;

/// What stays on screen across states: the change-skin button, shown in every state but
/// CHANGE_SKIN, and the coin counter that coin-flight effects aim at.
class GeneralUIElements : public MonoSingleton<GeneralUIElements> {
public:
    Button* changeSkinButton = nullptr;
    RectTransform* coinsTransform = nullptr;
    Text* coins = nullptr;
    /// Scene data that no operation uses.
    GameState* gameState = nullptr;

    RectTransform* CoinsTransform() const { return coinsTransform; }
    void ChangeStateToGallery();
    void ManageCoinsActivationState() {}
    void ManageChangeSkinButttonActivation() {}
    void UpdateCoins() {}

    void HandleStateChange(AppState state);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscriptions _subs;
};

}  // namespace tuvelo
