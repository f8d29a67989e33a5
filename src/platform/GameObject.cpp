/*
 * Keeps an object's place in the scene tree and tells the scene when its effective active state
 * changes. Parent pointers and child lists mirror each other, so SetParent updates both sides.
 * SetActive and SetParent call Scene::Activate or Scene::Deactivate only when the result of
 * ActiveInHierarchy flips.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/Scene.h"

namespace tuvelo {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    _layer = layer;
}

bool GameObject::ActiveInHierarchy() const {
    // One cleared flag, on this object or on an ancestor, is enough to make it inactive.
    for (const GameObject* o = this; o; o = o->_parent) {
        if (!o->_activeSelf)
            return false;
    }
    return !_destroyed;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    const bool parentActive = !_parent || _parent->ActiveInHierarchy();
    _activeSelf = active;
    // Under an inactive parent only the flag is stored, as the effective state stays inactive.
    if (!parentActive || _destroyed)
        return;
    if (active) {
        _scene->Activate(*this);
    } else {
        _scene->Deactivate(*this);
    }
}

GameObject* GameObject::Child(std::size_t index) const {
    return index < _children.size() ? _children[index] : nullptr;
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (auto* c : _children) {
        if (c->_name == name)
            return c;
    }
    return nullptr;
}

int GameObject::SiblingIndex() const {
    if (!_parent)
        return 0;
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::SetAsLastSibling() {
    if (_parent == nullptr)
        return;
    std::erase(_parent->_children, this);
    _parent->_children.push_back(this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == _parent || parent == this)
        return;
    // Walking up from the new parent finds a cycle before anything changes; where assert is
    // compiled out, the call returns with the tree untouched.
    for (GameObject* p = parent; p; p = p->_parent) {
        assert(p != this && "an object cannot become its own descendant");
        if (p == this)
            return;
    }
    // State and world pose must be read before the parent link changes.
    const bool wasActive = ActiveInHierarchy();
    const Vector3 position = _transform.Position();
    const Quaternion rotation = _transform.Rotation();
    if (_parent)
        std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent)
        _parent->_children.push_back(this);
    if (keepWorldPose) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
    }
    const bool nowActive = ActiveInHierarchy();
    if (wasActive && !nowActive)
        _scene->Deactivate(*this);
    if (!wasActive && nowActive)
        _scene->Activate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set and the component stored before Register, so code run from there can
    // already reach its object.
    raw->_object = this;
    _components.push_back(std::move(component));
    _scene->Register(raw);
}

}  // namespace tuvelo
