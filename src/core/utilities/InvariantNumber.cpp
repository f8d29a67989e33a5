/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale. Both
 * parsers trim white space, drop one leading plus and then require the whole remainder to be a
 * number.
 */
#include "core/utilities/InvariantNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace tuvelo::InvariantNumber {

namespace {

// The white space the integer and float readers of the phone runtime skip.
bool IsWhite(char c) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// from_chars takes "-" but not "+"; a lone "+" in front is allowed here too.
std::string_view SkipPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars rejects it instead of reading
    // -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

std::string FormatFloat(float value) {
    // The shortest form of any float fits well within 32 characters.
    std::array<char, 32> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) {
        return "0";
    }
    return std::string(buffer.data(), end);
}

std::optional<float> ParseFloat(std::string_view text) {
    text = SkipPlus(Trim(text));
    if (text.empty()) {
        return std::nullopt;
    }
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use, so the end check is what
    // turns down "1.5x" or "1,5".
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseInt32(std::string_view text) {
    text = SkipPlus(Trim(text));
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // Overflow arrives as an error code: 2147483648 gives none rather than a wrapped value.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace tuvelo::InvariantNumber
