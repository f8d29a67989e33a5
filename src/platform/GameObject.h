#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tuvelo {

class Scene;

/// One object of the scene: name, tag, layer, active flag, a place in the tree, a transform and
/// its components. The scene owns it; `Scene::Destroy` removes it at the end of the frame.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& GetScene() const { return *_scene; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    /// Layer number 0..31 (see `Layers`).
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    /// Activates or deactivates the object and, through it, its children.
    void SetActive(bool active);
    /// Destroyed objects stay until the end of the frame but take part in nothing.
    bool IsDestroyed() const { return _destroyed; }

    GameObject* Parent() const { return _parent; }
    const std::vector<GameObject*>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject* Child(std::size_t index) const;
    /// The direct child with this name, or none.
    GameObject* FindChild(const std::string& name) const;
    int SiblingIndex() const;
    /// Moves the object to the end of its parent's children, so it is drawn over its
    /// siblings (no effect on a root).
    void SetAsLastSibling();
    /// Moves the object under `parent` (none: to the root), keeping its world pose by default.
    void SetParent(GameObject* parent, bool keepWorldPose = true);

    /// Adds a component; its Awake and OnEnable run now when the object is active (or when the
    /// scene's current build ends).
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed)
                return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed)
                out.push_back(t);
        }
        return out;
    }
    /// Depth first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (auto* child : _children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object first, then up the tree.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent) {
            if (T* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (auto* child : _children)
            child->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyed = false;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace tuvelo
