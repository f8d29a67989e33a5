/*
 * Finds pictures by ID, searching the entry list once and answering repeats from a map.
 */
#include "core/lists/IDSpriteList.h"

#include "platform/Log.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {

std::shared_ptr<const Sprite> IDSpriteList::GetByID(std::string_view id) {
    if (auto found = idSprite.find(id); found != idSprite.end()) {
        return found->second;
    }
    for (const IDSprite& entry : _list) {
        if (entry.ID() == id) {
            // Only hits are stored, so an ID missing now is searched for again next time and is
            // found once an entry has been added.
            idSprite.emplace(entry.ID(), entry.GetSprite());
            return entry.GetSprite();
        }
    }
    Log::Warning("'" + _id + "' has no picture with the ID '" + std::string(id) + "'");
    return nullptr;
}

void IDSpriteList::FillSpriteFromResources(SpriteRegistry& registry) {
    for (const auto& sprite : registry.LoadAll(subDirectory)) {
        Add(IDSprite(sprite->name, sprite));
    }
}

}  // namespace tuvelo
