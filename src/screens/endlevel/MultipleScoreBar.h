#pragma once

#include <vector>

#include "core/lists/ListPlayer.h"
#include "platform/Component.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class RectTransform;
class Text;

/// A marker bouncing between the stops of a bar; the multiplier of the segment it is crossing
/// is `Coefficient`. Stops, start and marker are widgets of one parent; the marker moves in
/// that parent's space at `speed` canvas units per second, from stop to stop, for ever.
class MultipleScoreBar : public Component {
public:
    float speed = 300;
    /// The stops in order; at least 6.
    std::vector<RectTransform*> points;
    /// The multipliers by segment.
    std::vector<int> values;
    RectTransform* startPosition = nullptr;
    RectTransform* element = nullptr;
    /// Shows "GET X" and the multiplier.
    Text* coefficient = nullptr;
    /// Over `points` and `values` by reference, without wrapping; they start at 5 and 4.
    ListPlayer<RectTransform*> pointsPlayer;
    ListPlayer<int> valuesPlayer;
    TweenHandle tween;
    int moveDirection = 1;
    int coefficientNumber = 5;

    int Coefficient() const { return coefficientNumber; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Step();
};

}  // namespace tuvelo
