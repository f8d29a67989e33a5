/*
 * Checks the save codec from both sides: `Write` must give exactly the expected bytes, and `Read`
 * must take them back and refuse damaged input. The tests start from `Defaults`, change a few
 * members and write; then they compare bytes, read the file back, or first alter it with
 * `Replace`. `Layout` builds the expected bytes without calling the codec, so a mistake in the
 * writer can't hide in the expectation. Object ids tie the expectations together: the default data
 * uses ids 1 to 7, so a new text in the level array starts at 8, and a change in how ids are given
 * out shows up in several tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/save/NrbfCodec.h"

namespace tuvelo {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// Builds expected bytes region by region, in the format's own terms.
class Layout {
public:
    // The other writers put their numbers out through this one, and each returns the same object,
    // so a whole record can be chained in file order.
    Layout& U8(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    // Writes four bytes, lowest first: 10000 is 0x2710 and becomes 10 27 00 00, and -1 becomes FF
    // FF FF FF.
    Layout& I32(std::int32_t value) {
        // Shifting the unsigned copy brings in zeros from the top, so negative values split into
        // bytes the same way as positive ones.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            U8(static_cast<std::uint8_t>(bits >> shift));
        return *this;
    }
    /// LengthPrefixedString: the byte length in 7-bit groups, low group first, then UTF-8.
    Layout& Text(std::string_view text) {
        std::size_t length = text.size();
        // The body runs before the test, so an empty text still gets its one length byte, 0x00.
        // For 300 the first pass takes 300 & 0x7F = 0x2C and leaves 2, which gives AC 02.
        do {
            const auto group = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            // `length` is already shifted here, so the high bit is set exactly when another group
            // follows.
            U8(length > 0 ? group | 0x80 : group);
        } while (length > 0);
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    /// BinaryObjectString record.
    Layout& String(std::int32_t id, std::string_view text) { return U8(0x06).I32(id).Text(text); }
    /// MemberReference record.
    Layout& Reference(std::int32_t id) { return U8(0x09).I32(id); }

    // Open to the tests, which compare it, measure it and append ready-made records to it.
    Bytes bytes;
};

// Gives `LastOpenDate` a fixed text, because the byte comparisons need the same file on each run.
// As a text unlike the others it also takes an id of its own, 7.
GameStateData Defaults() {
    GameStateData data;
    data.LastOpenDate = "3/14/2024 9:05:07 PM";
    return data;
}

// Gives the offset of the first match, or `npos` when the needle doesn't occur. Callers need a
// pattern long enough to hit the intended place first.
std::size_t Find(const Bytes& haystack, const Bytes& needle) {
    const auto at = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
    return at == haystack.end() ? std::string::npos
                                : static_cast<std::size_t>(at - haystack.begin());
}

/// `file` with the first `from` replaced by `to`.
Bytes Replace(Bytes file, const Bytes& from, const Bytes& to) {
    // Only the first match changes, and several cases rely on that: the short pattern 00 01 also
    // fits later bytes, but the file opens with it, so offset 0 is the one replaced.
    const std::size_t at = Find(file, from);
    if (at == std::string::npos) {
        // Marks the test as failed but doesn't stop it. The unchanged file goes back to the
        // caller, so a case whose pattern has gone stale is reported here by cause as well as by
        // its later mismatch.
        ADD_FAILURE() << "pattern not in the file";
        return file;
    }
    // Erasing and inserting are separate steps, so the new bytes may be shorter or longer than the
    // old ones and everything behind them moves along.
    file.erase(file.begin() + static_cast<std::ptrdiff_t>(at),
               file.begin() + static_cast<std::ptrdiff_t>(at + from.size()));
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(at), to.begin(), to.end());
    return file;
}

TEST(NrbfCodecTest, WritesANewGameAsTheFormatterDoes) {
    // Assembled strictly in file order. The ids follow the order in which the objects are met: 1
    // for the class, 2 for the library, 3 for the first text. The array takes 4 as soon as it is
    // referred to, although its record comes last, so the next new text gets 5.
    Layout expected;
    // SerializationHeaderRecord: type 0, RootId 1, HeaderId -1 (no headers), version 1.0.
    expected.U8(0x00).I32(1).I32(-1).I32(1).I32(0);
    // BinaryLibrary: type 12, LibraryId 2 (the formatter's second id), the game's assembly.
    expected.U8(0x0C).I32(2).Text(
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // ClassWithMembersAndTypes. ClassInfo: type 5, ObjectId 1, Name, MemberCount, MemberNames.
    expected.U8(0x05).I32(1).Text("GameStateData").I32(14);
    for (const char* name :
         {"GameIsMute", "NoAdBought", "CommentIntentShow", "SaveSystemVersion", "Levels", "Level",
          "Money", "OwnedSkin", "CurrentSkin", "Language", "CountOfContinuousDayUserOpenGame",
          "LastOpenDate", "VibrationOn", "KeyCount"}) {
        expected.Text(name);
    }
    // MemberTypeInfo. BinaryTypeEnums: 0 Primitive, 1 String, 6 StringArray.
    for (std::uint8_t type : {0, 0, 0, 1, 6, 0, 0, 1, 1, 1, 0, 1, 0, 0})
        expected.U8(type);
    // AdditionalInfos, one PrimitiveTypeEnum per primitive member: 1 Boolean, 8 Int32.
    for (std::uint8_t type : {1, 1, 1, 8, 8, 8, 1, 8})
        expected.U8(type);
    // LibraryId of the class.
    expected.I32(2);
    // Member values, in member order; primitives bare.
    expected.U8(0).U8(0).U8(0);   // GameIsMute, NoAdBought, CommentIntentShow
    expected.String(3, "1.0");    // SaveSystemVersion: a new string object, id 3
    expected.Reference(4);        // Levels: the array, id 4, written after the record
    expected.I32(1).I32(0);       // Level, Money
    expected.String(5, "0.0.0");  // OwnedSkin
    expected.Reference(5);        // CurrentSkin: the same text object again
    expected.String(6, "EN");     // Language
    expected.I32(0);              // CountOfContinuousDayUserOpenGame
    expected.String(7, "3/14/2024 9:05:07 PM");  // LastOpenDate
    expected.U8(1).I32(0);                       // VibrationOn, KeyCount
    // ArraySingleString: type 17, ObjectId 4, Length 10000; its 10000 nulls as one
    // ObjectNullMultiple (type 14, NullCount 10000).
    expected.U8(0x11).I32(4).I32(10000);
    expected.U8(0x0E).I32(10000);
    // MessageEnd.
    expected.U8(0x0B);

    const Bytes written = NrbfCodec::Write(Defaults());

    EXPECT_EQ(written, expected.bytes);
    // The first records spelled out, so the layout helper itself is checked too.
    const Bytes start = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x02, 0x00, 0x00, 0x00, 0x46, 'A'};
    // Compares only as many bytes as `start` has. They cover a negative number, a zero, a
    // single-byte record type and a text length: 0x46 is 70, the length of the library name.
    EXPECT_TRUE(std::equal(start.begin(), start.end(), written.begin()));
}

TEST(NrbfCodecTest, WritesTextLengthsInSevenBitGroups) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // The pairs sit on both sides of each change in prefix size: 127 is the largest length in one
    // group and 128 needs two, 16383 is the largest in two and 16384 needs three.
    const Case cases[] = {
        {0, {0x00}},         {127, {0x7F}},         {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}}, {16383, {0xFF, 0x7F}}, {16384, {0x80, 0x80, 0x01}},
    };
    for (const auto& c : cases) {
        GameStateData data = Defaults();
        // Length 0 makes an empty text, not a null one, so it still gets a string record with id 6
        // and a zero length.
        data.Language = std::string(c.length, 'x');
        // Language's string object, id 6, then the length. Built by push_back: GCC 12 at -O3
        // warns falsely (-Warray-bounds) about an insert into this short vector.
        Bytes record = {0x06, 0x06, 0x00, 0x00, 0x00};
        for (const std::uint8_t byte : c.prefix)
            record.push_back(byte);

        const Bytes written = NrbfCodec::Write(data);

        // This search proves the prefix only. The text behind it is checked by reading the file
        // back, which goes wrong if writer and reader disagree about the length.
        EXPECT_NE(Find(written, record), std::string::npos) << c.length;
        const auto read = NrbfCodec::Read(written, "file");
        // Stops the test on a failed read, because the lines below go through `read->`, which
        // needs a valid result.
        ASSERT_TRUE(read.IsValid()) << read.Error();
        EXPECT_EQ(read->data.Language, data.Language) << c.length;
    }
}

TEST(NrbfCodecTest, EveryMemberSurvivesARoundTrip) {
    using Change = std::function<void(GameStateData&)>;
    // Each change is applied to fresh defaults, so the cases don't build on one another and a
    // failure points at the members its name tells of.
    const std::pair<const char*, Change> cases[] = {
        {"new game", [](GameStateData&) {}},
        {"flags flipped",
         [](GameStateData& d) {
             d.GameIsMute = true;
             d.NoAdBought = true;
             d.CommentIntentShow = true;
             d.VibrationOn = false;
         }},
        {"integers at the top",
         [](GameStateData& d) {
             d.Level = d.Money = d.CountOfContinuousDayUserOpenGame = d.KeyCount =
                 std::numeric_limits<std::int32_t>::max();
         }},
        {"integers at the bottom",
         [](GameStateData& d) {
             d.Level = d.Money = d.CountOfContinuousDayUserOpenGame = d.KeyCount =
                 std::numeric_limits<std::int32_t>::min();
         }},
        {"texts changed",
         [](GameStateData& d) {
             d.SaveSystemVersion = "2.5";
             d.OwnedSkin = "0-1-4.2.0-3";
             d.CurrentSkin = "4.2.3";
             d.Language = "Türkçe 🧩";
             // An empty text and a null one are different values. This case and the next keep them
             // apart, and the comparison after reading would notice if one turned into the other.
             d.LastOpenDate = "";
         }},
        {"texts null",
         [](GameStateData& d) {
             d.SaveSystemVersion = d.OwnedSkin = d.CurrentSkin = d.Language = d.LastOpenDate =
                 std::nullopt;
         }},
        {"level texts with repeats",
         [](GameStateData& d) {
             d.Levels[0] = "l.012.abc.10";
             d.Levels[1] = "l.012.abc.10";  // written as a reference
             d.Levels[2] = "EN";            // the same text as a member
             // The last slot of the default 10000. Entries 3 to 9998 stay null, so a run of 9996
             // nulls has to end exactly before this text.
             d.Levels[9999] = "";
         }},
        {"no levels", [](GameStateData& d) { d.Levels.clear(); }},
        {"the most levels",
         [](GameStateData& d) {
             // The limit itself is still allowed. Filling only the last entry makes the reader
             // pass a null run of `kMaxLevelCount` - 1 and then still find a text in the final
             // slot.
             d.Levels.assign(NrbfCodec::kMaxLevelCount, std::nullopt);
             d.Levels.back() = "last";
         }},
    };
    for (const auto& [name, change] : cases) {
        GameStateData data = Defaults();
        change(data);

        const auto read = NrbfCodec::Read(NrbfCodec::Write(data), "file");

        ASSERT_TRUE(read.IsValid()) << name << ": " << read.Error();
        EXPECT_TRUE(read->data == data) << name;
        EXPECT_EQ(read->libraryName, NrbfCodec::kLibraryName) << name;
    }
}

TEST(NrbfCodecTest, WritesNullRunsAsTheFormatterDoesAndReadsThemBack) {
    struct Case {
        std::size_t run;
        Bytes record;
    };
    // The record type depends on the length of the run: one null has a record of its own, 255 is
    // the most a one-byte count can hold, and 256 moves to the four-byte count. 300 is 0x012C, so
    // its count reads 2C 01 00 00.
    const Case cases[] = {
        {1, {0x0A}},                            // ObjectNull
        {255, {0x0D, 0xFF}},                    // ObjectNullMultiple256
        {256, {0x0E, 0x00, 0x01, 0x00, 0x00}},  // ObjectNullMultiple
        {300, {0x0E, 0x2C, 0x01, 0x00, 0x00}},
        {10000, {0x0E, 0x10, 0x27, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        GameStateData data = Defaults();
        // Two more entries than the run, because a text stands at each end. That leaves exactly
        // `c.run` nulls between them and keeps them in one run.
        data.Levels.assign(c.run + 2, std::nullopt);
        data.Levels.front() = "a";
        data.Levels.back() = "b";
        Layout tail;
        // The default members use the ids up to 7, so the two new texts must come out as 8 and 9.
        tail.U8(0x11).I32(4).I32(static_cast<std::int32_t>(c.run + 2)).String(8, "a");
        tail.bytes.insert(tail.bytes.end(), c.record.begin(), c.record.end());
        tail.String(9, "b").U8(0x0B);

        const Bytes written = NrbfCodec::Write(data);

        // The comparison below steps back from the end of `written` by the size of `tail`, which
        // would leave the buffer if the file were shorter.
        ASSERT_GT(written.size(), tail.bytes.size());
        EXPECT_TRUE(std::equal(tail.bytes.begin(), tail.bytes.end(),
                               written.end() - static_cast<std::ptrdiff_t>(tail.bytes.size())))
            << c.run;
        const auto read = NrbfCodec::Read(written, "file");
        ASSERT_TRUE(read.IsValid()) << c.run << ": " << read.Error();
        EXPECT_TRUE(read->data == data) << c.run;
    }
}

TEST(NrbfCodecTest, EveryTruncationIsRefused) {
    GameStateData data = Defaults();
    // Far fewer entries than the default. The loop below parses every prefix of the file, so its
    // cost grows with the square of the size. The entries still bring in new texts, references to
    // earlier ones, and null runs of 3 and 393.
    data.Levels.resize(400);
    data.Levels[3] = "l.01.abc.7";
    data.Levels[4] = "l.01.abc.7";
    data.Levels[5] = "x";
    data.Levels[399] = "0.0.0";
    const Bytes file = NrbfCodec::Write(data);

    // Stops one byte short of the whole file, which would be valid. Even a cut that loses only the
    // message end has to be refused.
    for (std::size_t length = 0; length < file.size(); ++length) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        const auto read = NrbfCodec::Read(cut, "cut");
        EXPECT_FALSE(read.IsValid()) << length;
        // `rfind` with position 0 can match only at the very start, so this asks whether the
        // message begins with the given file name and an offset.
        EXPECT_EQ(read.Error().rfind("cut: offset ", 0), 0u) << length << ": " << read.Error();
    }
    EXPECT_EQ(NrbfCodec::Read({}, "cut").Error(),
              "cut: offset 0: the file ends inside the serialization header (1 byte needed, 0 "
              "left)");
    // The header takes 17 bytes, one type byte and four integers. The library's type byte is at 17
    // and its id starts at 18, so a cut at 19 leaves one of its four bytes.
    EXPECT_EQ(NrbfCodec::Read(Bytes(file.begin(), file.begin() + 19), "cut").Error(),
              "cut: offset 18: the file ends inside the library id (4 bytes needed, 1 left)");
}

TEST(NrbfCodecTest, AcceptsAnyLibraryName) {
    const std::string other = "Tuvelo.Game, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null";
    const GameStateData data = Defaults();

    // The name passed to `Write` has to come back unchanged in the result: the reader reports the
    // library name and doesn't compare it with `kLibraryName`.
    const auto read = NrbfCodec::Read(NrbfCodec::Write(data, other), "file");

    ASSERT_TRUE(read.IsValid()) << read.Error();
    EXPECT_EQ(read->libraryName, other);
    EXPECT_TRUE(read->data == data);
}

TEST(NrbfCodecTest, ARepeatedTextSpendsAnIdUnlessItWasTheObjectMetLast) {
    // Written by mono's binary formatter (through tools/nrbf-check) for these very values: its
    // lookup of an object met before spends an id, except for the object it met last.
    GameStateData data = Defaults();
    // Had this lookup spent no id, the first level text below would be 7 instead of 8, and the
    // comparison of the tail would fail.
    data.LastOpenDate = "1.0";  // SaveSystemVersion's text, met five objects before
    data.Levels = {"a", "a", "b", std::nullopt, "b", "1.0"};
    Layout tail;
    tail.Reference(3).U8(1).I32(0);             // LastOpenDate: id 7 spent on the lookup
    tail.U8(0x11).I32(4).I32(6);                // the level array
    tail.String(8, "a").Reference(8);           // the text met last: no id spent
    tail.String(9, "b").U8(0x0A).Reference(9);  // a null between meets nothing
    tail.Reference(3).U8(0x0B);                 // id 10 spent

    const Bytes written = NrbfCodec::Write(data);

    ASSERT_GT(written.size(), tail.bytes.size());
    EXPECT_TRUE(std::equal(tail.bytes.begin(), tail.bytes.end(),
                           written.end() - static_cast<std::ptrdiff_t>(tail.bytes.size())));
    const auto read = NrbfCodec::Read(written, "file");
    ASSERT_TRUE(read.IsValid()) << read.Error();
    EXPECT_TRUE(read->data == data);
}

TEST(NrbfCodecTest, AcceptsWhatTheFormatterWritesForOtherObjectGraphs) {
    // Neither change keeps the numbering the writer would use: id 8 now comes before id 6 would,
    // and then 6 disappears. The reader has to accept ids out of order and with gaps, as long as
    // none is used twice.
    const Bytes file = NrbfCodec::Write(Defaults());
    // Equal texts that were separate objects, and a null text.
    Bytes variant = Replace(file, Layout().Reference(5).bytes, Layout().String(8, "0.0.0").bytes);
    variant = Replace(variant, Layout().String(6, "EN").bytes, {0x0A});

    const auto read = NrbfCodec::Read(variant, "file");

    ASSERT_TRUE(read.IsValid()) << read.Error();
    EXPECT_EQ(read->data.CurrentSkin, "0.0.0");
    EXPECT_EQ(read->data.Language, std::nullopt);
}

TEST(NrbfCodecTest, RefusesEverythingElseWithTheOffsetAndWhatWasExpected) {
    const Bytes file = NrbfCodec::Write(Defaults());
    const Bytes memberTypes = {0, 0, 0, 1, 6, 0, 0, 1, 1, 1, 0, 1, 0, 0};
    // The pattern runs on past the eight type bytes, so one helper can reach three things: index 3
    // is the type of `Level`, index 8 the low byte of the library id, and index 12 the value of
    // `GameIsMute`.
    const Bytes primitives = {1, 1, 1, 8, 8, 8, 1, 8, 2, 0, 0, 0, 0};  // + library id, a bool
    auto primitivesWith = [&](std::size_t at, std::uint8_t value) {
        Bytes changed = primitives;
        changed[at] = value;
        return changed;
    };
    auto typesWith = [&](std::size_t at, std::uint8_t value) {
        Bytes changed = memberTypes;
        changed[at] = value;
        return changed;
    };
    // The run that fills the whole default array. The cases put counts of 0, -5 and 2147483647 in
    // its place; a run has to cover at least one entry and no more than are left.
    const Bytes nulls = Layout().U8(0x0E).I32(10000).bytes;
    const Bytes arrayHeader = Layout().U8(0x11).I32(4).I32(10000).bytes;
    // The length cases replace this record. FF FF FF FF 07 carries 28 + 3 bits and gives
    // 2147483647, the largest length, so it fails only for lack of bytes. With 08 as the last
    // byte, bit 31 is set and the length itself is refused, as is a prefix that goes on into a
    // sixth byte.
    const Bytes version = Layout().String(3, "1.0").bytes;
    struct Case {
        const char* name;
        Bytes bytes;
        std::string error;
    };
    // The fixed offsets add up from the record sizes. The header takes 17 bytes and the library
    // record 1 + 4 + 1 + 70 = 76, so the class record starts at 93, its object id at 94 and its
    // name at 98. The name takes 1 + 13 bytes, which puts the member count at 112. A longer
    // library name or class name moves the offsets behind it.
    const Case cases[] = {
        {"wrong first record", Replace(file, {0x00, 0x01}, {0x0C, 0x01}),
         "offset 0: expected the serialization header (record type 0), found record type 12"},
        {"format version",
         Replace(file, Layout().I32(-1).I32(1).bytes, Layout().I32(-1).I32(2).bytes),
         "offset 9: format version 2.0, expected 1.0"},
        {"class name",
         Replace(file, Layout().Text("GameStateData").bytes, Layout().Text("GameStateDatb").bytes),
         "offset 98: the class name is \"GameStateDatb\", expected \"GameStateData\""},
        {"other class",
         Replace(file, Layout().Text("GameStateData").bytes, Layout().Text("PlayerData").bytes),
         "offset 98: the class name is \"PlayerData\", expected \"GameStateData\""},
        {"root id", Replace(file, {0x00, 0x01}, {0x00, 0x05}),
         "offset 94: the record has object id 1, but the header names root id 5"},
        {"member count",
         Replace(file, Layout().Text("GameStateData").I32(14).bytes,
                 Layout().Text("GameStateData").I32(13).bytes),
         "offset 112: the class has 13 members, expected 14"},
        {"huge member count",
         Replace(file, Layout().Text("GameStateData").I32(14).bytes,
                 Layout().Text("GameStateData").I32(0x7FFFFFFF).bytes),
         "offset 112: the class has 2147483647 members, expected 14"},
        {"member name", Replace(file, Layout().Text("Money").bytes, Layout().Text("Honey").bytes),
         "member name 7 is \"Honey\", expected \"Money\""},
        {"member type", Replace(file, memberTypes, typesWith(5, 1)),
         "the binary type of Level is 1, expected 0"},
        {"primitive type", Replace(file, primitives, primitivesWith(3, 9)),
         "the primitive type of Level is 9, expected 8"},
        {"class library", Replace(file, primitives, primitivesWith(8, 3)),
         "the class names library 3, but the file defines library 2"},
        {"boolean", Replace(file, primitives, primitivesWith(12, 2)),
         "GameIsMute is a boolean but holds 2"},
        {"huge text",
         Replace(file, version,
                 Layout().U8(6).I32(3).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).bytes),
         "the file ends inside SaveSystemVersion (2147483647 bytes needed, "},
        {"text length above 31 bits",
         Replace(file, version,
                 Layout().U8(6).I32(3).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x08).bytes),
         "the length of SaveSystemVersion is malformed"},
        {"text length of six bytes",
         Replace(file, version,
                 Layout().U8(6).I32(3).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x00).bytes),
         "the length of SaveSystemVersion is malformed"},
        {"broken UTF-8", Replace(file, version, Layout().String(3, "1\xC0\xAF").bytes),
         "SaveSystemVersion is not valid UTF-8"},
        {"unknown reference",
         Replace(file, Layout().Reference(5).bytes, Layout().Reference(99).bytes),
         "CurrentSkin refers to object 99, which is not a string written before it"},
        {"reference to the array",
         Replace(file, Layout().Reference(5).bytes, Layout().Reference(4).bytes),
         "CurrentSkin refers to object 4, which is not a string written before it"},
        {"id used twice",
         Replace(file, Layout().String(6, "EN").bytes, Layout().String(5, "EN").bytes),
         "object id 5 is used twice"},
        {"levels not a reference",
         Replace(file, Layout().Reference(4).bytes, Layout().String(4, "x").bytes),
         "expected a reference to the Levels array (record type 9), found record type 6"},
        {"array as BinaryArray",
         Replace(file, arrayHeader, Layout().U8(0x07).I32(4).I32(10000).bytes),
         "expected the level array (record type 17), found record type 7"},
        {"array id", Replace(file, arrayHeader, Layout().U8(0x11).I32(9).I32(10000).bytes),
         "the level array has object id 9, but Levels refers to 4"},
        {"huge array", Replace(file, arrayHeader, Layout().U8(0x11).I32(4).I32(0x7FFFFFFF).bytes),
         "the level array length 2147483647 is outside 0 to 100000"},
        {"negative array", Replace(file, arrayHeader, Layout().U8(0x11).I32(4).I32(-1).bytes),
         "the level array length -1 is outside 0 to 100000"},
        {"huge null run", Replace(file, nulls, Layout().U8(0x0E).I32(0x7FFFFFFF).bytes),
         "a run of 2147483647 nulls where 10000 level entries are left"},
        {"negative null run", Replace(file, nulls, Layout().U8(0x0E).I32(-5).bytes),
         "a run of -5 nulls where 10000 level entries are left"},
        {"null run of none", Replace(file, nulls, {0x0D, 0x00}),
         "a run of 0 nulls where 10000 level entries are left"},
        {"other record in the array", Replace(file, nulls, Layout().U8(0x08).U8(8).I32(1).bytes),
         "expected level entry 0 as a string (record type 6), a reference (9) or nulls (10, 13, "
         "14), found record type 8"},
        {"no message end",
         Replace(file, Layout().I32(10000).U8(0x0B).bytes, Layout().I32(10000).U8(0x0C).bytes),
         "expected the message end (record type 11), found record type 12"},
        {"bytes after the end",
         Replace(file, Layout().I32(10000).U8(0x0B).bytes,
                 Layout().I32(10000).U8(0x0B).U8(0).bytes),
         "1 byte after the end of the record"},
    };
    for (const auto& c : cases) {
        const auto read = NrbfCodec::Read(c.bytes, "game.data");
        EXPECT_FALSE(read.IsValid()) << c.name;
        EXPECT_EQ(read.Error().rfind("game.data: offset ", 0), 0u)
            << c.name << ": " << read.Error();
        // Searched for anywhere in the message, since many of the cases give only the wording and
        // leave the offset open.
        EXPECT_NE(read.Error().find(c.error), std::string::npos) << c.name << ": " << read.Error();
    }
}

TEST(NrbfCodecTest, RefusesReferencesThatExpandTheTextsBeyondTheBound) {
    GameStateData data = Defaults();
    // 10000 references to one 2 KiB text: 20 MB of texts from a 70 KB file.
    data.Levels.assign(GameStateData::kLevelCount, std::string(2048, 'x'));
    const Bytes file = NrbfCodec::Write(data);
    // Shows that a limit on the file size alone wouldn't catch this input: the bound has to count
    // the texts after references are followed.
    ASSERT_LT(file.size(), 100000u);

    const auto read = NrbfCodec::Read(file, "game.data");

    EXPECT_FALSE(read.IsValid());
    EXPECT_NE(read.Error().find("the texts add up to more than 16777216 bytes"), std::string::npos)
        << read.Error();
}

TEST(NrbfCodecTest, WritesBrokenUtf8WithReplacementCharacters) {
    GameStateData data = Defaults();
    // The byte FF can't occur in UTF-8. The reader refuses such text, so if the writer passed it
    // through, the file it wrote couldn't be loaded again.
    data.Language = "E\xFFN";

    const auto read = NrbfCodec::Read(NrbfCodec::Write(data), "file");

    ASSERT_TRUE(read.IsValid()) << read.Error();
    // EF BF BD is U+FFFD, the replacement character. The letters on both sides survive, so only
    // the bad byte is lost, but the text that comes back is not the one that was set.
    EXPECT_EQ(read->data.Language, "E\xEF\xBF\xBDN");
}

}  // namespace
}  // namespace tuvelo
