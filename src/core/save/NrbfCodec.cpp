/*
 * Turns a GameStateData into the bytes of its save file and back, refusing input that departs from
 * the expected layout. Encoder and Decoder both walk kGameStateMembers and choose the form of a
 * value from its member pointer type, so the two directions stay in step. Encoder makes one pass
 * over a ByteWriter, handing out object ids as it meets texts and the array. Decoder makes one
 * pass over a Cursor, checking later records against the ids and texts gathered from earlier ones.
 * Failures travel as false return values, while the message waits in Cursor until Read turns it
 * into a Failure.
 */
#include "core/save/NrbfCodec.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "core/save/Utf8.h"

namespace tuvelo {
namespace {

// Record types of the format that this record uses.
constexpr std::uint8_t kSerializationHeader = 0x00;
constexpr std::uint8_t kClassWithMembersAndTypes = 0x05;
constexpr std::uint8_t kBinaryObjectString = 0x06;
constexpr std::uint8_t kMemberReference = 0x09;
constexpr std::uint8_t kObjectNull = 0x0A;
constexpr std::uint8_t kMessageEnd = 0x0B;
constexpr std::uint8_t kBinaryLibrary = 0x0C;
constexpr std::uint8_t kObjectNullMultiple256 = 0x0D;
constexpr std::uint8_t kObjectNullMultiple = 0x0E;
constexpr std::uint8_t kArraySingleString = 0x11;

// Binary and primitive type codes of the member table.
constexpr std::uint8_t kBinaryTypePrimitive = 0;
constexpr std::uint8_t kBinaryTypeString = 1;
constexpr std::uint8_t kBinaryTypeStringArray = 6;
constexpr std::uint8_t kPrimitiveBoolean = 1;
constexpr std::uint8_t kPrimitiveInt32 = 8;

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kFirstFreeId = 3;

// The order mirrors the alternatives of GameStateField, because KindOf casts the variant index
// straight to this enum: index 0 is the bool pointer, 3 the text array. Reordering one without the
// other would write wrong type bytes.
enum class Kind { Boolean, Int32, Text, TextArray };

Kind KindOf(const GameStateMember& member) {
    return static_cast<Kind>(member.field.index());
}

std::uint8_t BinaryTypeOf(Kind kind) {
    switch (kind) {
        case Kind::Boolean:
        case Kind::Int32:
            return kBinaryTypePrimitive;
        case Kind::Text:
            return kBinaryTypeString;
        case Kind::TextArray:
            return kBinaryTypeStringArray;
    }
    return 0xFF;
}

std::uint8_t PrimitiveTypeOf(Kind kind) {
    return kind == Kind::Boolean ? kPrimitiveBoolean : kPrimitiveInt32;
}

std::string Bytes(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

/// A text from the file as it may stand in a one-line message: quoted, short, no control bytes.
std::string Quote(std::string_view text) {
    constexpr std::size_t kShown = 48;
    std::string quoted = "\"";
    std::size_t at = 0;
    while (at < text.size() && at < kShown) {
        // At least one byte, so the loop moves on even where the sequence length comes back as
        // zero. The limit is tested before a sequence is taken, so a multi-byte character starting
        // at byte 47 is copied whole instead of being cut.
        const std::size_t length = std::max<std::size_t>(Utf8SequenceLength(text, at), 1);
        const auto byte = static_cast<std::uint8_t>(text[at]);
        if (byte < 0x20 || byte == 0x7F || byte == '"' || byte == '\\') {
            quoted += '?';
        } else {
            quoted.append(text.substr(at, length));
        }
        at += length;
    }
    if (at < text.size())
        quoted += "...";
    return quoted + "\"";
}

class ByteWriter {
public:
    void Byte(std::uint8_t value) { _bytes.push_back(value); }
    void Int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        // Lowest byte first whatever the host's byte order: 10000 (0x2710) goes out as the hex
        // bytes 10 27 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            Byte(static_cast<std::uint8_t>(bits >> shift));
    }
    /// A length-prefixed text; the caller passes valid UTF-8.
    void Text(std::string_view utf8) {
        auto length = static_cast<std::uint32_t>(utf8.size());
        // A length of 300 (0x12C) has the low seven bits 0x2C, sent as AC, then 300 >> 7 = 2, sent
        // as 02. Lengths below 128 skip the loop, and an empty text is a single 00.
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        _bytes.insert(_bytes.end(), utf8.begin(), utf8.end());
    }
    std::vector<std::uint8_t> Take() { return std::move(_bytes); }

private:
    std::vector<std::uint8_t> _bytes;
};

/// Writes the record front to back, giving ids as the formatter does and writing each distinct
/// text once.
class Encoder {
public:
    // Meant for one call per instance: the id counter and the text table start from their member
    // defaults, so a second call would carry on with the old ids. The values come before the array
    // because Values hands out the array's id, and new texts inside the array are numbered after
    // those of the members.
    std::vector<std::uint8_t> Run(const GameStateData& data, std::string_view libraryName) {
        Header(libraryName);
        ClassRecord();
        const std::int32_t arrayId = Values(data);
        LevelArray(data.Levels, arrayId);
        _out.Byte(kMessageEnd);
        return _out.Take();
    }

private:
    void Header(std::string_view libraryName) {
        _out.Byte(kSerializationHeader);
        _out.Int32(kRootId);
        _out.Int32(-1);  // no header object
        _out.Int32(1);   // format version 1.0
        _out.Int32(0);
        _out.Byte(kBinaryLibrary);
        _out.Int32(kLibraryId);
        _out.Text(RepairUtf8(libraryName));
    }

    void ClassRecord() {
        _out.Byte(kClassWithMembersAndTypes);
        _out.Int32(kRootId);
        _out.Text(NrbfCodec::kClassName);
        _out.Int32(static_cast<std::int32_t>(kGameStateMembers.size()));
        for (const auto& member : kGameStateMembers)
            _out.Text(member.name);
        // The format lists the names together, then the binary types, then the primitive types,
        // hence separate passes. Texts and the array have no byte in the last group, so the 14
        // members give 14 binary type bytes but 8 primitive ones.
        for (const auto& member : kGameStateMembers)
            _out.Byte(BinaryTypeOf(KindOf(member)));
        for (const auto& member : kGameStateMembers) {
            const Kind kind = KindOf(member);
            if (kind == Kind::Boolean || kind == Kind::Int32)
                _out.Byte(PrimitiveTypeOf(kind));
        }
        _out.Int32(kLibraryId);
    }

    /// The member values; answers the id given to the level array.
    std::int32_t Values(const GameStateData& data) {
        std::int32_t arrayId = 0;
        for (const auto& member : kGameStateMembers) {
            // std::visit hands the lambda a member pointer of the concrete type, and the value's
            // type picks the branch at compile time. The last branch takes whatever is left, which
            // is now the level array alone, so a new alternative in GameStateField needs its own
            // branch here and in the decoder.
            std::visit(
                [&](auto field) {
                    const auto& value = data.*field;
                    using Value = std::remove_cvref_t<decltype(value)>;
                    if constexpr (std::is_same_v<Value, bool>) {
                        _out.Byte(value ? 1 : 0);
                    } else if constexpr (std::is_same_v<Value, std::int32_t>) {
                        _out.Int32(value);
                    } else if constexpr (std::is_same_v<Value, GameStateData::Text>) {
                        TextValue(value);
                    } else {
                        // The array takes its id at the reference, not when its entries are
                        // written, so member texts following Levels number on from it. In a new
                        // game "1.0" gets 3, the array 4, the shared "0.0.0" 5, "EN" 6 and the
                        // date 7.
                        arrayId = _nextId++;  // the array itself follows the record
                        _previousId = arrayId;
                        _out.Byte(kMemberReference);
                        _out.Int32(arrayId);
                    }
                },
                member.field);
        }
        return arrayId;
    }

    void LevelArray(const std::vector<GameStateData::Text>& levels, std::int32_t arrayId) {
        _out.Byte(kArraySingleString);
        _out.Int32(arrayId);
        _out.Int32(static_cast<std::int32_t>(levels.size()));
        std::size_t nulls = 0;
        // Nulls are counted and held back until a text or the end of the array closes the run.
        // Entries null, null, "a" give one run of two followed by the text; the run has to go out
        // first or the reader would place "a" too early.
        for (const auto& level : levels) {
            if (!level) {
                ++nulls;
                continue;
            }
            NullRun(nulls);
            nulls = 0;
            TextValue(level);
        }
        // Flushes a trailing run. For a new game this is the whole array: one record of five bytes
        // covering 10000 entries.
        NullRun(nulls);
    }

    void TextValue(const GameStateData::Text& text) {
        if (!text) {
            // A null spends no id and leaves _previousId alone, so equal texts on either side of
            // it still count as met in a row.
            _out.Byte(kObjectNull);
            return;
        }
        // Repair comes before the lookup, so two broken texts that repair to the same bytes share
        // one object and one id.
        std::string utf8 = RepairUtf8(*text);
        if (const auto seen = _ids.find(utf8); seen != _ids.end()) {
            // The formatter spends an id on looking up any object but the one it met last.
            if (seen->second != _previousId)
                ++_nextId;
            // Moving on to the object referred to means a text repeated in a row spends at most
            // one id. If CurrentSkin held "1.0" (id 3) right after a new OwnedSkin (id 5), id 6
            // would be spent and a new Language text would get 7.
            _previousId = seen->second;
            _out.Byte(kMemberReference);
            _out.Int32(seen->second);
            return;
        }
        const std::int32_t id = _nextId++;
        _previousId = id;
        _out.Byte(kBinaryObjectString);
        _out.Int32(id);
        _out.Text(utf8);
        _ids.emplace(std::move(utf8), id);
    }

    // Picks the shortest record for the count and writes nothing for zero, so callers need not
    // test for an empty run. 255 nulls take two bytes, 256 take five.
    void NullRun(std::size_t count) {
        if (count == 1) {
            _out.Byte(kObjectNull);
        } else if (count > 1 && count < 256) {
            _out.Byte(kObjectNullMultiple256);
            _out.Byte(static_cast<std::uint8_t>(count));
        } else if (count >= 256) {
            _out.Byte(kObjectNullMultiple);
            _out.Int32(static_cast<std::int32_t>(count));
        }
    }

    ByteWriter _out;
    std::int32_t _nextId = kFirstFreeId;
    /// The object met last (a null is none); referring to it again costs no id.
    std::int32_t _previousId = kLibraryId;
    std::unordered_map<std::string, std::int32_t> _ids;
};

/// Reads the file front to back. Every read checks the bytes left first; the first failure
/// is kept as the message.
class Cursor {
public:
    Cursor(std::span<const std::uint8_t> bytes, std::string_view source)
        : _bytes(bytes), _source(source) {}

    std::size_t Offset() const { return _offset; }
    // Cannot wrap below zero, as the offset advances only over bytes that Need has confirmed.
    std::size_t Left() const { return _bytes.size() - _offset; }
    const std::string& Error() const { return _error; }

    // Answers false so that a check can report and leave in one statement. The offset is passed in
    // because the faulty item often starts before the current position.
    bool Fail(std::size_t at, std::string_view text) {
        if (_error.empty()) {
            _error =
                std::string(_source) + ": offset " + std::to_string(at) + ": " + std::string(text);
        }
        return false;
    }

    bool Need(std::size_t count, std::string_view what) {
        if (Left() >= count)
            return true;
        return Fail(_offset, "the file ends inside " + std::string(what) + " (" + Bytes(count) +
                                 " needed, " + std::to_string(Left()) + " left)");
    }

    bool Byte(std::uint8_t& out, std::string_view what) {
        if (!Need(1, what))
            return false;
        out = _bytes[_offset++];
        return true;
    }

    bool Int32(std::int32_t& out, std::string_view what) {
        if (!Need(4, what))
            return false;
        std::uint32_t bits = 0;
        // Assembled byte by byte, so neither host byte order nor alignment matters; FF FF FF FF
        // becomes -1 through the cast below.
        for (int i = 0; i < 4; ++i)
            bits |= std::uint32_t{_bytes[_offset++]} << (8 * i);
        out = static_cast<std::int32_t>(bits);
        return true;
    }

    bool Record(std::uint8_t expected, std::string_view what) {
        const std::size_t at = _offset;
        std::uint8_t found = 0;
        if (!Byte(found, what))
            return false;
        if (found == expected)
            return true;
        return Fail(at, "expected " + std::string(what) + " (record type " +
                            std::to_string(expected) + "), found record type " +
                            std::to_string(found));
    }

    bool Text(std::string& out, std::string_view what) {
        const std::size_t at = _offset;
        std::uint32_t length = 0;
        // The loop needs no bound here because the test at the fifth byte ends it: a byte above 7
        // is refused, and one of 7 or less has no continue bit. That byte can add bits 28 to 30 at
        // most, which keeps the length within 2147483647. AC 02 reads as 0x2C + (2 << 7) = 300.
        for (int i = 0;; ++i) {
            std::uint8_t part = 0;
            if (!Byte(part, "the length of " + std::string(what)))
                return false;
            if (i == 4 && part > 0x07) {
                return Fail(at, "the length of " + std::string(what) +
                                    " is malformed (above 2147483647 or more than 5 bytes)");
            }
            length |= std::uint32_t{part & 0x7Fu} << (7 * i);
            if ((part & 0x80) == 0)
                break;
        }
        // Checked before anything is allocated for it.
        if (!Need(length, what))
            return false;
        out.assign(reinterpret_cast<const char*>(_bytes.data() + _offset), length);
        // The output has already been overwritten when this check fails, so callers must not use
        // it after a false.
        if (!IsValidUtf8(out))
            return Fail(at, std::string(what) + " is not valid UTF-8");
        _offset += length;
        return true;
    }

private:
    std::span<const std::uint8_t> _bytes;
    std::string_view _source;
    std::size_t _offset = 0;
    std::string _error;
};

class Decoder {
public:
    Decoder(std::span<const std::uint8_t> bytes, std::string_view source) : _in(bytes, source) {}

    const std::string& Error() const { return _in.Error(); }

    // The chain stops at the first false, and its order matters beyond the file layout: Header
    // sets _rootId for ClassRecord, Library sets _libraryId for MemberTypes, and Values sets
    // _arrayId for LevelArray. After a failure the record may be partly filled.
    bool Run(GameStateData& data, std::string& libraryName) {
        return Header() && Library(libraryName) && ClassRecord() && Values(data) &&
               LevelArray(data.Levels) && End();
    }

private:
    bool Header() {
        if (!_in.Record(kSerializationHeader, "the serialization header"))
            return false;
        std::int32_t headerId = 0;
        std::int32_t major = 0;
        std::int32_t minor = 0;
        if (!_in.Int32(_rootId, "the root id") || !_in.Int32(headerId, "the header id")) {
            return false;
        }
        const std::size_t versionAt = _in.Offset();
        if (!_in.Int32(major, "the major version") || !_in.Int32(minor, "the minor version")) {
            return false;
        }
        if (major != 1 || minor != 0) {
            return _in.Fail(versionAt, "format version " + std::to_string(major) + "." +
                                           std::to_string(minor) + ", expected 1.0");
        }
        return true;
    }

    bool Library(std::string& libraryName) {
        return _in.Record(kBinaryLibrary, "the binary library record") &&
               _in.Int32(_libraryId, "the library id") && _in.Text(libraryName, "the library name");
    }

    bool ClassRecord() {
        if (!_in.Record(kClassWithMembersAndTypes, "the class record with members and types")) {
            return false;
        }
        const std::size_t idAt = _in.Offset();
        std::int32_t id = 0;
        if (!_in.Int32(id, "the object id of the record"))
            return false;
        // The root id need not be 1; what counts is that header and record agree. NewId then
        // rejects zero or below and reserves the id, so no text can take it later.
        if (id != _rootId) {
            return _in.Fail(idAt, "the record has object id " + std::to_string(id) +
                                      ", but the header names root id " + std::to_string(_rootId));
        }
        if (!NewId(idAt, id))
            return false;
        if (!ExpectText(NrbfCodec::kClassName, "the class name"))
            return false;
        const std::size_t countAt = _in.Offset();
        std::int32_t count = 0;
        if (!_in.Int32(count, "the member count"))
            return false;
        // The loop below walks the table, not this count, so a differing count has to stop here or
        // the reads after it would fall out of step.
        if (count != static_cast<std::int32_t>(kGameStateMembers.size())) {
            return _in.Fail(countAt, "the class has " + std::to_string(count) +
                                         " members, expected " +
                                         std::to_string(kGameStateMembers.size()));
        }
        // Position counts as well as spelling: the same names in another order are refused, as
        // Values relies on the table's order.
        for (std::size_t i = 0; i < kGameStateMembers.size(); ++i) {
            if (!ExpectText(kGameStateMembers[i].name, "member name " + std::to_string(i + 1))) {
                return false;
            }
        }
        return MemberTypes();
    }

    bool MemberTypes() {
        for (const auto& member : kGameStateMembers) {
            if (!ExpectByte(BinaryTypeOf(KindOf(member)),
                            "the binary type of " + std::string(member.name))) {
                return false;
            }
        }
        for (const auto& member : kGameStateMembers) {
            const Kind kind = KindOf(member);
            if ((kind == Kind::Boolean || kind == Kind::Int32) &&
                !ExpectByte(PrimitiveTypeOf(kind),
                            "the primitive type of " + std::string(member.name))) {
                return false;
            }
        }
        const std::size_t at = _in.Offset();
        std::int32_t library = 0;
        if (!_in.Int32(library, "the library id of the class"))
            return false;
        if (library != _libraryId) {
            return _in.Fail(at, "the class names library " + std::to_string(library) +
                                    ", but the file defines library " + std::to_string(_libraryId));
        }
        return true;
    }

    bool Values(GameStateData& data) {
        for (const auto& member : kGameStateMembers) {
            const std::string name(member.name);
            // The branches all return bool, as std::visit needs one result type. Values land
            // directly in the record, except that Levels yields just its array id here; its
            // entries arrive in LevelArray.
            const bool ok = std::visit(
                [&](auto field) {
                    auto& value = data.*field;
                    using Value = std::remove_reference_t<decltype(value)>;
                    if constexpr (std::is_same_v<Value, bool>) {
                        return BooleanValue(value, name);
                    } else if constexpr (std::is_same_v<Value, std::int32_t>) {
                        return _in.Int32(value, name);
                    } else if constexpr (std::is_same_v<Value, GameStateData::Text>) {
                        return TextValue(value, name);
                    } else {
                        return ArrayReference(name);
                    }
                },
                member.field);
            if (!ok)
                return false;
        }
        return true;
    }

    bool BooleanValue(bool& out, const std::string& name) {
        const std::size_t at = _in.Offset();
        std::uint8_t byte = 0;
        if (!_in.Byte(byte, name))
            return false;
        // Other bytes are refused rather than taken as true, so a value that Write would not
        // produce does not slip through.
        if (byte > 1) {
            return _in.Fail(at, name + " is a boolean but holds " + std::to_string(byte));
        }
        out = byte == 1;
        return true;
    }

    bool ArrayReference(const std::string& name) {
        const std::size_t at = _in.Offset();
        if (!_in.Record(kMemberReference, "a reference to the " + name + " array"))
            return false;
        if (!_in.Int32(_arrayId, "the " + name + " array id"))
            return false;
        // The array is still to come, so its id must be unused at this point. It is not added to
        // _ids here; LevelArray does that, and a member text that takes the same id in between
        // makes that call fail.
        if (_arrayId <= 0 || _ids.contains(_arrayId)) {
            return _in.Fail(at, name + " refers to object " + std::to_string(_arrayId) +
                                    ", which cannot be the array");
        }
        return true;
    }

    // The offset of the type byte travels on to the helpers, so their own messages point at the
    // start of the record rather than at its contents. A null clears the output, which keeps it
    // distinct from an empty text.
    bool TextValue(GameStateData::Text& out, const std::string& what) {
        const std::size_t at = _in.Offset();
        std::uint8_t record = 0;
        if (!_in.Byte(record, what))
            return false;
        switch (record) {
            case kBinaryObjectString:
                return NewText(at, out, what);
            case kMemberReference:
                return TextReference(at, out, what);
            case kObjectNull:
                out.reset();
                return true;
            default:
                return _in.Fail(at, "expected " + what +
                                        " as a string (record type 6), a reference (9) or "
                                        "null (10), found record type " +
                                        std::to_string(record));
        }
    }

    bool NewText(std::size_t at, GameStateData::Text& out, const std::string& what) {
        std::int32_t id = 0;
        std::string value;
        // The id is claimed before the text is read, so a duplicate is reported ahead of any fault
        // in the text itself. The size is counted last, once the text has been read in full.
        if (!_in.Int32(id, "the object id of " + what) || !NewId(at, id) ||
            !_in.Text(value, what) || !Account(at, value.size())) {
            return false;
        }
        out = value;
        _texts.emplace(id, std::move(value));
        return true;
    }

    bool TextReference(std::size_t at, GameStateData::Text& out, const std::string& what) {
        std::int32_t id = 0;
        if (!_in.Int32(id, "the reference of " + what))
            return false;
        // Looks among texts already read, so references to later objects, to the record or to the
        // array are refused and no cycle can arise.
        const auto text = _texts.find(id);
        if (text == _texts.end()) {
            return _in.Fail(at, what + " refers to object " + std::to_string(id) +
                                    ", which is not a string written before it");
        }
        // The bytes are counted again because the copy below takes memory again. A 1 MiB text with
        // 15 references to it, and no other texts, reaches the limit of 16777216 and passes; one
        // more reference is refused.
        if (!Account(at, text->second.size()))
            return false;
        out = text->second;
        return true;
    }

    bool LevelArray(std::vector<GameStateData::Text>& levels) {
        const std::size_t at = _in.Offset();
        std::int32_t id = 0;
        if (!_in.Record(kArraySingleString, "the level array") ||
            !_in.Int32(id, "the level array id")) {
            return false;
        }
        if (id != _arrayId) {
            return _in.Fail(at, "the level array has object id " + std::to_string(id) +
                                    ", but Levels refers to " + std::to_string(_arrayId));
        }
        if (!NewId(at, id))
            return false;
        const std::size_t lengthAt = _in.Offset();
        std::int32_t length = 0;
        if (!_in.Int32(length, "the level array length"))
            return false;
        // The sign is tested before the cast, as -1 would become a huge count. 0 is accepted and
        // gives an empty array; the upper end is 100000.
        if (length < 0 || static_cast<std::size_t>(length) > NrbfCodec::kMaxLevelCount) {
            return _in.Fail(lengthAt, "the level array length " + std::to_string(length) +
                                          " is outside 0 to " +
                                          std::to_string(NrbfCodec::kMaxLevelCount));
        }
        const auto count = static_cast<std::size_t>(length);
        // Grown only by entries actually read: a claimed length alone allocates nothing.
        levels.clear();
        // One record can add many entries, so the size drives the loop, not a count of records. A
        // successful LevelEntry adds at least one entry and NullRun refuses to pass the count, so
        // the loop ends with exactly the claimed length.
        while (levels.size() < count) {
            if (!LevelEntry(levels, count))
                return false;
        }
        return true;
    }

    bool LevelEntry(std::vector<GameStateData::Text>& levels, std::size_t count) {
        const std::size_t at = _in.Offset();
        const std::string what = "level entry " + std::to_string(levels.size());
        std::uint8_t record = 0;
        if (!_in.Byte(record, what))
            return false;
        GameStateData::Text text;
        switch (record) {
            case kBinaryObjectString:
                if (!NewText(at, text, what))
                    return false;
                levels.push_back(std::move(text));
                return true;
            case kMemberReference:
                if (!TextReference(at, text, what))
                    return false;
                levels.push_back(std::move(text));
                return true;
            case kObjectNull:
                return NullRun(at, 1, levels, count);
            case kObjectNullMultiple256: {
                std::uint8_t run = 0;
                return _in.Byte(run, "the null count at " + what) &&
                       NullRun(at, run, levels, count);
            }
            case kObjectNullMultiple: {
                std::int32_t run = 0;
                return _in.Int32(run, "the null count at " + what) &&
                       NullRun(at, run, levels, count);
            }
            default:
                return _in.Fail(at, "expected " + what +
                                        " as a string (record type 6), a reference (9) or "
                                        "nulls (10, 13, 14), found record type " +
                                        std::to_string(record));
        }
    }

    // The run is 64 bits wide so that a byte count and a negative int32 both arrive unchanged, and
    // testing for less than 1 first keeps a negative out of the unsigned comparison. With 10000
    // entries claimed and one read, 9999 nulls fit and 10000 are refused; a run of 0 is refused
    // too.
    bool NullRun(std::size_t at, std::int64_t run, std::vector<GameStateData::Text>& levels,
                 std::size_t count) {
        const std::size_t left = count - levels.size();
        if (run < 1 || static_cast<std::uint64_t>(run) > left) {
            return _in.Fail(at, "a run of " + std::to_string(run) + " nulls where " +
                                    std::to_string(left) + " level entries are left");
        }
        // The added entries hold no value, which makes them nulls and not empty texts.
        levels.resize(levels.size() + static_cast<std::size_t>(run));
        return true;
    }

    bool End() {
        if (!_in.Record(kMessageEnd, "the message end"))
            return false;
        if (_in.Left() > 0) {
            return _in.Fail(_in.Offset(), Bytes(_in.Left()) + " after the end of the record");
        }
        return true;
    }

    // The text is decoded in full before the comparison, so a bad length or broken UTF-8 is
    // reported as such and not as a wrong name.
    bool ExpectText(std::string_view expected, const std::string& what) {
        const std::size_t at = _in.Offset();
        std::string found;
        if (!_in.Text(found, what))
            return false;
        if (found == expected)
            return true;
        return _in.Fail(at, what + " is " + Quote(found) + ", expected " + Quote(expected));
    }

    bool ExpectByte(std::uint8_t expected, const std::string& what) {
        const std::size_t at = _in.Offset();
        std::uint8_t found = 0;
        if (!_in.Byte(found, what))
            return false;
        if (found == expected)
            return true;
        return _in.Fail(
            at, what + " is " + std::to_string(found) + ", expected " + std::to_string(expected));
    }

    // Shared by the record, the texts and the array, so a repeated id is found whichever kind had
    // it first. insert answers false for an id already present, which makes the test and the
    // reservation one step.
    bool NewId(std::size_t at, std::int32_t id) {
        if (id <= 0)
            return _in.Fail(at, "object id " + std::to_string(id) + " is not positive");
        if (!_ids.insert(id).second) {
            return _in.Fail(at, "object id " + std::to_string(id) + " is used twice");
        }
        return true;
    }

    // The total runs across member texts and level entries; the library, class and member names do
    // not pass through here. A sum of exactly kMaxTextBytes is accepted.
    bool Account(std::size_t at, std::size_t textBytes) {
        _textBytes += textBytes;
        if (_textBytes <= NrbfCodec::kMaxTextBytes)
            return true;
        return _in.Fail(at, "the texts add up to more than " +
                                std::to_string(NrbfCodec::kMaxTextBytes) + " bytes");
    }

    Cursor _in;
    std::int32_t _rootId = 0;
    std::int32_t _libraryId = 0;
    std::int32_t _arrayId = 0;
    std::unordered_set<std::int32_t> _ids;
    // Kept for the whole run, since a level entry may refer to a text first written by a member.
    std::unordered_map<std::int32_t, std::string> _texts;
    std::size_t _textBytes = 0;
};

}  // namespace

std::vector<std::uint8_t> NrbfCodec::Write(const GameStateData& data,
                                           std::string_view libraryName) {
    // A fresh encoder per call starts the ids at 3 again, with no texts remembered from an earlier
    // record.
    return Encoder().Run(data, libraryName);
}

Result<NrbfRecord> NrbfCodec::Read(std::span<const std::uint8_t> bytes, std::string_view source) {
    // Starting blank is enough because a successful run assigns all the members; after a failed
    // one the half-filled record is dropped.
    NrbfRecord record{GameStateData{GameStateData::Blank{}}, {}};
    Decoder decoder(bytes, source);
    if (!decoder.Run(record.data, record.libraryName))
        return Failure{decoder.Error()};
    return record;
}

}  // namespace tuvelo
