#pragma once

#include <vector>

#include "core/AppState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class GameObject;
class Image;
class RectTransform;

/// One tab of the footer: the state it stands for and its icon, which rises while the tab is
/// selected. Positions are widgets; the icon glides to their place on the screen.
class WorkingState : public Component {
public:
    /// A tab was selected.
    static Event<WorkingState*> OnSelect;

    RectTransform* icon = nullptr;
    AppState state = AppState::MAIN_MENU;
    RectTransform* unselectState = nullptr;
    RectTransform* selectState = nullptr;
    float moveDuration = 0.25f;

    AppState State() const { return state; }
    bool IsSelected() const { return _isSelected; }
    /// The tab's own place on the screen (pixels).
    Vector2 Position() const;

    /// The tab's button: selects it (nothing when it already is).
    void Select();
    void Deselect();
    void HandleSelection(WorkingState* ws);
    void ChangePosition(const RectTransform* target);
    bool IsTweenPlaying() const { return _tween.IsPlaying(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine WaitAndChangePosition(const RectTransform* target);

    bool _isSelected = false;
    TweenHandle _tween;
    Subscriptions _subs;
};

/// A footer of tabs, one per application state that has a screen. Shown only in states that
/// have a tab; a state change selects its tab, and a touched tab changes the state.
class StateControllerFooter : public Component {
public:
    Image* adPlaceImage = nullptr;
    /// The footer's visible body.
    GameObject* activationSwitch = nullptr;
    /// The highlight plate under the selected tab.
    RectTransform* platform = nullptr;
    float moveDuration = 0.25f;
    /// The active tabs below it, taken when it is created when not set.
    std::vector<WorkingState*> workingStates;

    void HandleNewState(AppState state);
    void HandleWorkingsStateSelection(WorkingState* workingState);
    bool IsTweenInPlay() const { return _tween.IsPlaying(); }
    /// The tab of `state`, or none.
    WorkingState* TabOf(AppState state) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowFor(AppState state);
    Routine WaitAndHandleNewState(AppState state);
    Routine WaitAndChangePosition(WorkingState* workingState, bool touched);

    TweenHandle _tween;
    bool _selectingForState = false;  // inside the selection a state change makes
    Subscriptions _subs;
};

}  // namespace tuvelo
