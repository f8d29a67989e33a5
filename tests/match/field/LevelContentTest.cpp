#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "match/field/LevelContent.h"
#include "match/words/WordContent.h"
#include "match/words/WordDictionary.h"
#include "platform/Log.h"

namespace tuvelo {
namespace {

Result<LevelContent> Read(std::string_view text) {
    return ReadLevelContent(ContentFile::Parse("levels.json", text));
}

TEST(LevelContentTest, ReadsGroupsOfPicturesInOrder) {
    const auto load = Read(R"({"levels": [
        {"emojis": [{"id": "cat", "sprite": "1f431", "words": ["c.a.t", "k.i.t.t.e.n"]}]},
        {"emojis": []}
    ]})");
    ASSERT_TRUE(load.IsValid()) << load.Error();
    const LevelContent& levels = *load;
    ASSERT_EQ(levels.Count(), 2);
    const Emoji& cat = levels.Item(0)[0];
    EXPECT_EQ(cat.ID(), "cat");
    EXPECT_EQ(cat.Sprite(), "1f431");
    EXPECT_EQ(cat.WordsCount(), 2);
    EXPECT_EQ(cat[1], "k.i.t.t.e.n");
    EXPECT_EQ(cat[2], "");
    EXPECT_EQ(levels.Item(1).Count(), 0);
    EXPECT_EQ(levels.Item(0)[5].WordsCount(), 0);
}

TEST(LevelContentTest, BrokenFilesAreRefusedNamingWhereAndWhat) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"levels": []})", "levels.json: /levels: expected an array of 1 to"},
        {R"({"level": []})", "levels.json: unexpected member \"level\" (expected \"levels\")"},
        {R"({"levels": [{"emojis": [{"id": "cat", "sprite": "1f431", "words": [3]}]}]})",
         "levels.json: /levels/0/emojis/0/words/0: expected a string"},
        {R"({"levels": [{"emojis": [{"id": "cat", "sprite": "cat", "words": ["c.a.t"]}]}]})",
         "levels.json: /levels/0/emojis/0/sprite: expected an emoji picture ID"},
        {R"({"levels": [{"emojis": [{"id": "cat", "sprite": "1f431", "words": []}]}]})",
         "levels.json: /levels/0/emojis/0/words: expected an array of 1 to"},
        {R"({"levels": [{"emojis": [{"id": "cat", "sprite": "1f431", "words": [""]}]}]})",
         "levels.json: /levels/0/emojis/0/words/0: expected a word of 1 to"},
        {R"({"levels": [{"emojis": [{"id": "cat", "sprite": "1f431", "word": ["c"]}]}]})",
         "levels.json: /levels/0/emojis/0: unexpected member \"word\""},
        {R"({"levels": [{"emojis": [{"sprite": "1f431", "words": ["c"]}]}]})",
         "levels.json: /levels/0/emojis/0: expected a member \"id\""},
        {R"({"levels": [{"pictures": []}]})",
         "levels.json: /levels/0: unexpected member \"pictures\""},
        {R"({"levels": )", "levels.json: "},
    };
    for (const auto& c : cases) {
        const auto load = Read(c.text);
        EXPECT_FALSE(load.IsValid()) << c.text;
        EXPECT_TRUE(load.Error().starts_with(c.error)) << c.text << "\n  gave: " << load.Error();
    }
}

TEST(LevelContentTest, LoadingABrokenFileLogsItsErrorOnce) {
    const auto dir = std::filesystem::temp_directory_path() / "tuvelo-level-content-test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "levels.json") << R"({"levels": []})";
    LogCapture log;
    EXPECT_FALSE(LoadLevelContent("levels.json", dir));
    EXPECT_EQ(log.Count("levels.json: /levels: expected"), 1u);
    std::filesystem::remove_all(dir);
}

TEST(LevelContentTest, PictureIDsAreHexCodePointsJoinedByDashes) {
    for (const char* good : {"1f431", "2600", "1f1fa-1f1f8", "a9"}) {
        EXPECT_TRUE(IsEmojiPictureID(good)) << good;
    }
    for (const char* bad : {"", "1F431", "-1f431", "1f431-", "1f--31", "cat", "1234567"}) {
        EXPECT_FALSE(IsEmojiPictureID(bad)) << bad;
    }
}

/// The code points the font maps to a picture of their own (its cmap, formats 4 and 12).
std::set<std::uint32_t> FontCodePoints(const std::filesystem::path& font) {
    std::vector<unsigned char> d(std::filesystem::file_size(font));
    std::ifstream(font, std::ios::binary)
        .read(reinterpret_cast<char*>(d.data()), static_cast<std::streamsize>(d.size()));
    auto u16 = [&](std::size_t at) { return at + 2 <= d.size() ? (d[at] << 8) | d[at + 1] : 0; };
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(u16(at)) << 16 | static_cast<std::uint32_t>(u16(at + 2));
    };
    std::set<std::uint32_t> points;
    std::size_t cmap = 0;
    for (int i = 0, n = u16(4); i < n; ++i) {
        const std::size_t entry = 12 + 16 * static_cast<std::size_t>(i);
        if (d.size() > entry + 4 && std::string(d.begin() + entry, d.begin() + entry + 4) == "cmap")
            cmap = u32(entry + 8);
    }
    if (cmap == 0)
        return points;
    for (int i = 0, n = u16(cmap + 2); i < n; ++i) {
        const std::size_t table = cmap + u32(cmap + 4 + 8 * static_cast<std::size_t>(i) + 4);
        if (u16(table) == 12) {
            for (std::uint32_t g = 0, groups = u32(table + 12); g < groups && g < 100000; ++g) {
                const std::size_t at = table + 16 + 12 * g;
                for (std::uint32_t c = u32(at); c <= u32(at + 4) && c < 0x110000; ++c)
                    points.insert(c);
            }
        }
    }
    return points;
}

TEST(ShippedLevels, EveryWordIsADictionaryWordSpelledInTheAlphabet) {
    const auto levels = LoadLevelContent();
    ASSERT_TRUE(levels);
    WordContent words;
    ASSERT_TRUE(words.Load(DefaultContentDir(), WordContent::Parts::Dictionary));
    WordDictionary dictionary;
    words.Configure(dictionary);
    dictionary.InitializeHeap();
    dictionary.FinishLoading();

    EXPECT_GE(levels->Count(), 30);
    for (int l = 0; l < levels->Count(); ++l) {
        const EmojiGroup& group = levels->Item(l);
        EXPECT_GE(group.Count(), 1) << "level " << l;
        for (const Emoji& emoji : group.emojis) {
            for (const std::string& word : emoji.emojiWord) {
                const auto tiles = WordDictionary::GetWordInArray(word, true, '.');
                for (const std::string& tile : tiles) {
                    EXPECT_TRUE(words.Alphabet()->IsValid(tile))
                        << "level " << l << ": '" << tile << "' of " << word;
                }
                EXPECT_TRUE(dictionary.IsTrueWord(tiles)) << "level " << l << ": " << word;
            }
        }
    }
}

TEST(ShippedLevels, GrowFromTwoShortWordsToSeveralLongOnes) {
    const auto levels = LoadLevelContent();
    ASSERT_TRUE(levels);
    auto words = [&](int level) {
        std::vector<std::size_t> lengths;
        for (const Emoji& e : levels->Item(level).emojis) {
            for (const std::string& w : e.emojiWord)
                lengths.push_back(CountPieces(w, '.'));
        }
        return lengths;
    };
    EXPECT_EQ(words(0).size(), 2u);
    for (std::size_t length : words(0))
        EXPECT_LE(length, 4u);
    const auto last = words(levels->Count() - 1);
    EXPECT_GE(last.size(), 5u);
    EXPECT_GE(std::count_if(last.begin(), last.end(), [](std::size_t n) { return n >= 7; }), 3);
}

TEST(ShippedLevels, EveryPictureIsInTheEmojiFont) {
    const std::filesystem::path font = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    if (!std::filesystem::exists(font))
        GTEST_SKIP() << "fonts-noto-color-emoji is not installed";
    const auto points = FontCodePoints(font);
    ASSERT_FALSE(points.empty());
    const auto levels = LoadLevelContent();
    ASSERT_TRUE(levels);
    for (int l = 0; l < levels->Count(); ++l) {
        for (const Emoji& emoji : levels->Item(l).emojis) {
            std::size_t start = 0;
            const std::string& picture = emoji.Sprite();
            while (start <= picture.size()) {
                const std::size_t end = std::min(picture.find('-', start), picture.size());
                const auto code = std::stoul(picture.substr(start, end - start), nullptr, 16);
                EXPECT_TRUE(points.count(static_cast<std::uint32_t>(code)))
                    << "level " << l << ": " << emoji.ID() << " " << picture;
                start = end + 1;
            }
        }
    }
}

}  // namespace
}  // namespace tuvelo
