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

/// Flies its child objects, the stars, one after another along a path; each arrival counts in
/// the note "level star". Stars that are widgets fly in screen pixels (as the coin flight
/// does), others in the world.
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
    /// `duration / count` seconds. Points are screen pixels for widget stars, else world ones.
    void Play(int count, std::vector<Vector3> pathDetails, Vector3 start);

protected:
    void OnEnable() override;
    /// A flight cut short (the screen left) ends with its star hidden, uncounted.
    void OnDisable() override;

private:
    Routine Launch(int count, std::vector<Vector3> pathDetails, Vector3 start);
    void Arrive(GameObject* star);
};

}  // namespace tuvelo
