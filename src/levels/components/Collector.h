#pragma once

#include <string>

#include "core/lists/IDList.h"
#include "levels/Container.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace tuvelo {

class Collider;

/// A pick-up of the studio's other games: collected once, by a level component whose ID it
/// accepts touching its trigger.
class CollectableItem : public Component {
public:
    IDList acceptableCollisionID;
    bool acceptAllCollision = false;
    std::string id;
    /// A sound name; "" plays nothing.
    std::string onCollectSound;
    bool isCollected = false;

    /// Raised with the item's own level component.
    static Event<LevelComponent&> OnCollect;
    const std::string& ID() const { return id; }

protected:
    void OnTriggerEnter(Collider& other) override;
};

/// A container that gathers collected items in a row `childDistance` apart and can eject them
/// again. Its contents stay in step with what it holds: placing adds, ejecting removes.
class Collector : public Container {
public:
    Vector3 childDistance{0, 0, 1};

    static Event<const std::string&> OnCollected;
    static Event<LevelComponent&> OnItemPlaced;
    static Event<LevelComponent&> OnEjected;

    virtual void OnCollect(LevelComponent& component);
    /// Local position `childDistance` × `order`.
    virtual void ReplaceItem(LevelComponent& collected, int order);
    /// With `toEnd` the items after it go first (from the last back), with `fromStart` the
    /// items before it (from the first on); then the item itself. Only for its own items.
    virtual void EjectItem(LevelComponent& item, int layer, bool toEnd, bool fromStart);
    /// Gives the child `layer`, takes it out and raises `OnEjected`.
    virtual void GetOut(LevelComponent& child, int layer);
    bool IsEmpty() const { return Count() == 0; }
    /// Destroys every item with a temporary parent.
    void ClearCollector();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceItem(LevelComponent& item);
    Subscriptions _subs;
};

}  // namespace tuvelo
