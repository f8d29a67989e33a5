#pragma once

#include <deque>
#include <vector>

#include "core/MonoSingleton.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/tween/Ease.h"

namespace tuvelo {

class GameObject;
class Notepad;

/// Flies its child objects, the stars, one after another along a path in the world; each
/// arrival counts in the note "level star".
class StarsEffect : public MonoSingleton<StarsEffect> {
public:
    /// Seconds between two launches.
    float delayBetweenStars = 0.15f;
    Notepad* infoCenter = nullptr;
    /// Seconds of flight shared by the stars of one call.
    float duration = 1.0f;
    Ease ease = Ease::InOutSine;
    std::deque<GameObject*> starsQueue;

    /// `count` stars from `start` through `pathDetails` (a Catmull-Rom path), each flying
    /// `duration / count` seconds.
    void Play(int count, std::vector<Vector3> pathDetails, Vector3 start);

protected:
    void OnEnable() override;

private:
    Routine Launch(int count, std::vector<Vector3> pathDetails, Vector3 start);
    void Arrive(GameObject* star);
};

}  // namespace tuvelo
