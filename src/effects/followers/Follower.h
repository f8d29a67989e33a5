#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/AppState.h"
#include "core/lists/BaseAssetList.h"
#include "core/utilities/PositionDirection.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class Transform;

/// Where a follower stands in one application state: an offset from its target and a viewing
/// direction, and which axes follow the target.
struct FollowerSetting {
    std::string id;
    AppState relatedState = AppState::LOAD;
    PositionDirection positionDirection;
    /// The object followed; not owned (the scene keeps it).
    Transform* Target = nullptr;
    bool usePreviousTarget = false;
    bool followInX = true, followInY = true, followInZ = true;

    const std::string& ID() const { return id; }
    AppState RelatedState() const { return relatedState; }
    /// The flag of "x", "y" or "z"; any other name answers false (logged).
    bool FollowIn(std::string_view axis) const;
    /// "{id} - {state}: {offset}", as the editor lists it.
    std::string ToString() const;
    bool operator==(const FollowerSetting&) const = default;
};

/// The per-state settings of a follower, with lookups by state and by ID (first match).
class FollowerSettings : public BaseAssetList<FollowerSetting> {
public:
    using BaseAssetList<FollowerSetting>::BaseAssetList;
    std::optional<FollowerSetting> ForState(AppState state) const;
    std::optional<FollowerSetting> ForID(std::string_view id) const;
};

/// Keeps its object (the camera rig) at the offset of the current state's setting from a
/// target; when the state changes, the offset and direction glide to the new setting's over
/// one second, starting from where they are.
class Follower : public Component {
public:
    static constexpr float kGlideSeconds = 1.0f;

    /// Not owned; none leaves the follower where it is.
    const FollowerSettings* settings = nullptr;
    /// Finds a target when the setting in force has none.
    std::string targetTag;
    bool solidFollower = true;
    /// The setting in force; its offset is what the glides animate.
    FollowerSetting currentSetting;
    bool rotateOnTargetRotation = false;

    /// Raised with the setting whose pose a glide now heads for.
    Event<const FollowerSetting&> OnGlide;

    bool InTransition() const { return _inTransition; }
    Transform* Target() const { return currentSetting.Target; }
    const PositionDirection& FollowerTransform() const { return currentSetting.positionDirection; }
    Vector3 CurrentPosition() const { return currentSetting.positionDirection.Position; }

    /// Glides the offset to `newPosition` and the direction to `newRotation` (Euler angles)
    /// over `duration`, in-out sine. While a glide runs, a call without `killCurrentTransition`
    /// is ignored.
    void TransitTo(Vector3 newPosition, Vector3 newRotation, float duration,
                   bool killCurrentTransition);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void HandleNewState(AppState state);
    void HandleLevelLoaded(int level);
    void KillGlides();
    void StepGlide(float dt);

    bool _inTransition = false;
    PositionDirection _glideFrom, _glideTo;
    float _glideSeconds = 0;
    float _glideElapsed = 0;
    Subscriptions _subs;
};

}  // namespace tuvelo
