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

/// Where a drawn thing stands in the frame's drawing order: by sorting layer, then by sorting
/// order, then the farther first. Meshes stand on the default layer at order 0, so sprites of
/// higher layers or orders draw over the whole box whatever their distance.
struct SortingKey {
    int layer = SortingLayers::kDefault;
    int order = 0;
    /// World units in front of the camera.
    float depth = 0;

    /// Drawn before (under) `other`.
    bool DrawsBefore(const SortingKey& other) const {
        if (layer != other.layer)
            return layer < other.layer;
        if (order != other.order)
            return order < other.order;
        return depth > other.depth;
    }
    bool SameSorting(const SortingKey& other) const {
        return layer == other.layer && order == other.order;
    }
};

}  // namespace tuvelo
