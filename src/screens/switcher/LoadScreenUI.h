#pragma once

#include "core/utilities/Range.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace tuvelo {

class CanvasGroup;
class GameObject;
class Transform;

/// The loading screen's two rings, turning opposite ways at a speed that swings between the
/// bounds of `rotationSpeedRange`, one step of `changeRotationSpeedAcceleration` per frame.
/// `FadeOut` fades the screen away on real time, so it runs while the game is paused.
class LoadScreenUI : public Component {
public:
    static constexpr float kFadeOutSeconds = 1.0f;

    Transform* clockwiseCircle = nullptr;
    Transform* counterClockwiseCircle = nullptr;
    GameObject* backGround = nullptr;
    /// Degrees per second.
    Range rotationSpeedRange{90, 360};
    /// Degrees per second added or taken each frame (not scaled by time).
    float changeRotationSpeedAcceleration = 1.0f;
    Color inRotateCircleNewColor = Color::White();
    Color backGroundColor = Color::White();
    float currentRotationSpeed = 0;
    bool increasingTime = true;
    CanvasGroup* canvasGroup = nullptr;

    void FadeOut();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Recolor();
    Routine Wait();
};

}  // namespace tuvelo
