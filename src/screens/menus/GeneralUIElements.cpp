/*
 * Hides the skin button in one state and picks the counter for coin flights, listening for state
 * changes only while enabled.
 */
#include "screens/menus/GeneralUIElements.h"

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace tuvelo {

void GeneralUIElements::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe(this, &GeneralUIElements::HandleStateChange);
}

void GeneralUIElements::OnDisable() {
    _subs.Clear();
}

RectTransform* GeneralUIElements::CoinsTransform() const {
    for (RectTransform* counter : coinCounters) {
        // Asks about the whole hierarchy, since a counter can be active itself while its screen is
        // hidden. The first match wins.
        if (counter != nullptr && counter->Object().ActiveInHierarchy())
            return counter;
    }
    return coinsTransform;
}

void GeneralUIElements::HandleStateChange(AppState state) {
    if (changeSkinButton != nullptr)
        changeSkinButton->Object().SetActive(state != AppState::CHANGE_SKIN);
}

void GeneralUIElements::ChangeStateToGallery() {
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeStateTo(AppState::GALLERY);
}

}  // namespace tuvelo
