#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/GameStateData.h"
#include "platform/Result.h"

namespace tuvelo {

/// What the reader made of a save file; a refusal names the file, the offset and what was
/// expected there.
struct NrbfRecord {
    GameStateData data;
    /// The library (assembly) name the file records for the class.
    std::string libraryName;
};

/// The save file's format: one GameStateData record in the .NET binary object serialization
/// format (MS-NRBF), byte for byte as the .NET binary formatter writes that class.
/// Integers are little-endian int32 unless marked; a "text" is a 7-bit encoded byte length
/// (low 7 bits first, high bit set while more follow, 1 to 5 bytes) followed by UTF-8.
///
///   SerializationHeader  00, root id 1, header id -1, major version 1, minor version 0
///   BinaryLibrary        0C, library id 2, library name text
///   ClassWithMembersAndTypes
///                        05, object id 1, "GameStateData", member count 14,
///                        14 member name texts in declaration order,
///                        14 binary type bytes (0 primitive, 1 string, 6 string array),
///                        one primitive type byte per primitive member (1 boolean, 8 int32),
///                        library id 2
///   member values        in member order: a boolean is 1 byte, an int32 4 bytes;
///                        a text is a BinaryObjectString (06, new object id, text), a
///                        MemberReference (09, id of an equal text written before) or an
///                        ObjectNull (0A); Levels is a MemberReference (09, array id)
///   ArraySingleString    11, array id, length, then per entry a BinaryObjectString or a
///                        MemberReference; runs of null entries as ObjectNull (0A, one),
///                        ObjectNullMultiple256 (0D, count byte: 2 to 255) or
///                        ObjectNullMultiple (0E, int32 count: 256 or more)
///   MessageEnd           0B
///
/// Object ids count up from 1 in the order the formatter meets the objects: the record, the
/// library, then each new text and the array as their members are written, then the array's
/// texts. The formatter writes a text object once and refers to it after; equal texts of this
/// record count as one object, as the game's literal texts do. A reference to an object other
/// than the one met just before still spends an id, as the formatter's lookup does, so the ids
/// after it skip one.
class NrbfCodec {
public:
    static constexpr std::string_view kLibraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view kClassName = "GameStateData";
    /// The game writes GameStateData::kLevelCount entries; far longer arrays are damage.
    static constexpr std::size_t kMaxLevelCount = 10 * GameStateData::kLevelCount;
    /// Bound on all decoded text, references included, so a few bytes cannot expand to gigabytes.
    static constexpr std::size_t kMaxTextBytes = 16u << 20;

    /// The file's bytes. Texts that are not valid UTF-8 are written with U+FFFD in place of the
    /// broken sequences, as the formatter's UTF-8 encoder does.
    static std::vector<std::uint8_t> Write(const GameStateData& data,
                                           std::string_view libraryName = kLibraryName);

    /// Decodes a save file strictly: every record, id, length and count is checked against the
    /// schema above and the bytes that remain; any other class or member list is refused. Any
    /// library name is accepted. `source` names the file in messages.
    static Result<NrbfRecord> Read(std::span<const std::uint8_t> bytes, std::string_view source);
};

}  // namespace tuvelo
