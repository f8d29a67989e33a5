/*
 * Moves an object along with a target at an offset that depends on the application state. A state
 * change picks a setting, TransitTo records the start and end of a glide, Update advances it by
 * writing into currentSetting.positionDirection, and LateUpdate places the object from that value
 * and the target's position. The offset in currentSetting is thus what both halves share, and
 * during a glide it holds the pose reached so far, not the one the list gives.
 */
#include "effects/followers/Follower.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/utilities/LevelNotices.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/tween/Ease.h"

namespace tuvelo {

bool FollowerSetting::FollowIn(std::string_view axis) const {
    if (axis == "x")
        return followInX;
    if (axis == "y")
        return followInY;
    if (axis == "z")
        return followInZ;
    Log::ErrorInEditor("Unexpected parameter: " + std::string(axis));
    return false;
}

std::string FollowerSetting::ToString() const {
    return id + " - " + EnumName(relatedState) + ": " +
           tuvelo::ToString(positionDirection.Position);
}

// Answers a copy, so the caller may change the target or the offset without touching the list.
std::optional<FollowerSetting> FollowerSettings::ForState(AppState state) const {
    for (const FollowerSetting& s : Items()) {
        if (s.relatedState == state)
            return s;
    }
    return std::nullopt;
}

std::optional<FollowerSetting> FollowerSettings::ForID(std::string_view id) const {
    for (const FollowerSetting& s : Items()) {
        if (s.id == id)
            return s;
    }
    return std::nullopt;
}

void Follower::OnEnable() {
    _subs += GameManager::OnStateChange.Subscribe(this, &Follower::HandleNewState);
    _subs += LevelNotices::OnLevelLoaded.Subscribe(this, &Follower::HandleLevelLoaded);
}

void Follower::OnDisable() {
    KillGlides();
    _subs.Clear();
}

// Applies the state already in force, which no change event would announce.
void Follower::Start() {
    if (const GameManager* game = GameManager::Instance())
        HandleNewState(game->State);
}

void Follower::HandleNewState(AppState state) {
    if (settings == nullptr)
        return;
    std::optional<FollowerSetting> next = settings->ForState(state);
    if (!next)
        return;
    // Keeps following the same object, whatever target the new setting carries.
    if (next->usePreviousTarget)
        next->Target = currentSetting.Target;
    const PositionDirection goal = next->positionDirection;
    // The glide starts from the offset reached so far.
    next->positionDirection = currentSetting.positionDirection;
    currentSetting = *next;
    TransitTo(goal.Position, goal.Direction, kGlideSeconds, true);
    // Listeners get the new setting while its positionDirection still holds the start of the
    // glide.
    OnGlide.Raise(currentSetting);
}

void Follower::HandleLevelLoaded(int) {
    KillGlides();
}

void Follower::TransitTo(Vector3 newPosition, Vector3 newRotation, float duration,
                         bool killCurrentTransition) {
    if (_inTransition && !killCurrentTransition)
        return;
    KillGlides();
    _glideFrom = currentSetting.positionDirection;
    _glideTo = {newPosition, newRotation};
    _glideSeconds = duration;
    _glideElapsed = 0;
    _inTransition = true;
    if (duration <= 0)
        StepGlide(0);
}

void Follower::KillGlides() {
    _inTransition = false;
}

void Follower::Update() {
    if (_inTransition)
        StepGlide(GetScene().GetTime().deltaTime);
}

void Follower::StepGlide(float dt) {
    // Stepped here rather than by a tween: the glide lives exactly as long as the follower.
    _glideElapsed += dt;
    // Progress is capped at 1, so a long last frame ends at the goal and not beyond it. A quarter
    // of the way through a one-second glide, t is 0.25 and the eased share about 0.15.
    const float t = _glideSeconds > 0 ? std::min(_glideElapsed / _glideSeconds, 1.0f) : 1.0f;
    const float eased = Evaluate(Ease::InOutSine, t);
    PositionDirection& offset = currentSetting.positionDirection;
    offset.Position = _glideFrom.Position + (_glideTo.Position - _glideFrom.Position) * eased;
    offset.Direction = _glideFrom.Direction + (_glideTo.Direction - _glideFrom.Direction) * eased;
    if (t >= 1.0f)
        _inTransition = false;
}

void Follower::LateUpdate() {
    if (!solidFollower)
        return;
    if (currentSetting.Target == nullptr) {
        if (GameObject* found = GetScene().FindWithTag(targetTag))
            currentSetting.Target = &found->GetTransform();
        return;
    }
    const Vector3 target = currentSetting.Target->Position();
    const Vector3 offset = currentSetting.positionDirection.Position;
    Transform& self = GetTransform();
    // On an axis that isn't followed, the offset is itself the world coordinate: with a target at
    // x = 5 and an offset of 2, the object stands at 7 when following and at 2 when not.
    self.SetPosition({currentSetting.followInX ? target.x + offset.x : offset.x,
                      currentSetting.followInY ? target.y + offset.y : offset.y,
                      currentSetting.followInZ ? target.z + offset.z : offset.z});
    self.SetEulerAngles(currentSetting.positionDirection.Direction);
}

}  // namespace tuvelo
