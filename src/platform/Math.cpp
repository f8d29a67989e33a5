/*
 * Implements vector and quaternion maths on floats, with angles in degrees for callers and radians
 * inside. Euler builds a rotation from three AngleAxis turns and EulerAngles takes it apart by the
 * same order, so the two must change together. Both Normalized methods test for tiny lengths
 * before dividing.
 */
#include "platform/Math.h"

#include <algorithm>
#include <cstdio>

namespace tuvelo {

Vector3 Vector3::Normalized() const {
    const float len = Length();
    return len > 1e-12f ? *this / len : Vector3::Zero();
}

Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A quaternion holds half the angle: 90 degrees about Up gives s = sin 45 = 0.7071 and (0, 0.7071,
// 0, 0.7071).
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    const float half = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
    // z first, then x, then y: q = qy * qx * qz.
    const Quaternion qx = AngleAxis(d.x, Vector3::Right());
    const Quaternion qy = AngleAxis(d.y, Vector3::Up());
    const Quaternion qz = AngleAxis(d.z, Vector3::Forward());
    return (qy * qx * qz).Normalized();
}

// Hamilton product: the right-hand rotation is applied first, so operand order matters.
Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Rotates without building a matrix; needs a unit quaternion. Turning Forward 90 degrees about Up
// gives t = (1.4142, 0, 0) and the result (1, 0, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f)
        return Identity();
    return {x / len, y / len, z / len, w / len};
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0)
        r += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (r >= 360.0f)
        r -= 360.0f;
    return r;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation matrix of q = Ry * Rx * Rz.
    const float m12 = 2.0f * (y * z - w * x);  // -sin(x)
    // Rounding can push the value just past 1, where asin would return NaN.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    // The factor cos(x) cancels in both atan2 calls, but it is almost zero within about 0.8
    // degrees of a right angle, so those cases go to the other branch.
    if (std::fabs(sx) < 0.9999f) {
        ex = std::asin(sx);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Gimbal lock: put the whole roll into y.
        ex = sx > 0 ? kPi / 2 : -kPi / 2;
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrLength() < 1e-12f)
        return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // Up parallel to forward leaves no sideways axis; with the default up this happens when
    // looking straight up or down.
    if (r.SqrLength() < 1e-12f)
        r = Vector3::Cross(Vector3::Forward(), f).Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    // In each branch s is four times the component written as 0.25 * s. Choosing a branch where
    // that component is large keeps the divisions accurate; identity has trace 3, s = 4 and w = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one takes the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations make sin(theta) almost zero, so blend linearly and renormalise.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal and min keeps acos in range, so the answer lies
    // between 0 and 180.
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

std::string ToString(Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return buf;
}

std::string ToString(Quaternion q) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "(%.5f, %.5f, %.5f, %.5f)", static_cast<double>(q.x),
                  static_cast<double>(q.y), static_cast<double>(q.z), static_cast<double>(q.w));
    return buf;
}

}  // namespace tuvelo
