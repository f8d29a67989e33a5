#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "platform/Event.h"
#include "platform/render/Sprite.h"

namespace tuvelo {

class SpriteRegistry;

/// Loads the tile picture folders once and hands out pictures: by tile ID, or at random without
/// giving any picture twice in one level (a tile ID keeps its picture for the level).
class SpriteLoader : public MonoSingleton<SpriteLoader> {
public:
    using SpriteList = std::vector<std::shared_ptr<const Sprite>>;

    /// Set by the scene assembly: the resource folders, in order, and where pictures come from.
    std::vector<std::string> subDirectories;
    SpriteRegistry* registry = nullptr;

    /// The first picture of the folder ("" is the first of `subDirectories`) whose lower-cased
    /// name equals `id` exactly; the ID itself is not lowered. None when there is no such picture.
    std::shared_ptr<const Sprite> GetSprite(std::string_view id,
                                            std::string_view subDirectory = "") const;
    /// The picture this tile ID got in this level, or a new random one, remembered for it.
    std::shared_ptr<const Sprite> GetRandomSprite(std::string_view tileID);
    /// A random picture still free in this level from a random folder of `choosenDirectories`,
    /// taken out of the free list; none when that folder has nothing free.
    std::shared_ptr<const Sprite> GetRandomSprite(
        const std::vector<std::string>& choosenDirectories);
    /// The same over every loaded folder.
    std::shared_ptr<const Sprite> GetRandomSprite();
    SpriteList GetSprites() const;
    SpriteList GetSprites(std::string_view subDirectory) const;
    SpriteList GetSprites(const std::vector<std::string>& directories) const;

    /// A level was built: every picture is free again and no tile ID has one.
    void HandleNewLoadedLevel(int levelNumber);

    /// The folder names in load order.
    const std::vector<std::string>& KeyList() const { return keyList; }

protected:
    void Initialize() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Sprite> TakeRandomFrom(const std::string& folder);

    std::map<std::string, SpriteList, std::less<>> loadedSpritesCopy;
    std::map<std::string, SpriteList, std::less<>> loadedSprites;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> memory;
    std::vector<std::string> keyList;
    Subscriptions _subs;
};

}  // namespace tuvelo
