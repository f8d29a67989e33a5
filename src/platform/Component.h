#pragma once

#include "platform/Routine.h"

namespace tuvelo {

class GameObject;
class Scene;
class Transform;
struct Collision;
class Collider;
class TweenManager;

/// Base of every behaviour on a scene object. The scene calls the hooks in this order:
/// Awake (once, when the object is first active), OnEnable (each activation), Start (once,
/// before its first Update), Update and LateUpdate (every frame while active and enabled),
/// OnDisable, OnDestroy; and the physics contact hooks after each physics step.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Object() const { return *_object; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return _enabled; }
    /// Switches the component on or off (OnEnable/OnDisable when its object is active).
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    /// The scene's tweens; set `SetOwner(this)` on what you make, so it dies with you.
    TweenManager& Tweens() const;

    /// Runs `routine` up to its first wait and then once per due frame, until it ends or this
    /// component is disabled, deactivated or destroyed. A component that is not active and
    /// enabled cannot start one (logged, and the routine is dropped).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class PhysicsWorld;

    GameObject* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // between an OnEnable and its OnDisable
    bool _destroyed = false;
};

}  // namespace tuvelo
