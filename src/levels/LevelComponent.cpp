#include "levels/LevelComponent.h"

#include "levels/Container.h"
#include "platform/GameObject.h"

namespace tuvelo {

Container* LevelComponent::GetContainer() const {
    GameObject* parent = Object().Parent();
    return parent != nullptr ? parent->GetComponent<Container>() : nullptr;
}

void LevelComponent::OnDestroy() {
    // Containers hold plain pointers; a destroyed component must not linger in them.
    const std::vector<Container*> listedIn = std::move(_listedIn);
    _listedIn.clear();
    for (Container* container : listedIn)
        container->Forget(*this);
}

}  // namespace tuvelo
