#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tuvelo {

/// Length of the well-formed UTF-8 sequence that starts at `text[at]` (1 to 4), or 0 when the
/// bytes there are no such sequence (overlong forms, surrogates and values above U+10FFFF
/// included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

/// `text` with every byte that starts no well-formed sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view text);

}  // namespace tuvelo
