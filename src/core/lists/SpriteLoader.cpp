/*
 * Keeps the loaded pictures in two maps by folder: a full set that lookups by ID and the list
 * getters read, and a per-level working copy that random picks use up. Initialization fills only
 * the full set; the level-loaded notice then refills the working copy and forgets which picture
 * each tile ID got. Random picks before the first such notice therefore find nothing free.
 * Pictures are held by shared pointers, so the copy duplicates the lists and not the pictures.
 */
#include "core/lists/SpriteLoader.h"

#include "core/utilities/LevelNotices.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {

void SpriteLoader::Initialize() {
    loadedSprites.clear();
    loadedSpritesCopy.clear();
    keyList.clear();
    if (registry == nullptr) {
        Log::Error("SpriteLoader: no sprite registry was given; there are no pictures");
        return;
    }
    for (const std::string& folder : subDirectories) {
        loadedSprites[folder] = registry->LoadAll(folder);
        keyList.push_back(folder);
    }
}

void SpriteLoader::OnEnable() {
    _subs += LevelNotices::OnLevelLoaded.Subscribe(this, &SpriteLoader::HandleNewLoadedLevel);
    memory.clear();
}

void SpriteLoader::OnDisable() {
    _subs.Clear();
}

void SpriteLoader::HandleNewLoadedLevel(int levelNumber) {
    static_cast<void>(levelNumber);
    loadedSpritesCopy = loadedSprites;
    memory.clear();
}

std::shared_ptr<const Sprite> SpriteLoader::GetSprite(std::string_view id,
                                                      std::string_view subDirectory) const {
    if (subDirectory.empty()) {
        if (subDirectories.empty()) {
            return nullptr;
        }
        subDirectory = subDirectories.front();
    }
    const auto folder = loadedSprites.find(subDirectory);
    if (folder == loadedSprites.end()) {
        Log::Warning("SpriteLoader: the folder '" + std::string(subDirectory) + "' is not loaded");
        return nullptr;
    }
    for (const auto& sprite : folder->second) {
        // Only the picture's name is lowered: a picture named "Star" is found by "star" but not by
        // "Star".
        if (ToLowerAscii(sprite->name) == id) {
            return sprite;
        }
    }
    return nullptr;
}

std::shared_ptr<const Sprite> SpriteLoader::GetRandomSprite(std::string_view tileID) {
    if (auto found = memory.find(tileID); found != memory.end()) {
        return found->second;
    }
    std::shared_ptr<const Sprite> sprite = GetRandomSprite();
    // A null result is remembered as well, so a tile ID that found nothing free stays without a
    // picture until the next level.
    memory.emplace(std::string(tileID), sprite);
    return sprite;
}

std::shared_ptr<const Sprite> SpriteLoader::GetRandomSprite() {
    return GetRandomSprite(keyList);
}

std::shared_ptr<const Sprite> SpriteLoader::GetRandomSprite(
    const std::vector<std::string>& choosenDirectories) {
    const std::vector<std::string>& folders =
        choosenDirectories.empty() ? keyList : choosenDirectories;
    if (folders.empty()) {
        return nullptr;
    }
    // The folder is drawn before looking at what it has left, so a folder of 2 pictures comes up
    // as often as one of 20.
    const std::string& folder =
        folders[static_cast<std::size_t>(Random::Range(0, static_cast<int>(folders.size())))];
    return TakeRandomFrom(folder);
}

std::shared_ptr<const Sprite> SpriteLoader::TakeRandomFrom(const std::string& folder) {
    const auto free = loadedSpritesCopy.find(folder);
    if (free == loadedSpritesCopy.end() || free->second.empty()) {
        Log::Warning("SpriteLoader: no free picture left in '" + folder + "' for this level");
        return nullptr;
    }
    SpriteList& list = free->second;
    // The upper bound is excluded, so 3 free pictures give an index from 0 to 2; an empty list has
    // already returned above.
    const std::size_t index =
        static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())));
    // Copied out before the erase, which destroys the list's own pointer.
    std::shared_ptr<const Sprite> sprite = list[index];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return sprite;
}

SpriteLoader::SpriteList SpriteLoader::GetSprites() const {
    SpriteList all;
    for (const std::string& folder : keyList) {
        // The key is present because Initialize adds each folder to the map and to keyList
        // together.
        const SpriteList& sprites = loadedSprites.at(folder);
        all.insert(all.end(), sprites.begin(), sprites.end());
    }
    return all;
}

SpriteLoader::SpriteList SpriteLoader::GetSprites(std::string_view subDirectory) const {
    const auto folder = loadedSprites.find(subDirectory);
    return folder == loadedSprites.end() ? SpriteList{} : folder->second;
}

SpriteLoader::SpriteList SpriteLoader::GetSprites(
    const std::vector<std::string>& directories) const {
    SpriteList all;
    for (const std::string& folder : directories) {
        // An unknown folder adds nothing, and a folder named twice adds its pictures twice.
        const SpriteList sprites = GetSprites(folder);
        all.insert(all.end(), sprites.begin(), sprites.end());
    }
    return all;
}

}  // namespace tuvelo
