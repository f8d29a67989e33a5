#pragma once

#include "platform/Math.h"
#include "platform/render/Matrix4.h"

namespace tuvelo {

class GameObject;

/// Position, rotation and scale of an object relative to its parent; world values are derived.
class Transform {
public:
    explicit Transform(GameObject& object) : _object(&object) {}

    GameObject& Object() const { return *_object; }
    Transform* Parent() const;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) { _localRotation = q.Normalized(); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { _localRotation = Quaternion::Euler(degrees); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// World scale, ignoring the skew that rotated, non-uniform parents would give.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    Vector3 TransformPoint(Vector3 local) const;
    /// The whole chain of parents as one matrix, for carrying many points to the world at once.
    Matrix4 LocalToWorldMatrix() const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    /// Turns about a world axis through the object's own position.
    void RotateAround(Vector3 worldAxis, float degrees);

private:
    GameObject* _object;
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale = Vector3::One();
};

}  // namespace tuvelo
