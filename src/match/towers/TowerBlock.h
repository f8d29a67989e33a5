#pragma once

#include "core/AppState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class MeshRenderer;
class Rigidbody;
class TowerCamera;

/// One block of a tower: grows in with a bounce, then falls; at its first contact it melts to
/// `meltMinimumScale` over `meltDuration` seconds. Blocks live in the towers' shared ring and
/// are activated, never created, during play.
class TowerBlock : public Component {
public:
    /// A block finished melting: the block and its melted size.
    static Event<TowerBlock*, float> OnMeltingComplete;

    /// Given by the tower before it activates the block.
    tuvelo::Color color;
    /// Seconds of melting, and the uniform scale it melts to.
    float meltDuration = 0;
    float meltMinimumScale = 0;

    void UpdateMeltingSettings(float duration, float minScale);

    Vector3 Position() const;
    /// The block's local y scale: 1 when grown, less while growing or melting.
    float Height() const;
    bool MeltingStarted() const { return _meltingStarted; }
    /// Its share of its tower's height: whole while it grows in, then its size.
    float TargetHeight() const;
    Rigidbody* Body() const { return _rigidbody; }
    TowerCamera* GetTowerCamera() const { return _towerCamera; }

    /// The material colour property the block paints.
    static int ColorID();
    /// The tower camera is going away: blocks stop pointing at it.
    static void ForgetTowerCamera(const TowerCamera* camera);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void HandleNewState(AppState state);

    MeshRenderer* _renderer = nullptr;
    Rigidbody* _rigidbody = nullptr;
    TowerCamera* _towerCamera = nullptr;
    bool _meltingStarted = false;
    TweenHandle _growTween;
    TweenHandle _meltingTween;
    Subscriptions _subs;
};

}  // namespace tuvelo
