/*
 * Derives world values by recursing through the parents to the root, and converts world values
 * back to local ones for the setters. Nothing is cached, so a query costs one step per ancestor
 * and sees a parent's change at once. A point is scaled, then rotated, then moved; the inverse
 * undoes these in the opposite order.
 */
#include "platform/Transform.h"

#include "platform/GameObject.h"

namespace tuvelo {
namespace {
// A zero divisor gives 0, not infinity or NaN, since a flattened axis cannot be recovered: (4, 6,
// 2) over (2, 0, 1) gives (2, 0, 2).
Vector3 Divide(Vector3 v, Vector3 s) {
    auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}
}  // namespace

Transform* Transform::Parent() const {
    GameObject* p = _object->Parent();
    return p ? &p->GetTransform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 v = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(v) : v;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    const Matrix4 local = Matrix4::TRS(_localPosition, _localRotation, _localScale);
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = Parent();
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    return Divide(_localRotation.Inverse() * (inParent - _localPosition), _localScale);
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    // The local position is already in the parent's space, so this object's own rotation and scale
    // play no part.
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    _localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? (parent->Rotation() * _localRotation).Normalized() : _localRotation;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* parent = Parent();
    // World is parent times local, so local is the parent's inverse times world, in that order.
    _localRotation =
        parent ? (parent->Rotation().Inverse() * world).Normalized() : world.Normalized();
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

void Transform::RotateAround(Vector3 worldAxis, float degrees) {
    // Multiplying on the left reads the axis in world space; on the right it would follow the
    // object's own axes.
    SetRotation(Quaternion::AngleAxis(degrees, worldAxis) * Rotation());
}

}  // namespace tuvelo
