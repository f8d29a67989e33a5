/*
 * Reads `chests.json` into checked chest data and fills chests from it. The reading helpers mark
 * failures on their JSON readers and carry on; `ReadChestsContent` asks the root reader at the end
 * and returns either the whole content or an error. `FillChest` then works on that content alone:
 * the level picks an entry, each item's count is drawn, and the result goes both to the notes and
 * into the list of gifts it returns.
 */
#include "progression/chests/ChestContent.h"

#include <algorithm>

#include "core/notepad/NotepadContainer.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/sprites/SpriteRegistry.h"

namespace tuvelo {
namespace {

constexpr int kLevelsPerChest = 5;
constexpr std::size_t kMaxEntries = 64;
constexpr int kMaxCount = 1000000;

std::shared_ptr<const Sprite> LoadSprite(const JsonReader& r, SpriteRegistry* sprites) {
    const std::string path = r.NonEmptyString();
    // Only the last slash splits the path, so "A/B/C" is looked up as the picture "C" in the
    // folder "A/B".
    const std::size_t slash = path.rfind('/');
    // Leaves before the checks below, so a value that is no usable string keeps its own failure
    // and gets none about the picture's path.
    if (!r.IsValid())
        return nullptr;
    if (slash == std::string::npos || sprites == nullptr) {
        r.Fail("expected a picture as \"Folder/Name\" below sprites/");
        return nullptr;
    }
    auto sprite = sprites->Find(path.substr(0, slash), path.substr(slash + 1));
    if (!sprite)
        r.Fail("expected a picture that exists below sprites/");
    return sprite;
}

ChestContent ReadContent(const JsonReader& r) {
    r.OnlyMembers({"items"});
    ChestContent content;
    const JsonReader items = r.Member("items");
    const std::size_t count = items.Array(1, kMaxEntries);
    for (std::size_t i = 0; i < count; ++i) {
        const JsonReader item = items.Index(i);
        item.OnlyMembers({"item", "min", "max"});
        ItemCount c;
        c.item = item.Member("item").NonEmptyString();
        c.min = item.Member("min").Int(0, kMaxCount);
        c.max = item.Member("max").Int(0, kMaxCount);
        // Since `max` is exclusive, min 3 with max 4 gives exactly 3, while min 3 with max 3 would
        // leave nothing to draw. The comparison waits for both numbers to have been read properly.
        if (item.IsValid() && c.max <= c.min)
            item.Member("max").Fail("expected a number above min (max is exclusive)");
        content.items.push_back(std::move(c));
    }
    return content;
}

void ReadChests(const JsonReader& r, ChestsContent& c) {
    const std::size_t count = r.Array(1, kMaxEntries);
    for (std::size_t i = 0; i < count; ++i) {
        const JsonReader chest = r.Index(i);
        chest.OnlyMembers({"key", "leftedKey", "title", "multiplier"});
        ChestSettings s;
        s.key = chest.Member("key").NonEmptyString();
        s.leftedKey = chest.Member("leftedKey").NonEmptyString();
        s.title = chest.Member("title").NonEmptyString();
        s.multiplier = chest.Member("multiplier").Int(1, 1000);
        c.chests.push_back(std::move(s));
    }
}

// The same indices address the parsed lists and the JSON, so that a failure names the right key.
// This relies on contents and items being stored in file order. It stops at the first item without
// a picture.
void CheckPictures(const JsonReader& contents, const ChestsContent& c) {
    for (std::size_t i = 0; i < c.contents.Items().size(); ++i) {
        const auto& items = c.contents.Items()[i].items;
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (!FindItemSprite(c.itemSprites, items[k].item)) {
                contents.Index(i).Member("items").Index(k).Member("item").Fail(
                    "expected an item that has a picture in itemSprites");
                return;
            }
        }
    }
}

}  // namespace

int ItemCount::Count() const {
    // An empty or reversed range skips the draw and gives `min`, which covers counts that were not
    // read from content.
    return max > min ? Random::Range(min, max) : min;
}

int ChestContentIndex(int level, int contentCount) {
    if (contentCount <= 0)
        return -1;
    // Five levels in a row share one content. With 3 contents, levels 0 to 4 use index 0, levels 5
    // to 9 index 1, and level 15 is back at index 0.
    const int index = (level / kLevelsPerChest) % contentCount;
    // The remainder takes the sign of the level: level -5 with 3 contents gives -1, which becomes
    // 2.
    return index < 0 ? index + contentCount : index;
}

std::shared_ptr<const Sprite> FindItemSprite(const ItemSpriteList& sprites, std::string_view item) {
    // The first match wins, so a later entry with the same item name has no effect.
    for (const ItemSprite& s : sprites.Items()) {
        if (s.item == item)
            return s.sprite;
    }
    return nullptr;
}

std::vector<ChestGift> FillChest(const ChestsContent& content, int level, int multiplier,
                                 NotepadContainer& container) {
    std::vector<ChestGift> gifts;
    const int index = ChestContentIndex(level, content.contents.Count());
    if (index < 0) {
        Log::Error("chest: no chest contents; the chest gives nothing");
        return gifts;
    }
    const auto& notAdd = content.notAddCount;
    for (const ItemCount& item : content.contents.Items()[static_cast<std::size_t>(index)].items) {
        ChestGift gift;
        gift.item = item.item;
        // One draw is multiplied as a whole: a draw of 3 with multiplier 10 gives 30, not the sum
        // of ten draws. A multiplier below 1 counts as 1. With the limits set for content, the
        // product stays below 1,000,000,000 and fits an int.
        gift.count = item.Count() * std::max(1, multiplier);
        const bool ownName = std::find(notAdd.begin(), notAdd.end(), item.item) != notAdd.end();
        // An item "gem" goes to the note "gem count", unless `notAddCount` lists it; then it goes
        // to the note "gem" itself.
        gift.note = ownName ? item.item : item.item + " count";
        gift.sprite = FindItemSprite(content.itemSprites, item.item);
        if (!gift.sprite)
            Log::Error(item.item + " NOT FOUND!!! (given without its picture)");
        container.AddInt(gift.note, gift.count, std::nullopt, true);
        gifts.push_back(std::move(gift));
    }
    return gifts;
}

std::optional<ChestsContent> ReadChestsContent(const ContentFile& file, SpriteRegistry* sprites,
                                               std::string& error) {
    if (!file.IsValid()) {
        error = file.Error();
        return std::nullopt;
    }
    const JsonReader root = file.Reader();
    root.OnlyMembers({"contents", "itemSprites", "notAddCount", "chests", "dailyRewards"});
    ChestsContent c;
    const JsonReader contents = root.Member("contents");
    const std::size_t n = contents.Array(1, kMaxEntries);
    for (std::size_t i = 0; i < n; ++i)
        c.contents.Add(ReadContent(contents.Index(i)));
    const JsonReader pictures = root.Member("itemSprites");
    const std::size_t p = pictures.Array(1, kMaxEntries);
    for (std::size_t i = 0; i < p; ++i) {
        const JsonReader entry = pictures.Index(i);
        entry.OnlyMembers({"item", "sprite"});
        ItemSprite s;
        s.item = entry.Member("item").NonEmptyString();
        s.sprite = LoadSprite(entry.Member("sprite"), sprites);
        c.itemSprites.Add(std::move(s));
    }
    c.notAddCount = root.Member("notAddCount").Strings(kMaxEntries);
    ReadChests(root.Member("chests"), c);
    const JsonReader daily = root.Member("dailyRewards");
    const std::size_t days = daily.Array(1, kMaxEntries);
    for (std::size_t i = 0; i < days; ++i)
        c.dailyRewards.push_back(daily.Index(i).Int(1, kMaxCount));
    // Runs after both the contents and `itemSprites` are complete, because it compares the two.
    // After an earlier failure the lists may hold unusable entries, so the check is skipped.
    if (root.IsValid())
        CheckPictures(contents, c);
    // Asked again because `CheckPictures` may just have added a failure.
    if (!root.IsValid()) {
        error = root.Error();
        return std::nullopt;
    }
    return c;
}

std::optional<ChestsContent> LoadChestsContent(SpriteRegistry* sprites,
                                               const std::filesystem::path& root) {
    std::string error;
    auto content = ReadChestsContent(ContentFile::Load("chests.json", root), sprites, error);
    if (!content)
        Log::Error(error);
    return content;
}

}  // namespace tuvelo
