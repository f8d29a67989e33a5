#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/lists/IDList.h"
#include "levels/LevelComponent.h"

namespace tuvelo {

class Transform;

/// A level component that holds others. When it is activated it takes every direct child that
/// carries a level component; after that its contents change only through its operations. A
/// content that is destroyed leaves the list.
class Container : public LevelComponent {
public:
    /// The IDs it accepts as contents.
    Acceptables acceptables;

    /// None out of range.
    LevelComponent* Item(int index) const;
    Transform* GetContent(int index) const;
    GameObject* GetContentSceneObject(int index) const;
    int Count() const { return static_cast<int>(_contents.size()); }
    LevelComponent* First() const { return Item(0); }
    LevelComponent* Last() const { return Item(Count() - 1); }
    std::vector<LevelComponent*> ContentCopy() const { return _contents; }
    const std::vector<LevelComponent*>& Contents() const { return _contents; }

    /// With `changeParent` the container's object becomes the component's parent (keeping its
    /// world pose); the component is appended unless it is already a content.
    void Add(LevelComponent& component, bool changeParent);
    void Add(const std::vector<LevelComponent*>& levelComponents);
    /// A content gets `newParent` (none: the root) and leaves the list; others are ignored.
    void Remove(LevelComponent& component, GameObject* newParent);
    void Remove(int index, GameObject* newParent);

    /// Contents become every active level component on this object and below it, in hierarchy
    /// order, this container first.
    virtual void AddChilds();
    void ResetChilds();
    /// Destroys every content's object, front first, and empties the list.
    void RemoveChilds();

    bool IsInAcceptableID(std::string_view candidate) const {
        return acceptables.IsValid(candidate);
    }
    /// A content drawn uniformly from the contents; none when there are none.
    LevelComponent* GetRandomContent() const;
    GameObject* GetRandomContentSceneObject() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class LevelComponent;
    void Forget(LevelComponent& component);
    void Clear();

    std::vector<LevelComponent*> _contents;
};

}  // namespace tuvelo
