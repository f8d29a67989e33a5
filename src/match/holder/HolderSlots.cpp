#include "match/holder/HolderSlots.h"

#include <algorithm>

#include "match/holder/Holder.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace tuvelo {

float HolderSlots::PlaceX(int k, int count, float spacing) {
    // The holder's own layout: x = h (k - m / 2), plus h / 2 for an even m.
    return spacing * static_cast<float>(k - count / 2) + (count % 2 == 0 ? spacing / 2 : 0);
}

int HolderSlots::PlacesShown(int held, int lineCapacity) {
    const int parity = (held == 0 ? 1 : held) % 2;
    return lineCapacity % 2 == parity ? lineCapacity : std::max(1, lineCapacity - 1);
}

void HolderSlots::LateUpdate() {
    // Polled: emptying after a submitted word (`ClearBox`) and LOAD raise no holder event.
    if (holder != nullptr && holder->list.size() != _laid)
        Lay(holder->list.size());
}

void HolderSlots::Lay(std::size_t held) {
    _laid = held;
    const int line = std::max(1, holder->lineCapacity);
    const Vector3 c = holder->center != nullptr ? holder->center->Position() : Vector3{};
    for (std::size_t i = 0; i < plates.size(); ++i) {
        const int row = static_cast<int>(i) / line;
        const int k = static_cast<int>(i) % line;
        const int inRow = std::clamp(static_cast<int>(held) - row * line, 0, line);
        const int shown = PlacesShown(inRow, line);
        Transform& plate = *plates[i];
        plate.Object().SetActive(k < shown);
        plate.SetPosition({PlaceX(k, shown, holder->horizontalDistance), c.y - drop,
                           c.z + holder->verticalDistance * static_cast<float>(row)});
    }
}

}  // namespace tuvelo
