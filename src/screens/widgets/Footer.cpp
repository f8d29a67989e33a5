/*
 * Keeps a row of tabs and the application state in step, in both directions. A touched tab raises
 * OnSelect, which drops the other tabs and makes the footer move its plate and, some frames later,
 * change the state. A state change from elsewhere selects the matching tab through the same event,
 * with a flag that stops it from asking for the state again. The waits are routines, so what they
 * need is read again once they resume.
 */
#include "screens/widgets/Footer.h"

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Statics.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {

Event<WorkingState*> WorkingState::OnSelect;

namespace {
const StaticReset gReset{[] { WorkingState::OnSelect.Clear(); }};
constexpr int kFramesBeforeStateChange = 5;
}  // namespace

Vector2 WorkingState::Position() const {
    const auto* rect = Object().GetComponent<RectTransform>();
    return rect != nullptr ? rect->ScreenPosition() : Vector2{};
}

void WorkingState::OnEnable() {
    _subs += OnSelect.Subscribe([this](WorkingState* ws) { HandleSelection(ws); });
}

void WorkingState::OnDisable() {
    _subs.Clear();
}

void WorkingState::Select() {
    if (_isSelected)
        return;
    // Set before the event goes out, so a listener that calls Select again on this tab returns at
    // once.
    _isSelected = true;
    OnSelect.Raise(this);
    // An inactive tab still becomes the selected one, but its icon is not moved.
    if (IsActiveAndEnabled())
        StartRoutine(WaitAndChangePosition(selectState));
}

Routine WorkingState::WaitAndChangePosition(const RectTransform* target) {
    co_await WaitForEndOfFrame();
    ChangePosition(target);
}

void WorkingState::HandleSelection(WorkingState* ws) {
    // The event reaches the tab that raised it too, and that one must keep its selection.
    if (ws != this && _isSelected) {
        _isSelected = false;
        ChangePosition(unselectState);
    }
}

void WorkingState::Deselect() {
    if (!_isSelected)
        return;
    _isSelected = false;
    ChangePosition(unselectState);
}

void WorkingState::ChangePosition(const RectTransform* target) {
    // Stopped before the null check, so a missing target also ends the old glide, and two glides
    // never pull the icon at once.
    if (_tween.IsPlaying())
        _tween.Kill();
    if (icon == nullptr || target == nullptr)
        return;
    _tween = UiTweens::Move(Tweens(), *icon, target->ScreenPosition(), moveDuration)
                 .SetEase(Ease::OutBack)
                 .SetOwner(this);
}

void StateControllerFooter::Awake() {
    // A list filled beforehand wins over the search.
    if (!workingStates.empty())
        return;
    workingStates = Object().GetComponentsInChildren<WorkingState>();
}

void StateControllerFooter::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe([this](AppState s) { HandleNewState(s); });
    _subs += WorkingState::OnSelect.Subscribe(
        [this](WorkingState* ws) { HandleWorkingsStateSelection(ws); });
}

void StateControllerFooter::OnDisable() {
    _subs.Clear();
}

WorkingState* StateControllerFooter::TabOf(AppState state) const {
    for (WorkingState* tab : workingStates) {
        if (tab->State() == state)
            return tab;
    }
    return nullptr;
}

void StateControllerFooter::Update() {
    const GameManager* manager = GameManager::Instance();
    if (manager != nullptr)
        ShowFor(manager->State);
}

void StateControllerFooter::ShowFor(AppState state) {
    const bool shown = TabOf(state) != nullptr;
    // Update comes here each frame, so SetActive is called only when the visibility really
    // changes.
    if (activationSwitch != nullptr && activationSwitch->ActiveSelf() != shown)
        activationSwitch->SetActive(shown);
    if (adPlaceImage != nullptr && adPlaceImage->Object().ActiveSelf() != shown)
        adPlaceImage->Object().SetActive(shown);
}

void StateControllerFooter::HandleNewState(AppState state) {
    // At once as well as every frame: a tap in the first frame of a state without tabs must
    // not land on a footer that is still shown.
    if (const GameManager* manager = GameManager::Instance())
        ShowFor(manager->State);  // the state standing now, after any nested change
    StartRoutine(WaitAndHandleNewState(state));
}

Routine StateControllerFooter::WaitAndHandleNewState(AppState /*state*/) {
    co_await WaitForEndOfFrame();
    co_await WaitForEndOfFrame();
    // The state is read after the wait, not taken from the argument. If it goes from A to B within
    // one frame, both routines find the tab of B: the first selects it, the second sees it
    // selected and does nothing.
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr)
        co_return;
    WorkingState* tab = TabOf(manager->State);
    if (tab != nullptr && !tab->IsSelected()) {
        // Select raises OnSelect synchronously, so the footer's own handler runs between these two
        // assignments and sees the flag.
        _selectingForState = true;
        tab->Select();
        _selectingForState = false;
    }
}

void StateControllerFooter::HandleWorkingsStateSelection(WorkingState* workingState) {
    // The flag is copied into the routine now, because it is already false again when the routine
    // resumes.
    StartRoutine(WaitAndChangePosition(workingState, !_selectingForState));
}

Routine StateControllerFooter::WaitAndChangePosition(WorkingState* workingState, bool touched) {
    for (int i = 0; i < kFramesBeforeStateChange; ++i)
        co_await WaitForEndOfFrame();
    // With two selections in quick succession, the later routine replaces the glide of the earlier
    // one.
    if (_tween.IsPlaying())
        _tween.Kill();
    if (platform != nullptr) {
        _tween = UiTweens::Move(Tweens(), *platform, workingState->Position(), moveDuration)
                     .SetEase(Ease::OutBack)
                     .SetOwner(this);
    }
    // Only a touched tab changes the state. A tab selected because its state came needs no
    // second change into it (every listener would run again), and by now the state may have
    // moved on.
    GameManager* manager = GameManager::Instance();
    if (touched && manager != nullptr && manager->State != workingState->State())
        manager->ChangeStateTo(workingState->State());
}

}  // namespace tuvelo
