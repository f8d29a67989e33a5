/*
 * Picks the panel that fits a message and, on closing, runs the caller's action before deciding
 * whether to go back to the earlier state. ShowError stores what Close later needs.
 */
#include "screens/switcher/ErrorUI.h"

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace tuvelo {

void ErrorUI::ShowError(const std::string& message, AppState beforeErrorState,
                        std::function<void()> afterClose) {
    bool matched = false;
    // The loop doesn't stop at a match, so a panel left open by an earlier message is hidden too.
    for (const ProvidedError& provided : provideds) {
        const bool match = provided.message == message;
        if (provided.panel)
            provided.panel->SetActive(match);
        matched = matched || match;
    }
    if (defualt.panel)
        defualt.panel->SetActive(!matched);
    beforErrorState = beforeErrorState;
    if (errorText)
        errorText->text = message;
    OnClose = std::move(afterClose);
    ++_shownCount;
}

void ErrorUI::Close() {
    // Copied first: the action may open a new dialog, whose own action must stay pending.
    const std::function<void()> action = OnClose;
    const AppState back = beforErrorState;
    const int shown = _shownCount;
    if (action)
        action();
    GameManager* manager = GameManager::Instance();
    // An action that calls ShowError raises the count, say from 3 to 4, and the new dialog then
    // stays open.
    const bool newDialog = _shownCount != shown;
    if (manager && !newDialog && manager->State == AppState::ERROR && back != AppState::ERROR) {
        manager->ChangeStateTo(back);
    }
}

}  // namespace tuvelo
