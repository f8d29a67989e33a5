/*
 * Tracks the living cameras and converts between world points, screen pixels and render matrices.
 * Constructor and destructor keep one registry for all scenes, which the lookups filter by scene
 * and state. Going from screen to world runs through `SlopeAt`, going back through a
 * `ScreenProjection` snapshot; both measure pixels against the viewport, so they undo each other.
 * Camera space has +z forward here, and only `ViewMatrix` turns it round.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"

namespace tuvelo {
namespace {
/// Every camera alive, in creation order, which is scene order.
std::vector<Camera*>& Registry() {
    // Built on first use, so a camera constructed during static initialisation still finds a list.
    static std::vector<Camera*> cameras;
    return cameras;
}

constexpr float kMinDepth = 1e-6f;
}  // namespace

Camera::Camera() {
    Registry().push_back(this);
}

Camera::~Camera() {
    // The registry holds plain pointers, so a camera has to leave it before its memory goes.
    std::erase(Registry(), this);
}

Camera* Camera::Main() {
    const Scene* scene = Scene::Active();
    return scene ? Main(*scene) : nullptr;
}

Camera* Camera::Main(const Scene& scene) {
    for (Camera* c : Registry()) {
        if (&c->GetScene() == &scene && c->IsActiveAndEnabled() &&
            c->Object().CompareTag("MainCamera")) {
            return c;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    const Scene* scene = Scene::Active();
    return scene ? AllCameras(*scene) : std::vector<Camera*>{};
}

std::vector<Camera*> Camera::AllCameras(const Scene& scene) {
    std::vector<Camera*> out;
    for (Camera* c : Registry()) {
        if (&c->GetScene() == &scene && c->IsActiveAndEnabled())
            out.push_back(c);
    }
    return out;
}

float Camera::PixelWidth() const {
    const Input* input = GetScene().GetSystem<Input>();
    return static_cast<float>(input ? input->ScreenWidth() : Input::kDefaultScreenWidth);
}

float Camera::PixelHeight() const {
    const Input* input = GetScene().GetSystem<Input>();
    return static_cast<float>(input ? input->ScreenHeight() : Input::kDefaultScreenHeight);
}

Vector2 Camera::ViewportOrigin() const {
    return {viewport.x * PixelWidth(), viewport.y * PixelHeight()};
}

Vector2 Camera::ViewportSize() const {
    // Never empty, so the maps below stay finite.
    return {std::max(viewport.width * PixelWidth(), 1.0f),
            std::max(viewport.height * PixelHeight(), 1.0f)};
}

float Camera::Aspect() const {
    const Vector2 size = ViewportSize();
    return size.x / size.y;
}

Vector2 Camera::SlopeAt(Vector2 screenPoint) const {
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    const Vector2 origin = ViewportOrigin(), size = ViewportSize();
    // Maps the viewport's edges to -1 and 1. With the origin at 400 and a width of 400, pixel 600
    // gives 200 / 400 * 2 - 1 = 0, the middle. Points outside the viewport go beyond that range
    // and are not clamped.
    const float ndcX = (screenPoint.x - origin.x) / size.x * 2.0f - 1.0f;
    const float ndcY = (screenPoint.y - origin.y) / size.y * 2.0f - 1.0f;
    // At a 90 degree field of view `tanHalf` is 1, so with aspect 2 the right edge has slope 2:
    // two units sideways for each unit forward.
    return {ndcX * tanHalf * Aspect(), ndcY * tanHalf};
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    const Vector2 slope = SlopeAt(screenPoint);
    const Transform& t = GetTransform();
    const Vector3 direction = (t.Rotation() * Vector3{slope.x, slope.y, 1.0f}).Normalized();
    // The start has depth `nearClipPlane` along the camera's forward, so towards the edges of the
    // view it is farther than that from the camera's position.
    return {ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearClipPlane}), direction};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return Projection()(world);
}

Camera::ScreenProjection Camera::Projection() const {
    ScreenProjection p;
    const Transform& t = GetTransform();
    p._position = t.Position();
    // Inverted once here, so that projecting a point costs only a rotation and a few divisions.
    p._inverseRotation = t.Rotation().Inverse();
    p._tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    p._aspect = Aspect();
    p._origin = ViewportOrigin();
    p._size = ViewportSize();
    return p;
}

Vector3 Camera::ScreenProjection::operator()(Vector3 world) const {
    const Vector3 local = _inverseRotation * (world - _position);
    // A point in the camera's own plane has no projection; keep it finite.
    const float d = std::fabs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
    // Behind the camera `d` is negative, which mirrors x and y: such a point can still land on
    // pixels within the screen. Callers tell it apart by the sign of the returned z.
    const float ndcX = local.x / (d * _tanHalf * _aspect);
    const float ndcY = local.y / (d * _tanHalf);
    return {_origin.x + (ndcX + 1.0f) * 0.5f * _size.x, _origin.y + (ndcY + 1.0f) * 0.5f * _size.y,
            local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 slope = SlopeAt({screen.x, screen.y});
    const Transform& t = GetTransform();
    // Slopes are per unit of depth, so slope 2 at depth 5 lies 10 units to the side. `screen.z` is
    // therefore depth along forward, not distance to the point.
    const Vector3 local{slope.x * screen.z, slope.y * screen.z, screen.z};
    return t.Position() + t.Rotation() * local;
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps a scaled camera object from stretching the view, in line with the point
    // conversions, which use only position and rotation.
    const Matrix4 cameraToWorld = Matrix4::TRS(t.Position(), t.Rotation(), Vector3::One());
    // The flip is applied after the inverse, in camera space: a point 5 units ahead goes from z =
    // 5 to z = -5, the side `Matrix4::Perspective` looks towards.
    return Matrix4::Scale({1, 1, -1}) * cameraToWorld.Inverse();
}

Matrix4 Camera::ProjectionMatrix() const {
    return Matrix4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

}  // namespace tuvelo
