#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lists/BaseAssetList.h"
#include "platform/content/ContentFile.h"
#include "platform/render/Sprite.h"

namespace tuvelo {

class NotepadContainer;
class SpriteRegistry;

/// One item a chest may give: a name and the range its count is drawn from.
struct ItemCount {
    std::string item;
    /// Inclusive.
    int min = 0;
    /// Exclusive; above `min` (checked where content is read).
    int max = 1;

    const std::string& Item() const { return item; }
    /// A new draw on every read.
    int Count() const;
    bool operator==(const ItemCount&) const = default;
};

/// What one chest opening gives.
struct ChestContent {
    std::vector<ItemCount> items;
    bool operator==(const ChestContent&) const = default;
};
using ChestContentList = BaseAssetList<ChestContent>;

/// The picture of an item name.
struct ItemSprite {
    std::string item;
    std::shared_ptr<const Sprite> sprite;
    bool operator==(const ItemSprite&) const = default;
};
using ItemSpriteList = BaseAssetList<ItemSprite>;

/// One chest of the chest room.
struct ChestSettings {
    /// The counter it follows ("level" opens every 5, any other every 1000).
    std::string key;
    /// The counter of the chests already opened.
    std::string leftedKey;
    std::string title;
    /// Every count this chest gives is drawn once and multiplied by this, shown as given.
    int multiplier = 1;
};

/// Everything of `chests.json`: the rotating contents, item pictures, the names added under
/// their own name, the chests, and the daily rewards.
struct ChestsContent {
    ChestContentList contents;
    ItemSpriteList itemSprites;
    std::vector<std::string> notAddCount;
    std::vector<ChestSettings> chests;
    /// Coins of day 1, 2, ... of a daily streak; after the last the streak starts over.
    std::vector<int> dailyRewards;
};

/// One item as a chest opening gave it.
struct ChestGift {
    std::string item;
    /// The note it went to: the name, or the name + " count".
    std::string note;
    int count = 0;
    /// None when the item has no picture (logged).
    std::shared_ptr<const Sprite> sprite;
};

/// The index of the content a level draws: (level / 5) mod `contentCount`, never negative;
/// -1 without contents.
int ChestContentIndex(int level, int contentCount);
/// The picture of an item, or none.
std::shared_ptr<const Sprite> FindItemSprite(const ItemSpriteList& sprites, std::string_view item);
/// Draws the content of `level` once per item, multiplies by `multiplier`, and adds every
/// item to the notes of `container` (announced), also items without a picture; returns what
/// was given, in content order. No contents give nothing (logged).
std::vector<ChestGift> FillChest(const ChestsContent& content, int level, int multiplier,
                                 NotepadContainer& container);

/// Reads and checks; `error` names the file and the key path. Every item needs a picture.
std::optional<ChestsContent> ReadChestsContent(const ContentFile& file, SpriteRegistry* sprites,
                                               std::string& error);
/// Loads `chests.json` below `root`; a broken file is logged once and gives none.
std::optional<ChestsContent> LoadChestsContent(
    SpriteRegistry* sprites, const std::filesystem::path& root = DefaultContentDir());

}  // namespace tuvelo
