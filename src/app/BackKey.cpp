/*
 * Turns a release of Escape into a press of the button that goes back on the current screen. Each
 * frame the update maps the game's state to a button name, then searches the scene for a button of
 * that name and fires its click listeners.
 */
#include "app/BackKey.h"

#include <string>

#include "core/GameManager.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace tuvelo {
namespace {

/// The button that means "back" on the screen of each state; "" where Escape does nothing.
std::string BackButton(AppState state) {
    switch (state) {
        case AppState::PLAY:
            return "Pause";
        case AppState::PAUSE:
            return "Continue";
        case AppState::FEEDBACK:
            return "Not Now";
        case AppState::SETTINGS:
        case AppState::ERROR:
            return "Close";
        case AppState::GALLERY:
            return "Back";
        default:
            return "";
    }
}

}  // namespace

void BackKey::Update() {
    const Input* input = GetScene().GetSystem<Input>();
    const GameManager* game = GameManager::Instance();
    if (!input || !game || !input->GetKeyUp(Key::Escape))
        return;
    const std::string name = BackButton(game->State);
    if (name.empty())
        return;
    // A button of the right name that is not interactable is passed over. The search ends at the
    // first press, so one release clicks at most one button.
    for (Button* button : GetScene().FindObjectsOfType<Button>()) {
        if (button->Object().Name() == name && button->IsInteractable()) {
            button->onClick.Invoke();
            return;
        }
    }
}

}  // namespace tuvelo
