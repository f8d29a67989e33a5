/*
 * Holds four unrelated components that move, scale or switch scene objects. InGameEffect turns a
 * broadcast note into a delayed placement of its current child, then steps to the next one.
 * OnePlusEffect runs from its own activation to its own deactivation, while SmokeController is
 * driven by calls to its two methods. TireEffect builds its pool at the first level load it hears
 * and resets the marks at later ones until it is disabled.
 */
#include "effects/rewards/SmallEffects.h"

#include "core/Utilities.h"
#include "core/notepad/Notepad.h"
#include "core/utilities/LevelNotices.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {

void InGameEffect::Awake() {
    for (GameObject* child : Object().Children())
        _childsPlayer.Add(child);
}

void InGameEffect::OnEnable() {
    _subs += Notepad::Broadcast.Subscribe([this](const Note& n) { HandleNote(n); });
}

void InGameEffect::OnDisable() {
    _subs.Clear();
}

void InGameEffect::HandleNote(const Note& note) {
    if (note.Title() == id)
        On(Utilities::DeserializeVector3(note.Message()));
}

void InGameEffect::On(Vector3 destination) {
    if (IsActiveAndEnabled())
        StartRoutine(PlaceAfterDelay(destination));
}

// The child is picked after the wait, not when the note arrives. Two notes within one `delay`
// therefore take successive children, since the first routine to finish steps the player before
// the second reads it.
Routine InGameEffect::PlaceAfterDelay(Vector3 destination) {
    co_await WaitForSeconds(delay);
    if (_childsPlayer.Count() == 0)
        co_return;
    GameObject* child = _childsPlayer.Current();
    child->GetTransform().SetPosition(destination);
    child->SetActive(true);
    // A grandchild that switched itself off, as OnePlusEffect does when its time is up, has to be
    // switched on again by itself. Deeper levels are not touched.
    for (GameObject* grandchild : child->Children())
        grandchild->SetActive(true);
    _childsPlayer.Next(true);
}

void OnePlusEffect::OnEnable() {
    Transform& t = GetTransform();
    // The last pop left the scale shrunk, so full size is restored before the new tween starts.
    t.SetLocalScale(Vector3::One());
    TransformTweens::Scale(Tweens(), t, 0.0f, duration).SetOwner(this);
    if (auto* rect = Object().GetComponent<RectTransform>()) {
        // Read only once, because the tween leaves the widget displaced. Reading it at each pop
        // would make the place creep: from y 10 with a displacement of 1, the second pop would
        // start at 11.
        if (!_rest)
            _rest = rect->anchoredPosition;
        rect->anchoredPosition = *_rest;
        UiTweens::AnchorPos(Tweens(), *rect, *_rest + Vector2{displacement.x, displacement.y},
                            duration)
            .SetOwner(this);
    } else {
        t.SetPosition(displacement);
        TransformTweens::MoveLocal(Tweens(), t, displacement, duration).SetOwner(this);
    }
    StartRoutine(HideAfter(duration));
}

void OnePlusEffect::OnDisable() {
    Tweens().KillAllOf(this);  // a pop shown again starts afresh
}

Routine OnePlusEffect::HideAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    Object().SetActive(false);
}

void SmokeController::Awake() {
    if (smokeEffect != nullptr)
        _start = smokeEffect->GetTransform().Position();
}

void SmokeController::StartEffect() {
    if (smokeEffect == nullptr)
        return;
    Transform& t = smokeEffect->GetTransform();
    // With `_start` at z 5 the smoke is put at z 8 and moves to 5 in 0.3 seconds. DoneEffect goes
    // back to 8 from wherever the smoke is by then.
    t.SetPosition(_start + Vector3{0, 0, 3});
    _tween.Kill();
    _tween = TransformTweens::Move(Tweens(), t, _start, 0.3f).SetOwner(this);
}

void SmokeController::DoneEffect() {
    if (smokeEffect == nullptr)
        return;
    // The earlier tween is stopped first, so that two tweens do not pull the same transform to
    // different places.
    _tween.Kill();
    _tween = TransformTweens::Move(Tweens(), smokeEffect->GetTransform(), _start + Vector3{0, 0, 3},
                                   0.3f)
                 .SetOwner(this);
}

void TireEffect::OnEnable() {
    _subs += LevelNotices::OnLevelLoaded.Subscribe([this](int n) { HandleLevelLoaded(n); });
}

void TireEffect::OnDisable() {
    _subs.Clear();
    // The copies are children of the parent and go with it, so the pool's pointers are dropped
    // too. The null parent makes the next level load after enabling build a new pool.
    if (_parent != nullptr)
        GetScene().Destroy(_parent);
    _parent = nullptr;
    _pool.clear();
}

void TireEffect::HandleLevelLoaded(int /*levelNumber*/) {
    if (_parent == nullptr) {
        _parent = GetScene().CreateObject("Tire Marks");
        for (int i = 0; i < kPoolSize; ++i) {
            GameObject* copy = GetScene().Instantiate(templateName, _parent);
            if (copy == nullptr)
                return;  // no such template (logged by the scene)
            copy->SetActive(false);
            _pool.push_back(copy);
        }
        return;
    }
    const Vector3 origin = _parent->GetTransform().Position();
    // Each turn moves the front mark to the back, so a full pool ends in its old order, all hidden
    // at the parent's position. The emptiness test matters when the template was not found, as
    // `front()` needs an element.
    for (int i = 0; i < kPoolSize && !_pool.empty(); ++i) {
        GameObject* mark = _pool.front();
        _pool.pop_front();
        mark->GetTransform().SetPosition(origin);
        mark->SetActive(false);
        _pool.push_back(mark);
    }
}

}  // namespace tuvelo
