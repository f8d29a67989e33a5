#pragma once

#include "core/AppState.h"
#include "core/utilities/Range.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace tuvelo {

/// A drag handle: every frame it reports how far it moved since the last, on every axis and
/// pair of axes (also when it did not move). Every listener hears every handle.
class Rud : public Component {
public:
    static Event<float> OnXMove, OnYMove, OnZMove;
    static Event<float, float> On2DMoveXY, On2DMoveXZ, On2DMoveYZ;
    static Event<float, float, float> On3DMove;

protected:
    void Awake() override;
    void Update() override;

private:
    Vector3 _previousPosition;
};

/// Follows the handle's sideways moves, kept inside `moveRange`.
class HorizontalMove : public Component {
public:
    Range moveRange{-1, 1};
    float speedCoefficient = 1;
    Vector3 horizontalVelocity;

    void OnHorizontalMove(float speed) { horizontalVelocity.x = speed; }
    /// Makes the velocity stop at the range's nearer end when the next step would leave it.
    void StandardizeVelocity();
    /// The lower end of the range unless `position` lies past it, then the upper end.
    float GetRange(float position) const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Subscriptions _subs;
};

/// Turns its object by the handle's drags about the camera's axes, once it is ready; a match's
/// end (WIN, FAILD or CHANGE_SKIN) makes it not ready.
class ByDragRotator : public Component {
public:
    float speedCoefficient = 1;
    static Event<> OnDraging;

    bool ReadyToRotate() const { return _readyToRotate; }
    void SetReadyToRotate(bool ready) { _readyToRotate = ready; }
    void ReadyToStart() { _readyToRotate = true; }
    void OnDrag(float x, float z);
    void OnStateChange(AppState state);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _readyToRotate = false;
    Subscriptions _subs;
};

/// Falls with a constant acceleration once started; the velocity is a distance per frame.
class Faller : public Component {
public:
    Vector3 FallAcceleration{0, -9.81f, 0};
    Vector3 currentVelocity;

    bool Falling() const { return _fall; }
    void Fall(Vector3 initilizeVelocity);
    void Fall() { Fall({}); }
    void Stop();

protected:
    void Update() override;

private:
    bool _fall = true;
};

}  // namespace tuvelo
