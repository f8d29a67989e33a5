#pragma once

#include <string>
#include <vector>

#include "core/lists/BaseAssetList.h"
#include "levels/Container.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Transform;
class TweenManager;

enum class ObstacleMoveType { STRAIGHT_MOVE = 0, ROTATION = 1 };

/// One looping oscillation, chosen by ID: a move by a local offset, or a turn to local Euler
/// angles (beyond 360 degrees where asked), over `Duration` seconds without end.
struct OscillationDetails {
    std::string OscillationID;
    Vector3 MoveLocalDestination;
    float Duration = 1;
    LoopType loopType = LoopType::Yoyo;
    ObstacleMoveType PathType = ObstacleMoveType::STRAIGHT_MOVE;
    Ease ease = Ease::InOutSine;
    TweenHandle tween;

    /// The started animation; an unknown path type starts nothing.
    TweenHandle Oscillate(TweenManager& tweens, Transform& transform) const;
    TweenHandle StraightMove(TweenManager& tweens, Transform& transform) const;
    TweenHandle Rotation(TweenManager& tweens, Transform& transform) const;
    /// The transform's local position plus `local`.
    static Vector3 ConvertToWorld(const Transform& transform, Vector3 local);
    bool IsPathType(ObstacleMoveType type) const { return PathType == type; }
    /// Kills `tween`; logs "Tween was NULL!" when there is none.
    void KillTween();
    /// The same oscillation (the running tween aside).
    bool operator==(const OscillationDetails& o) const {
        return OscillationID == o.OscillationID && MoveLocalDestination == o.MoveLocalDestination &&
               Duration == o.Duration && loopType == o.loopType && PathType == o.PathType &&
               ease == o.ease;
    }
};

class OscillationDetailsList : public BaseAssetList<OscillationDetails> {
public:
    using BaseAssetList<OscillationDetails>::BaseAssetList;
    /// The first entry with that ID, or none.
    const OscillationDetails* ItemByID(std::string_view id) const;
    std::vector<std::string> GetIds() const;
};

/// Oscillates its object by the details of its ID, from each level load on (when asked to).
class Oscillator : public Component {
public:
    /// Not owned.
    const OscillationDetailsList* moveObstacleDetailsList = nullptr;
    std::string id;
    bool oscillateOnLevelLoadCompleted = true;
    bool turnTransformToInitializeSituationAfterKill = false;

    const std::string& ID() const { return id; }
    bool InOscillation() const { return _inOscillation; }
    void Oscillate();
    void Oscillate(int levelNumber);
    void Kill();
    std::vector<std::string> GetIds() const;
    void SaveTransformInVariables();
    void CopyVariablesToTransform();
    void HandleTweenKill();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    OscillationDetails _details;
    bool _inOscillation = false;
    Vector3 _initializePosition, _initializeScale;
    Quaternion _initializeRotation;
    TweenHandle _tween;
    Subscriptions _subs;
};

/// Starts the oscillators of its contents (or of all its active descendants) one after another,
/// `childDelay` seconds apart, at each level load.
class OscillatorContainer : public Container {
public:
    float childDelay = 0.2f;
    bool addChildsOscillators = false;
    std::vector<Oscillator*> oscillators;

    void StartOscillation(int levelNumber);
    void AddOscillators(GameObject& parent);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine StartWithDelay();
    Subscriptions _subs;
};

/// Pulses its scale to 0.7 and back without end while active.
class SimpleScaleOscillation : public Component {
public:
    float initialDelay = 0;
    float duration = 0.5f;
    Ease ease = Ease::InOutSine;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TweenHandle _tween;
};

}  // namespace tuvelo
