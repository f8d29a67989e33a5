/*
 * Turns keys into the names content uses and back, through one table read in both directions. A
 * name's index in the table is the number of its enumerator, so the table and `Key` must change
 * together and keep the same order.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace tuvelo {
namespace {
// clang-format off
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
    "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Enter", "Escape", "Backspace", "Tab", "Delete",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on
// A name missing above would leave the last entries empty.
static_assert(kNames.back() == "F12");

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char above 127
        // may become; hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}
}  // namespace

std::string_view KeyName(Key key) {
    const int index = static_cast<int>(key);
    // `Key::Count` and numbers outside the enum also give "None".
    return index >= 0 && index < kKeyCount ? kNames[static_cast<std::size_t>(index)] : "None";
}

std::optional<Key> KeyFromName(std::string_view name) {
    // Starts at 1, so the text "None" counts as unknown; "alpha1" matches index 28 and gives
    // `Key::Alpha1`.
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        if (SameIgnoringCase(kNames[i], name))
            return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace tuvelo
