#pragma once

#include <map>
#include <variant>

#include "platform/settings/SettingsStore.h"

namespace tuvelo {

/// The settings store of tests, and the fallback when no file can be written: same answers as the
/// file store, kept for the life of the object.
class MemorySettingsStore final : public SettingsStore {
public:
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}
    bool IsPersistent() const override { return false; }
    std::vector<std::string> Keys() const override;

private:
    std::map<std::string, std::variant<std::string, int>, std::less<>> _values;
};

}  // namespace tuvelo
