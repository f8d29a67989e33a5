#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "platform/Component.h"

namespace tuvelo {

class GameObject;
class Text;

/// The message screen of the ERROR state: a designed panel for a message it knows, or the
/// default panel with the message as text. Closing it runs the action its caller gave.
class ErrorUI : public Component {
public:
    /// A message with a panel of its own ("-1", "buy", "puzzle complete").
    struct ProvidedError {
        std::string message;
        GameObject* panel = nullptr;
        const std::string& Message() const { return message; }
    };

    Text* errorText = nullptr;
    std::vector<ProvidedError> provideds;
    ProvidedError defualt;
    /// The state that stood before the dialog opened.
    AppState beforErrorState = AppState::LOAD;
    /// Runs when the dialog is closed; one pending action at a time.
    std::function<void()> OnClose;

    /// Shows the panel of `message` (the default one with the text when none names it).
    void ShowError(const std::string& message, AppState beforeErrorState,
                   std::function<void()> afterClose);
    /// The close button: runs the after-close action; if that left the game in ERROR, returns
    /// to the state from before the dialog, so a dialog can always be closed.
    void Close();

private:
    int _shownCount = 0;  // dialogs shown, to tell whether an action opened a new one
};

}  // namespace tuvelo
