#pragma once

#include "core/MonoSingleton.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace tuvelo {

/// Coins that burst out of a point and fly one after another to the coin counter. Its child
/// widgets are the coins; points are screen pixels (the depth of the Part's positions, 10,
/// is kept but not used on a canvas). Radii and offsets are pixels of a 540x960 screen,
/// scaled with the canvas.
class GetCoinEffect : public MonoSingleton<GetCoinEffect> {
public:
    /// Once a run's coins have all gone; a run that ends while nobody listens is not announced
    /// later.
    static Event<> OnCoinsDisapear;

    float apearingCoinRandomSpaceOriginRadios = 40;
    float apearingCoinRandomSpacefirstDestinationRadios = 60;
    float apearingCoinRandomSpaceDestinationRadios = 8;
    float coinWaitDurationBeginning = 0.05f;
    float coinWaitDurationEnding = 0.05f;
    float moveDuration = 0.6f;
    float firstMoveDuration = 0.35f;
    Vector3 firstDestinationDistanceToEachCoinOrigin{0, 90, 0};
    bool progressStart = false;
    bool onCoinsDisactiveCalled = false;

    /// Starts a run from `origin` to `destination` (screen pixels); a run already flying
    /// gives its coins to the new one.
    void TrunOn(Vector3 origin, Vector3 destination);
    /// A random point within `radios` of `point`, at depth 10.
    static Vector3 CreateRandomPosition(Vector3 point, float radios);
    bool IsRunning() const { return _running; }

protected:
    void Update() override;

private:
    float Scale() const;
    Routine Flight(Vector3 destination);
    Routine FlyCoin(GameObject* coin, Vector3 target);

    Vector3 _destination{};
    int _hopsLeft = 0;
    bool _running = false;
};

}  // namespace tuvelo
