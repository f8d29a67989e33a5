#pragma once

#include "core/AppState.h"
#include "platform/Component.h"

namespace tuvelo {

class GDPRUI;

/// The settings screen: closes back to the state it was opened from, and shows the consent
/// panel again on request.
class SettingsUI : public Component {
public:
    GDPRUI* gdprUI = nullptr;
    /// Written by the screen switcher when it opens the screen.
    AppState previousState = AppState::MAIN_MENU;

    void SetPreviousState(AppState state) { previousState = state; }
    AppState PreviousState() const { return previousState; }

    /// The close button.
    void Close();
    /// Forgets the consent answer and shows the consent panel.
    void PrivacyPolicy();
};

}  // namespace tuvelo
