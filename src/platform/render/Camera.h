#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Matrix4.h"
#include "platform/render/Ray.h"

namespace tuvelo {

class Scene;

/// A perspective camera looking along its object's forward (+z), up along its up. Screen
/// points are pixels from the bottom-left corner, y up; the screen size comes from the
/// scene's `Input` (the default window size without one).
class Camera : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    /// Cameras draw in increasing depth, later ones over earlier ones.
    float depth = 0.0f;
    /// The part of the screen the camera's view fills, as fractions of the screen from its
    /// bottom-left corner; the view keeps its vertical field of view in it, so a shorter
    /// viewport shows the same scene smaller. Screen points stay pixels of the whole screen.
    struct Viewport {
        float x = 0, y = 0, width = 1, height = 1;
    } viewport;

    Camera();
    ~Camera() override;

    /// The first active and enabled camera tagged "MainCamera", in scene order; none without.
    static Camera* Main();
    static Camera* Main(const Scene& scene);
    /// Active and enabled cameras in scene order.
    static std::vector<Camera*> AllCameras();
    static std::vector<Camera*> AllCameras(const Scene& scene);

    /// The whole screen's size in pixels.
    float PixelWidth() const;
    float PixelHeight() const;
    /// Of the viewport.
    float Aspect() const;

    /// The ray from the near plane through a screen point, away from the camera.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    /// Pixels of the point on screen, with z its depth: world units in front of the camera
    /// along its forward (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// WorldToScreenPoint with the camera's pose and lens worked out once, for the many points
    /// of a frame; it goes stale when the camera moves or the screen changes size.
    class ScreenProjection {
    public:
        Vector3 operator()(Vector3 world) const;

    private:
        friend class Camera;
        Vector3 _position;
        Quaternion _inverseRotation;
        float _tanHalf = 1, _aspect = 1;
        Vector2 _origin, _size;
    };
    ScreenProjection Projection() const;
    /// The world point under a screen point at depth `screen.z` in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    /// World to camera space, camera space looking down -z (right-handed, as graphics
    /// interfaces expect).
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

private:
    /// Camera-space offsets per unit of depth at the screen point.
    Vector2 SlopeAt(Vector2 screenPoint) const;
    /// The viewport in pixels: its bottom-left corner and its size.
    Vector2 ViewportOrigin() const;
    Vector2 ViewportSize() const;
};

}  // namespace tuvelo
