#pragma once

#include <optional>
#include <string_view>

namespace tuvelo {

/// Keyboard keys by their place on the keyboard, not by the character they type.
// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Enter, Escape, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// The key's name as content files write it ("S", "Alpha1", "Space").
std::string_view KeyName(Key key);
/// The key of a name written in content, ignoring case; none for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace tuvelo
