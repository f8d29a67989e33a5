/*
 * Links pick-ups to collectors through a static event, so neither side knows the other. A touched
 * CollectableItem checks the toucher and raises OnCollect with its own level component; an enabled
 * Collector that accepts that ID adds it to its row. Ejected items leave through GetOut, which
 * reports them, while ClearCollector destroys the row without raising OnEjected.
 */
#include "levels/components/Collector.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/physics/Collider.h"

namespace tuvelo {

Event<LevelComponent&> CollectableItem::OnCollect;
Event<const std::string&> Collector::OnCollected;
Event<LevelComponent&> Collector::OnItemPlaced;
Event<LevelComponent&> Collector::OnEjected;
static StaticReset gReset{[] {
    CollectableItem::OnCollect.Clear();
    Collector::OnCollected.Clear();
    Collector::OnItemPlaced.Clear();
    Collector::OnEjected.Clear();
}};

void CollectableItem::OnTriggerEnter(Collider& other) {
    if (isCollected)
        return;
    auto* toucher = other.Object().GetComponentInChildren<LevelComponent>();
    if (toucher == nullptr)
        return;
    if (!acceptAllCollision && !acceptableCollisionID.IsValid(toucher->ID()))
        return;
    auto* self = Object().GetComponent<LevelComponent>();
    if (self == nullptr)
        return;
    // Set before the event is raised, so a further touch caused by a listener cannot collect the
    // item twice.
    isCollected = true;
    OnCollect.Raise(*self);
    if (!onCollectSound.empty()) {
        if (AudioManager* audio = AudioManager::Instance())
            audio->Play(onCollectSound);
    }
}

void Collector::OnEnable() {
    Container::OnEnable();
    _subs += CollectableItem::OnCollect.Subscribe(
        [this](LevelComponent& component) { OnCollect(component); });
}

void Collector::OnDisable() {
    _subs.Clear();
}

void Collector::OnCollect(LevelComponent& component) {
    if (!IsInAcceptableID(component.ID()))
        return;
    PlaceItem(component);
    OnCollected.Raise(ID());
}

void Collector::PlaceItem(LevelComponent& item) {
    // Counted before the item is added, so it is the new item's index. With two items held and a
    // `childDistance` of (0, 0, 1), the third stands at (0, 0, 2).
    const int order = Count();
    Add(item, true);
    item.GetTransform().SetLocalPosition(childDistance * static_cast<float>(order));
    OnItemPlaced.Raise(item);
}

void Collector::ReplaceItem(LevelComponent& collected, int order) {
    collected.GetTransform().SetLocalPosition(childDistance * static_cast<float>(order));
}

void Collector::GetOut(LevelComponent& child, int layer) {
    child.Object().SetLayer(layer);
    Remove(child, nullptr);
    // Remove ignores a component that is not listed, so a child that is only parented here is
    // still detached.
    if (child.Object().Parent() == &Object())
        child.Object().SetParent(nullptr);
    OnEjected.Raise(child);
}

void Collector::EjectItem(LevelComponent& item, int layer, bool toEnd, bool fromStart) {
    if (item.Object().Parent() != &Object())
        return;
    // GetOut shortens the real contents, which would invalidate the iterators, so the order is
    // read from a copy.
    const std::vector<LevelComponent*> items = ContentCopy();
    const auto at = std::find(items.begin(), items.end(), &item);
    if (at == items.end())
        return;
    // For A, B, C, D, E and item C, `toEnd` ejects E, D and then C; `fromStart` ejects A, B and
    // then C. With both set, E and D go before A and B.
    if (toEnd) {
        for (auto it = items.end() - 1; it != at; --it)
            GetOut(**it, layer);
    }
    if (fromStart) {
        for (auto it = items.begin(); it != at; ++it)
            GetOut(**it, layer);
    }
    GetOut(item, layer);
}

void Collector::ClearCollector() {
    GameObject* bin = GetScene().CreateObject("collector bin");
    // Moving the items to the bin takes them off the list first, and destroying the bin then
    // destroys them all at once.
    for (LevelComponent* item : ContentCopy())
        Remove(*item, bin);
    GetScene().Destroy(bin);
}

}  // namespace tuvelo
