/*
 * Spreads a handle's movement per frame through static events and lets other components act on it.
 * Rud raises the differences, HorizontalMove stores the sideways one until its own Update uses it,
 * and ByDragRotator turns its object at once inside the event. Faller takes no part in this and
 * integrates its own velocity.
 */
#include "levels/motion/DragMotion.h"

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/render/Camera.h"

namespace tuvelo {

Event<float> Rud::OnXMove, Rud::OnYMove, Rud::OnZMove;
Event<float, float> Rud::On2DMoveXY, Rud::On2DMoveXZ, Rud::On2DMoveYZ;
Event<float, float, float> Rud::On3DMove;
Event<> ByDragRotator::OnDraging;
// Static events outlive the components that subscribe to them, so their listeners are cleared
// along with the other statics.
static StaticReset gReset{[] {
    Rud::OnXMove.Clear();
    Rud::OnYMove.Clear();
    Rud::OnZMove.Clear();
    Rud::On2DMoveXY.Clear();
    Rud::On2DMoveXZ.Clear();
    Rud::On2DMoveYZ.Clear();
    Rud::On3DMove.Clear();
    ByDragRotator::OnDraging.Clear();
}};

void Rud::Awake() {
    // Without this the first Update would report the distance from the origin as a drag.
    _previousPosition = GetTransform().Position();
}

void Rud::Update() {
    const Vector3 now = GetTransform().Position();
    const Vector3 d = now - _previousPosition;
    OnXMove.Raise(d.x);
    OnYMove.Raise(d.y);
    OnZMove.Raise(d.z);
    On2DMoveXY.Raise(d.x, d.y);
    On2DMoveXZ.Raise(d.x, d.z);
    On2DMoveYZ.Raise(d.y, d.z);
    On3DMove.Raise(d.x, d.y, d.z);
    // Stores the position read at the top, so if a listener moves the handle during the events,
    // that move is reported in the next frame.
    _previousPosition = now;
}

void HorizontalMove::OnEnable() {
    _subs += Rud::OnXMove.Subscribe(this, &HorizontalMove::OnHorizontalMove);
}

void HorizontalMove::OnDisable() {
    _subs.Clear();
}

float HorizontalMove::GetRange(float position) const {
    // Also gives the lower end for a position inside the range, so callers should ask only about
    // one outside it.
    return moveRange.IsAfterRange(position) ? moveRange.Max() : moveRange.Min();
}

void HorizontalMove::StandardizeVelocity() {
    const float x = GetTransform().Position().x;
    const float next = x + horizontalVelocity.x;
    // At x 0.8 with velocity 0.5 and a range of -1 to 1, the next place 1.3 is outside, so the
    // velocity becomes 0.2. The test uses the velocity before Update scales it by time and speed.
    if (!moveRange.IsInRange(next) && !moveRange.IsOnRange(next))
        horizontalVelocity.x = GetRange(next) - x;
}

void HorizontalMove::Update() {
    StandardizeVelocity();
    Transform& t = GetTransform();
    t.SetPosition(t.Position() +
                  horizontalVelocity * GetScene().GetTime().deltaTime * speedCoefficient);
    // A reported move is used once; without a new report the object stands still.
    horizontalVelocity = {};
}

void ByDragRotator::OnEnable() {
    _subs += Rud::On2DMoveXY.Subscribe(this, &ByDragRotator::OnDrag);
    _subs += GameManager::OnStateChange.Subscribe(this, &ByDragRotator::OnStateChange);
}

void ByDragRotator::OnDisable() {
    _subs.Clear();
}

void ByDragRotator::OnStateChange(AppState state) {
    if (state == AppState::WIN || state == AppState::FAILD || state == AppState::CHANGE_SKIN)
        _readyToRotate = false;
}

// The second value is the handle's y movement, as the subscription is to On2DMoveXY. It turns the
// object about the camera's right axis, or the world's when there is no main camera.
void ByDragRotator::OnDrag(float x, float z) {
    if (!_readyToRotate)
        return;
    const Camera* camera = Camera::Main(GetScene());
    const Vector3 up = camera != nullptr ? camera->GetTransform().Up() : Vector3::Up();
    const Vector3 right = camera != nullptr ? camera->GetTransform().Right() : Vector3::Right();
    const float k = GetScene().GetTime().deltaTime * speedCoefficient;
    bool turned = false;
    if (x != 0) {
        GetTransform().RotateAround(up, -(k * x));
        turned = true;
    }
    if (z != 0) {
        GetTransform().RotateAround(right, k * z);
        turned = true;
    }
    // Raised once per report, even when both axes turned.
    if (turned)
        OnDraging.Raise();
}

void Faller::Fall(Vector3 initilizeVelocity) {
    // A call during a fall keeps the current velocity; Stop must come first for a new start
    // velocity to count.
    if (_fall)
        return;
    currentVelocity = initilizeVelocity;
    _fall = true;
}

void Faller::Stop() {
    _fall = false;
    currentVelocity = {};
}

void Faller::Update() {
    if (!_fall)
        return;
    // Only the acceleration is scaled by time. At 0.02 seconds a frame and -9.81, the first frame
    // moves y by -0.1962 and the second by -0.3924.
    currentVelocity += FallAcceleration * GetScene().GetTime().deltaTime;
    GetTransform().SetPosition(GetTransform().Position() + currentVelocity);
}

}  // namespace tuvelo
