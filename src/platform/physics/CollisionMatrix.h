#pragma once

#include <array>
#include <cstdint>

#include "platform/Layers.h"

namespace tuvelo {

/// Which pairs of layers collide. Symmetric; every pair collides until told otherwise.
class CollisionMatrix {
public:
    CollisionMatrix() { _rows.fill(kAllLayers); }

    /// Whether objects on layers `a` and `b` (0..31) touch; out-of-range layers never do.
    bool Collides(int a, int b) const {
        return Valid(a) && Valid(b) && (_rows[Index(a)] & Bit(b)) != 0;
    }
    void SetCollides(int a, int b, bool collides) {
        if (!Valid(a) || !Valid(b))
            return;
        if (collides) {
            _rows[Index(a)] |= Bit(b);
            _rows[Index(b)] |= Bit(a);
        } else {
            _rows[Index(a)] &= ~Bit(b);
            _rows[Index(b)] &= ~Bit(a);
        }
    }
    /// The layers that `layer` collides with.
    LayerMask Mask(int layer) const { return Valid(layer) ? _rows[Index(layer)] : 0; }

    bool operator==(const CollisionMatrix&) const = default;

private:
    static bool Valid(int layer) { return layer >= 0 && layer < Layers::kCount; }
    static std::size_t Index(int layer) { return static_cast<std::size_t>(layer); }
    static LayerMask Bit(int layer) { return 1u << layer; }

    std::array<LayerMask, Layers::kCount> _rows{};
};

}  // namespace tuvelo
