/*
 * Keeps an ordered list of level components and, in each of them, a back reference to the
 * container in `_listedIn`. Add, Remove and Clear change both sides together, which lets a
 * destroyed component find the lists that hold it and leave them through Forget. Being listed and
 * being a child in the scene are separate: a content may sit under another parent.
 */
#include "levels/Container.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace tuvelo {

LevelComponent* Container::Item(int index) const {
    // Negative indexes are caught as well, so Last() on an empty container asks for -1 and gets
    // null.
    if (index < 0 || index >= Count())
        return nullptr;
    return _contents[static_cast<std::size_t>(index)];
}

Transform* Container::GetContent(int index) const {
    LevelComponent* content = Item(index);
    return content != nullptr ? &content->GetTransform() : nullptr;
}

GameObject* Container::GetContentSceneObject(int index) const {
    LevelComponent* content = Item(index);
    return content != nullptr ? &content->Object() : nullptr;
}

void Container::Add(LevelComponent& component, bool changeParent) {
    // Runs before the duplicate test, so a component already listed is still brought back under
    // this object while its place in the list stays the same.
    if (changeParent)
        component.Object().SetParent(&Object());
    if (std::find(_contents.begin(), _contents.end(), &component) != _contents.end())
        return;
    _contents.push_back(&component);
    component._listedIn.push_back(this);
}

void Container::Add(const std::vector<LevelComponent*>& levelComponents) {
    for (LevelComponent* component : levelComponents) {
        if (component != nullptr)
            Add(*component, true);
    }
}

void Container::Remove(LevelComponent& component, GameObject* newParent) {
    auto it = std::find(_contents.begin(), _contents.end(), &component);
    if (it == _contents.end())
        return;
    component.Object().SetParent(newParent);
    _contents.erase(it);
    std::erase(component._listedIn, this);
}

void Container::Remove(int index, GameObject* newParent) {
    if (LevelComponent* content = Item(index))
        Remove(*content, newParent);
}

void Container::AddChilds() {
    for (LevelComponent* component : Object().GetComponentsInChildren<LevelComponent>()) {
        // Parents are left alone: deeper components keep their place in the hierarchy, and this
        // container, which is among the results, must not become its own parent.
        Add(*component, false);
    }
}

void Container::ResetChilds() {
    Clear();
    AddChilds();
}

void Container::RemoveChilds() {
    // The copy keeps the pointers after Clear empties the list. Clearing first also removes the
    // back references, so the destroyed contents do not call Forget on this container.
    const std::vector<LevelComponent*> contents = _contents;
    Clear();
    for (LevelComponent* content : contents)
        GetScene().Destroy(&content->Object());
}

LevelComponent* Container::GetRandomContent() const {
    // Drawn from the contents themselves: a child without a component, or a content placed
    // elsewhere, must not skew the draw or leave it empty-handed.
    if (_contents.empty())
        return nullptr;
    return Item(Random::Range(0, Count()));
}

GameObject* Container::GetRandomContentSceneObject() const {
    LevelComponent* content = GetRandomContent();
    return content != nullptr ? &content->Object() : nullptr;
}

void Container::OnEnable() {
    // Walks a copy, because Add sets the parent of each child and could disturb the list being
    // read.
    const std::vector<GameObject*> children = Object().Children();
    for (GameObject* child : children) {
        if (auto* component = child->GetComponent<LevelComponent>())
            Add(*component, true);
    }
}

void Container::OnDestroy() {
    // Contents may outlive the container, so their back references go first. The base call then
    // takes this container out of any others that list it.
    Clear();
    LevelComponent::OnDestroy();
}

// Erases this side only, since LevelComponent::OnDestroy has already emptied the component's own
// list.
void Container::Forget(LevelComponent& component) {
    std::erase(_contents, &component);
}

void Container::Clear() {
    for (LevelComponent* content : _contents)
        std::erase(content->_listedIn, this);
    _contents.clear();
}

}  // namespace tuvelo
