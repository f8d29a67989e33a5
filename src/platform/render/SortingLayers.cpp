/*
 * Translates between sorting layer names and their numbers by position in one fixed table.
 */
#include "platform/render/SortingLayers.h"

#include <array>

namespace tuvelo {
namespace {
// Order matters: the index is both id and drawing order, and "Default" must stay first to match
// `kDefault`.
constexpr std::array<std::string_view, 3> kLayers = {"Default", "Top", "Ultra Top"};
}  // namespace

int SortingLayers::Count() {
    return static_cast<int>(kLayers.size());
}

int SortingLayers::NameToId(std::string_view name) {
    for (std::size_t i = 0; i < kLayers.size(); ++i) {
        if (kLayers[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

std::string_view SortingLayers::IdToName(int id) {
    return id >= 0 && id < Count() ? kLayers[static_cast<std::size_t>(id)] : std::string_view{};
}

}  // namespace tuvelo
