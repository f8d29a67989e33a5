/*
 * Sends child objects along a path one after another and counts each arrival in a note when a
 * Notepad is set. OnEnable fills the queue, Launch takes stars from its front, and Arrive hides
 * them and puts them back at its end. Each flight is owned by this component, so OnDisable can
 * stop them together.
 */
#include "screens/endlevel/StarsEffect.h"

#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {
namespace {
constexpr int kPathResolution = 10;
}  // namespace

void StarsEffect::OnEnable() {
    // Rebuilt from the children, so stars that were in flight at the last disable, and so missing
    // from the queue, are available again.
    starsQueue.clear();
    for (GameObject* child : Object().Children())
        starsQueue.push_back(child);
}

void StarsEffect::OnDisable() {
    Tweens().KillAllOf(this);
    for (GameObject* child : Object().Children())
        child->SetActive(false);
}

void StarsEffect::Play(int count, std::vector<Vector3> pathDetails, Vector3 start) {
    if (count <= 0)
        return;
    StartRoutine(Launch(count, std::move(pathDetails), start));
}

Routine StarsEffect::Launch(int count, std::vector<Vector3> pathDetails, Vector3 start) {
    // count is above zero here because Play turns the rest away. With duration 1 and count 4 each
    // star flies 0.25 s.
    const float flight = duration / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        if (!starsQueue.empty()) {
            GameObject* star = starsQueue.front();
            starsQueue.pop_front();
            star->SetActive(true);
            TweenHandle move;
            if (auto* rect = star->GetComponent<RectTransform>()) {
                rect->SetScreenPosition({start.x, start.y});
                move = UiTweens::PathMove(Tweens(), *rect, pathDetails, flight, kPathResolution);
            } else {
                star->GetTransform().SetPosition(start);
                move = TransformTweens::PathMove(Tweens(), star->GetTransform(), pathDetails,
                                                 flight, kPathResolution);
            }
            move.SetEase(ease).SetOwner(this).OnComplete([this, star] { Arrive(star); });
        }
        co_await WaitForSeconds(delayBetweenStars);
    }
}

void StarsEffect::Arrive(GameObject* star) {
    star->SetActive(false);
    if (infoCenter != nullptr)
        infoCenter->AddIntMessage("level star", 1, true);
    starsQueue.push_back(star);
}

}  // namespace tuvelo
