#include "screens/menus/GeneralUIElements.h"

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"

namespace tuvelo {

void GeneralUIElements::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe(this, &GeneralUIElements::HandleStateChange);
}

void GeneralUIElements::OnDisable() {
    _subs.Clear();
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
