#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/MonoSingleton.h"
#include "platform/Event.h"

namespace tuvelo {

class CrossFade;
class ErrorUI;
class GameObject;
class GameState;
class LoadScreenUI;
class RectTransform;

/// One row of the screen table: the screen shown in an application state.
struct UIState {
    AppState state = AppState::LOAD;
    /// The screen's root widget.
    RectTransform* UI = nullptr;

    AppState State() const { return state; }
    GameObject* Object() const;
};

/// Keeps exactly the screen of the current application state active: on every state change
/// and again every frame, so the screen shown is that of the state standing at the end of the
/// frame, nested changes included. Also opens the message dialog, the settings screen and the
/// full-screen cross-fade for the screens.
class UIController : public MonoSingleton<UIController> {
public:
    /// Raised every frame in TUTORIAL instead of the screen check, while anyone listens.
    static Event<> OnTutorialBegan;

    ErrorUI* errorUI = nullptr;
    CrossFade* crossFade = nullptr;
    /// One entry per state that has a screen; the first entry of a state counts.
    std::vector<UIState> uis;
    /// Scene data that no operation uses.
    GameState* gameState = nullptr;
    int counter = 0;

    /// Remembers the state, changes to ERROR and shows `message` (a key the message screen
    /// knows, or a text); `afterClose` runs when the player closes the dialog.
    void Error(const std::string& message, std::function<void()> afterClose);
    /// Opens SETTINGS, remembering the current state for the settings screen's close.
    void ExecuteSettings();
    /// Covers the screen, runs `inMiddle` while covered, uncovers.
    void RunCrossFade(std::function<void()> inMiddle);

    /// The screen of the LOAD entry, and its loading animation.
    GameObject* loadScreen() const;
    LoadScreenUI* LoadScreen() const;

    void HandleStateChange(AppState state);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    const UIState* Find(AppState state) const;
    void ShowOnly(const UIState& shown);
    void ChangeActiveUI();

    Subscriptions _subs;
};

}  // namespace tuvelo
