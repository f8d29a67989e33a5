/*
 * Runs endless looping tweens on level objects. When a level-loaded notice arrives, an enabled
 * oscillator looks up its settings by ID, copies them, records its pose and starts a move or a
 * turn. The container answers the same notice by gathering oscillators and starting them in turn
 * from a routine. Stopping or replacing a tween leads to a kill handler that can restore the
 * recorded pose, so the order of killing and recording matters. The scale pulse stands apart and
 * simply runs from enable to disable.
 */
#include "levels/motion/Oscillators.h"

#include <algorithm>

#include "core/utilities/LevelNotices.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace tuvelo {

TweenHandle OscillationDetails::Oscillate(TweenManager& tweens, Transform& transform) const {
    switch (PathType) {
        case ObstacleMoveType::STRAIGHT_MOVE:
            return StraightMove(tweens, transform);
        case ObstacleMoveType::ROTATION:
            return Rotation(tweens, transform);
    }
    return {};
}

TweenHandle OscillationDetails::StraightMove(TweenManager& tweens, Transform& transform) const {
    // The end point is fixed at the start: from local (2, 0, 0), an offset of (0, 3, 0) heads for
    // (2, 3, 0). A loop count of -1 repeats without end.
    return TransformTweens::MoveLocal(tweens, transform,
                                      ConvertToWorld(transform, MoveLocalDestination), Duration)
        .SetLoops(-1, loopType)
        .SetEase(ease);
}

TweenHandle OscillationDetails::Rotation(TweenManager& tweens, Transform& transform) const {
    // Unlike the straight move, the value is passed on as it stands, as target angles and not
    // added to the current rotation.
    return TransformTweens::RotateLocal(tweens, transform, MoveLocalDestination, Duration,
                                        RotateMode::Beyond360)
        .SetLoops(-1, loopType)
        .SetEase(ease);
}

// The sum stays in the parent's space, as MoveLocal needs; the object's own rotation and scale do
// not affect the offset.
Vector3 OscillationDetails::ConvertToWorld(const Transform& transform, Vector3 local) {
    return transform.LocalPosition() + local;
}

void OscillationDetails::KillTween() {
    if (!tween.IsActive()) {
        Log::Error("Tween was NULL!");
        return;
    }
    tween.Kill();
}

const OscillationDetails* OscillationDetailsList::ItemByID(std::string_view id) const {
    for (const OscillationDetails& d : Items()) {
        if (d.OscillationID == id)
            return &d;
    }
    return nullptr;
}

std::vector<std::string> OscillationDetailsList::GetIds() const {
    std::vector<std::string> ids;
    for (const OscillationDetails& d : Items())
        ids.push_back(d.OscillationID);
    return ids;
}

void Oscillator::OnEnable() {
    _subs += LevelNotices::OnLevelLoaded.Subscribe([this](int level) { Oscillate(level); });
}

void Oscillator::OnDisable() {
    Kill();
    _subs.Clear();
}

// Only the notice passes through this check. A direct call of Oscillate(), such as the
// container's, starts whatever the flag says.
void Oscillator::Oscillate(int) {
    if (oscillateOnLevelLoadCompleted)
        Oscillate();
}

void Oscillator::Oscillate() {
    const OscillationDetails* found =
        moveObstacleDetailsList != nullptr ? moveObstacleDetailsList->ItemByID(id) : nullptr;
    if (found == nullptr) {
        Log::Error(Object().Name() + ": no oscillation \"" + id + "\"");
        return;
    }
    _details = *found;
    // Kill before saving: the old tween's kill handler may put the object back where that
    // oscillation began. Saving first would record a mid-swing pose as the new start, and a
    // straight move would then drift with each restart.
    Kill();
    SaveTransformInVariables();
    _tween = _details.Oscillate(Tweens(), GetTransform()).SetOwner(this).OnKill([this] {
        HandleTweenKill();
    });
    // Stays false when the path type started no tween.
    _inOscillation = _tween.IsActive();
}

void Oscillator::HandleTweenKill() {
    // Without the flag the object stays where the kill caught it.
    if (turnTransformToInitializeSituationAfterKill)
        CopyVariablesToTransform();
}

void Oscillator::Kill() {
    _tween.Kill();
    _inOscillation = false;
}

std::vector<std::string> Oscillator::GetIds() const {
    return moveObstacleDetailsList != nullptr ? moveObstacleDetailsList->GetIds()
                                              : std::vector<std::string>{};
}

void Oscillator::SaveTransformInVariables() {
    // Position and rotation are kept in world space but scale in local space;
    // CopyVariablesToTransform must write each back in the same space.
    _initializePosition = GetTransform().Position();
    _initializeRotation = GetTransform().Rotation();
    _initializeScale = GetTransform().LocalScale();
}

void Oscillator::CopyVariablesToTransform() {
    GetTransform().SetPosition(_initializePosition);
    GetTransform().SetRotation(_initializeRotation);
    GetTransform().SetLocalScale(_initializeScale);
}

void OscillatorContainer::OnEnable() {
    Container::OnEnable();
    _subs += LevelNotices::OnLevelLoaded.Subscribe([this](int level) { StartOscillation(level); });
}

void OscillatorContainer::OnDisable() {
    _subs.Clear();
}

void OscillatorContainer::StartOscillation(int) {
    // Loading a level empties its containers and builds new components, so pointers gathered for
    // the previous level must not be kept.
    oscillators.clear();
    if (addChildsOscillators) {
        AddOscillators(Object());
    } else {
        for (LevelComponent* content : Contents()) {
            auto* o = content->Object().GetComponent<Oscillator>();
            // Contents without an oscillator are passed over, and a repeated one is listed once,
            // so it is not restarted later in the sequence.
            if (o != nullptr &&
                std::find(oscillators.begin(), oscillators.end(), o) == oscillators.end())
                oscillators.push_back(o);
        }
    }
    StartRoutine(StartWithDelay());
}

void OscillatorContainer::AddOscillators(GameObject& parent) {
    for (Oscillator* o : parent.GetComponentsInChildren<Oscillator>()) {
        if (std::find(oscillators.begin(), oscillators.end(), o) == oscillators.end())
            oscillators.push_back(o);
    }
}

Routine OscillatorContainer::StartWithDelay() {
    // A copy: a later load rebuilds the list while this routine may still wait.
    const std::vector<Oscillator*> order = oscillators;
    for (Oscillator* o : order) {
        if (o == nullptr)
            continue;
        o->Oscillate();
        // The wait follows each start, so with a delay of 0.2 the third oscillator begins about
        // 0.4 seconds after the first.
        co_await WaitForSeconds(childDelay);
    }
}

void SimpleScaleOscillation::OnEnable() {
    _tween = TransformTweens::Scale(Tweens(), GetTransform(), 0.7f, duration)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetDelay(initialDelay)
                 .SetEase(ease)
                 .SetOwner(this);
}

void SimpleScaleOscillation::OnDisable() {
    _tween.Kill();
    // The pulse may be stopped at any size; going back to one lets the next enable start from full
    // scale.
    GetTransform().SetLocalScale(Vector3::One());
}

}  // namespace tuvelo
