/*
 * Keeps one table of layer names, indexed by layer number, and turns names into numbers and bit
 * masks. The table is built on first use, and Reset puts it back to the three built-in names.
 */
#include "platform/Layers.h"

#include <array>

#include "platform/Statics.h"

namespace tuvelo {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[2] = "Ignore Raycast";
        n[5] = "UI";
        return n;
    }();
    return names;
}
StaticReset gReset{[] { Layers::Reset(); }};
}  // namespace

void Layers::Define(int layer, const std::string& name) {
    if (layer >= 0 && layer < kCount)
        Names()[static_cast<std::size_t>(layer)] = name;
}

int Layers::NameToLayer(const std::string& name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty())
        return -1;
    for (int i = 0; i < kCount; ++i) {
        if (Names()[static_cast<std::size_t>(i)] == name)
            return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < kCount ? Names()[static_cast<std::size_t>(layer)] : "";
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string> names) {
    std::uint32_t mask = 0;
    for (const auto& n : names) {
        const int layer = NameToLayer(n);
        // Layers 0 and 5 together give 1 + 32 = 33.
        if (layer >= 0)
            mask |= 1u << layer;
    }
    return mask;
}

void Layers::Reset() {
    auto& n = Names();
    n.fill("");
    n[0] = "Default";
    n[2] = "Ignore Raycast";
    n[5] = "UI";
}

}  // namespace tuvelo
