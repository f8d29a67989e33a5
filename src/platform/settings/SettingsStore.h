#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tuvelo {

/// Named values that persist: text and 32-bit integers by key. Keys are used exactly as given (no
/// prefix is added). A key holds one value of one type; setting either type replaces it, and
/// reading it as the other type answers the default, as the phone engine's store does (an integer
/// stored as text is not parsed). Every write is committed before it returns.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = "") const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    /// Asks for everything written to be on disk now.
    virtual void Save() = 0;
    /// False for a store that lives only as long as the process.
    virtual bool IsPersistent() const = 0;
    /// Every key held, in order; a store that cannot list them answers none.
    virtual std::vector<std::string> Keys() const { return {}; }
};

}  // namespace tuvelo
