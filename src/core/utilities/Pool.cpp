/*
 * Cycles through the transforms of a hierarchy, collected once on Awake, so objects added later
 * are not handed out.
 */
#include "core/utilities/Pool.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace tuvelo {

namespace {

void QueueDepthFirst(GameObject& object, std::deque<Transform*>& queue) {
    queue.push_back(&object.GetTransform());
    for (GameObject* child : object.Children()) {
        QueueDepthFirst(*child, queue);
    }
}

}  // namespace

void Pool::Awake() {
    transforms.clear();
    QueueDepthFirst(Object(), transforms);
}

Transform* Pool::Get() {
    Transform* own = &GetTransform();
    while (!transforms.empty()) {
        Transform* next = transforms.front();
        transforms.pop_front();
        // Awake queues the pool's own transform first. It is dropped here without being requeued,
        // so the loop ends even when nothing else is queued.
        if (next == own) {
            continue;
        }
        transforms.push_back(next);
        return next;
    }
    return nullptr;
}

}  // namespace tuvelo
