#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/lists/BaseAssetList.h"
#include "platform/render/Sprite.h"

namespace tuvelo {

class SpriteRegistry;

/// An ID with its picture.
class IDSprite {
public:
    IDSprite() = default;
    IDSprite(std::string id, std::shared_ptr<const Sprite> sprite)
        : _id(std::move(id)), _sprite(std::move(sprite)) {}

    const std::string& ID() const { return _id; }
    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    /// The same ID and the very same picture.
    bool Equals(const IDSprite& other) const {
        return _id == other._id && _sprite == other._sprite;
    }
    bool operator==(const IDSprite& other) const { return Equals(other); }
    std::string ToString() const { return _id; }

private:
    std::string _id;
    std::shared_ptr<const Sprite> _sprite;
};

/// A list asset of ID-to-picture entries (player names with their pictures, chest items), with a
/// lookup by ID that remembers what it found.
class IDSpriteList : public BaseAssetList<IDSprite> {
public:
    using BaseAssetList<IDSprite>::BaseAssetList;

    /// The picture of the first entry with that ID; none (logged) for an ID that has no entry.
    std::shared_ptr<const Sprite> GetByID(std::string_view id);
    /// Appends one entry per picture of the resource folder `subDirectory`, named as the picture.
    void FillSpriteFromResources(SpriteRegistry& registry);

    /// The resource folder `FillSpriteFromResources` reads.
    std::string subDirectory;

private:
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> idSprite;
};

}  // namespace tuvelo
