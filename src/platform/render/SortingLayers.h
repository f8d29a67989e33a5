#pragma once

#include <string>
#include <string_view>

namespace tuvelo {

/// The sorting layers of the project, drawn in this order: "Default", "Top", "Ultra Top".
/// Within a layer, lower sorting orders are drawn first.
class SortingLayers {
public:
    static constexpr int kDefault = 0;

    static int Count();
    /// The layer's number (its place in the drawing order), or -1 for an unknown name.
    static int NameToId(std::string_view name);
    /// The layer's name; empty for a number no layer has.
    static std::string_view IdToName(int id);
};

}  // namespace tuvelo
