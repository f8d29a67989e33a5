#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lists/BaseAssetList.h"
#include "platform/content/ContentFile.h"

namespace tuvelo {

/// One picture of a level and the words it stands for, each word its tile IDs joined by ".".
struct Emoji {
    std::string id;
    std::vector<std::string> emojiWord;
    /// The picture: code points of a colour emoji in hex, joined by "-" ("1f431"). It travels
    /// with the level; the match does not show it.
    std::string sprite;

    const std::string& ID() const { return id; }
    /// "" out of range.
    const std::string& operator[](int index) const;
    int WordsCount() const { return static_cast<int>(emojiWord.size()); }
    const std::string& Sprite() const { return sprite; }
    bool operator==(const Emoji&) const = default;
};

/// The pictures of one level.
struct EmojiGroup {
    std::vector<Emoji> emojis;

    int Count() const { return static_cast<int>(emojis.size()); }
    /// An empty picture out of range.
    const Emoji& operator[](int index) const;
    bool operator==(const EmojiGroup&) const = default;
};

/// Every level of the match, one group of pictures per level, in order.
class LevelContent : public BaseAssetList<EmojiGroup> {
public:
    using BaseAssetList<EmojiGroup>::BaseAssetList;
};

/// Reads `{"levels": [{"emojis": [{"id", "sprite", "words": [...]}, ...]}, ...]}`. Every key is
/// checked (an unknown one is refused), a list without levels is refused, and a broken file is
/// refused whole. Nothing is logged here.
Result<LevelContent> ReadLevelContent(const ContentFile& file);
/// Loads the file below `root`; none, with one error line, when it is broken.
std::optional<LevelContent> LoadLevelContent(
    std::string_view relativePath = "levels.json",
    const std::filesystem::path& root = DefaultContentDir());

/// Whether `picture` reads as hex code points joined by "-" ("1f431", "1f1fa-1f1f8").
bool IsEmojiPictureID(std::string_view picture);

}  // namespace tuvelo
