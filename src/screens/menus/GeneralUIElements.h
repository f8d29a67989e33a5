#pragma once

#include <vector>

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
    /// The coin counters of other screens (chest room, daily reward); a coin flight aims at
    /// the one on screen.
    std::vector<RectTransform*> coinCounters;
    Text* coins = nullptr;
    /// Scene data that no operation uses.
    GameState* gameState = nullptr;

    /// The coin counter on screen now: the first shown of `coinCounters`, else
    /// `coinsTransform`.
    RectTransform* CoinsTransform() const;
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
