/*
 * Keeps all settings in one ordered map of text-or-integer values, so a key has one value, of the
 * type last set. The getters test that type before reading and answer the caller's default when it
 * differs or the key is missing.
 */
#include "platform/settings/MemorySettingsStore.h"

namespace tuvelo {

std::string MemorySettingsStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<std::string>(it->second)) {
        return std::string(defaultValue);
    }
    return std::get<std::string>(it->second);
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), std::string(value));
}

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    // After SetString("level", "5"), GetInt("level", 1) answers 1; without the type test std::get
    // would throw.
    if (it == _values.end() || !std::holds_alternative<int>(it->second)) {
        return defaultValue;
    }
    return std::get<int>(it->second);
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
    _values.insert_or_assign(std::string(key), value);
}

bool MemorySettingsStore::HasKey(std::string_view key) const {
    return _values.contains(key);
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    // Found by view first, so no key string is built; deleting an absent key does nothing.
    if (auto it = _values.find(key); it != _values.end()) {
        _values.erase(it);
    }
}

void MemorySettingsStore::DeleteAll() {
    _values.clear();
}

std::vector<std::string> MemorySettingsStore::Keys() const {
    std::vector<std::string> keys;
    // The map's order makes the list sorted by key.
    for (const auto& [key, value] : _values)
        keys.push_back(key);
    return keys;
}

}  // namespace tuvelo
