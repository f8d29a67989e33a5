/*
 * Turns a value into text by testing its type at compile time; the first branch that matches wins,
 * so their order matters.
 */
#pragma once

#include <concepts>
#include <sstream>
#include <string>
#include <type_traits>

namespace tuvelo {

/// The text form of a list element, for log lines and `ElementsToString`.
template <typename T>
std::string ListText(const T& value) {
    // Tested before the arithmetic branch because bool is arithmetic too and would print as 1 or
    // 0.
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(value);
    } else if constexpr (requires {
                             { value.ToString() } -> std::convertible_to<std::string>;
                         }) {
        return value.ToString();
    } else if constexpr (std::is_pointer_v<T>) {
        // A const char* converts to std::string and is handled above; other pointers print what
        // they point at.
        if (value == nullptr) {
            return "null";
        }
        return ListText(*value);
    } else {
        return "item";
    }
}

}  // namespace tuvelo
