#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace tuvelo {

class Container;
class GameObject;

/// Anything the level store can save and load back: an ID naming its template, a place in a
/// container, maybe some extra data. Tiles are level components.
class LevelComponent : public Component {
public:
    /// Names the template; set before the component is created, like an editor value.
    std::string id;

    virtual const std::string& ID() const { return id; }
    virtual void SetID(std::string value) { id = std::move(value); }
    /// The `Container` on the parent object, or none.
    virtual Container* GetContainer() const;
    /// Its own scene object (what the level store copies).
    GameObject& Template() const { return Object(); }

protected:
    void OnDestroy() override;

private:
    friend class Container;
    /// The containers listing this component, so a destroyed one leaves them.
    std::vector<Container*> _listedIn;
};

/// A level component that keeps a short text of its own in a saved level.
class IOtherDataContainer {
public:
    virtual ~IOtherDataContainer() = default;
    virtual std::string OnSave() = 0;
    virtual void OnLoad(const std::string& otherData) = 0;
};

}  // namespace tuvelo
