#pragma once

#include <cstddef>
#include <vector>

#include "platform/Component.h"

namespace tuvelo {

class Holder;
class Transform;

/// The holder's slots as the player sees them: a plate under every place a tile stands and
/// under the empty places of each row. Rows are centred, so a row holding an even number of
/// tiles stands between the places of an odd one: the plates follow the row's count, and each
/// tile always stands on a plate.
class HolderSlots : public Component {
public:
    Holder* holder = nullptr;
    /// One plate per place, `lineCapacity` for each row (set by the scene assembly).
    std::vector<Transform*> plates;
    /// How far below a slot's centre its plate lies (world units).
    float drop = 0.3f;

    /// The x of place `k` among `count` centred places `spacing` apart.
    static float PlaceX(int k, int count, float spacing);
    /// The number of places a row of `lineCapacity` shows when it holds `held` tiles: all of
    /// them when `held` (or, for an empty row, the first tile to come) fits their parity,
    /// else one fewer.
    static int PlacesShown(int held, int lineCapacity);

protected:
    void LateUpdate() override;

private:
    void Lay(std::size_t held);

    std::size_t _laid = static_cast<std::size_t>(-1);
};

}  // namespace tuvelo
