/*
 * Turns the levels JSON into groups of pictures with their words, checking each value as it is
 * read. ReadLevelContent walks the levels and hands each picture to ReadEmoji; a failed check is
 * recorded in the reader, the loops stop on it, and the whole result becomes a Failure. The index
 * operators answer an empty object for a bad index instead of failing.
 */
#include "match/field/LevelContent.h"

#include "platform/Log.h"

namespace tuvelo {
namespace {
constexpr std::size_t kMaxLevels = 10000;
constexpr std::size_t kMaxPictures = 64;
constexpr std::size_t kMaxWords = 32;
constexpr std::size_t kMaxWordLength = 256;

Emoji ReadEmoji(const JsonReader& r) {
    r.OnlyMembers({"id", "sprite", "words"});
    Emoji emoji;
    emoji.id = r.Member("id").String();
    emoji.sprite = r.Member("sprite").String();
    // Checked only while the reader is still valid, so a sprite that could not be read is not also
    // judged by its form.
    if (r.IsValid() && !IsEmojiPictureID(emoji.sprite)) {
        r.Member("sprite").Fail("expected an emoji picture ID: hex code points joined by '-'");
    }
    const JsonReader words = r.Member("words");
    const std::size_t count = words.Array(1, kMaxWords);
    for (std::size_t i = 0; i < count && r.IsValid(); ++i) {
        std::string word = words.Index(i).String();
        if (r.IsValid() && (word.empty() || word.size() > kMaxWordLength)) {
            words.Index(i).Fail("expected a word of 1 to " + std::to_string(kMaxWordLength) +
                                " characters");
        }
        emoji.emojiWord.push_back(std::move(word));
    }
    return emoji;
}
}  // namespace

// The fallback is static because the caller gets a reference, which must stay valid after the
// call.
const std::string& Emoji::operator[](int index) const {
    static const std::string kNone;
    if (index < 0 || index >= WordsCount())
        return kNone;
    return emojiWord[static_cast<std::size_t>(index)];
}

const Emoji& EmojiGroup::operator[](int index) const {
    static const Emoji kNone;
    if (index < 0 || index >= Count())
        return kNone;
    return emojis[static_cast<std::size_t>(index)];
}

// "1f1fa-1f1f8" passes: the run of digits reaches 5, the hyphen resets it, and it reaches 5 again.
// "1f431--fe0f" fails at the second hyphen, where the run is 0, and "1F431" fails because only
// lowercase digits are taken. The loop alone would let a trailing hyphen through, hence the test
// on the last character.
bool IsEmojiPictureID(std::string_view picture) {
    if (picture.empty() || picture.front() == '-' || picture.back() == '-')
        return false;
    std::size_t run = 0;
    for (char c : picture) {
        if (c == '-') {
            if (run == 0)
                return false;
            run = 0;
        } else if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) {
            if (++run > 6)
                return false;  // a code point has at most six hex digits
        } else {
            return false;
        }
    }
    return true;
}

Result<LevelContent> ReadLevelContent(const ContentFile& file) {
    if (!file.IsValid())
        return Failure{file.Error()};
    const JsonReader top = file.Reader();
    top.OnlyMembers({"levels"});
    const JsonReader levels = top.Member("levels");
    // A game without levels cannot build a field; refuse it here, where the reason is known.
    const std::size_t count = levels.Array(1, kMaxLevels);
    LevelContent content("levels");
    for (std::size_t i = 0; i < count && top.IsValid(); ++i) {
        const JsonReader level = levels.Index(i);
        level.OnlyMembers({"emojis"});
        const JsonReader emojis = level.Member("emojis");
        const std::size_t pictures = emojis.Array(kMaxPictures);
        EmojiGroup group;
        for (std::size_t p = 0; p < pictures && top.IsValid(); ++p) {
            group.emojis.push_back(ReadEmoji(emojis.Index(p)));
        }
        content.Add(std::move(group));
    }
    // Levels added before the error are dropped with the local content, so a caller never gets a
    // partial list.
    if (!top.IsValid())
        return Failure{top.Error()};
    return content;
}

std::optional<LevelContent> LoadLevelContent(std::string_view relativePath,
                                             const std::filesystem::path& root) {
    return LoadContentFile(relativePath, root, ReadLevelContent);
}

}  // namespace tuvelo
