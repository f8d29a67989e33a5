/*
 * Converts between a list of piece indices and its stored text. Parse salvages what it can from a
 * damaged text and then writes the result back through Write to see whether the text was in the
 * exact stored form.
 */
#include "progression/gallery/PieceList.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tuvelo::PieceList {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::string Write(const std::vector<int>& indices) {
    std::string text;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i > 0)
            text += '.';
        text += std::to_string(indices[i]);
    }
    return text;
}

// The value may be used only when this returns true: a positive 2147483648 is written to it before
// the range check refuses it.
bool ParseIndex(std::string_view part, long long& value) {
    part = Trim(part);
    bool negative = false;
    if (!part.empty() && (part.front() == '+' || part.front() == '-')) {
        negative = part.front() == '-';
        part.remove_prefix(1);
    }
    if (part.empty())
        return false;
    long long magnitude = 0;
    for (char c : part) {
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        // The limit is 2147483648, one above the largest 32-bit value, so that -2147483648 still
        // reads. Stopping here also keeps the next multiplication by ten far inside 64 bits.
        if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return false;  // beyond 32 bits, however many digits follow
    }
    value = negative ? -magnitude : magnitude;
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

Read Parse(std::string_view text, int pieceCount) {
    Read read;
    if (text.empty())
        return read;
    std::size_t start = 0;
    // Using <= lets a text ending in a full stop yield a last empty part: "3." gives "3" and "",
    // and the empty part marks the damage.
    while (start <= text.size()) {
        const std::size_t stop = std::min(text.find('.', start), text.size());
        const std::string_view part = text.substr(start, stop - start);
        long long value = 0;
        // The order matters, as value means something only after ParseIndex succeeds. For 4
        // pieces, "3.3.x.1" yields 3 and 1 and is marked damaged.
        const bool usable =
            static_cast<int>(read.indices.size()) < pieceCount && ParseIndex(part, value) &&
            value >= 0 && value < pieceCount &&
            std::find(read.indices.begin(), read.indices.end(), value) == read.indices.end();
        if (usable)
            read.indices.push_back(static_cast<int>(value));
        else
            read.damaged = true;
        start = stop + 1;
    }
    // A part that read but was not written that way (" 3", "+3", "03") is damage too.
    read.damaged = read.damaged || Write(read.indices) != text;
    return read;
}

}  // namespace tuvelo::PieceList
