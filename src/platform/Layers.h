#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace tuvelo {

/// Names of the 32 object layers (project data) and masks made of them.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;

    /// Names a layer; "Default" (0), "Ignore Raycast" (2) and "UI" (5) are always there.
    static void Define(int layer, const std::string& name);
    /// The layer's number, or -1 for a name no layer has.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    /// A mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string> names);
    static void Reset();
};

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

}  // namespace tuvelo
