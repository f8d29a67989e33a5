/*
 * Runs coins from an origin to a destination in two legs. TrunOn scatters them and starts a short
 * hop per coin; the hop that brings _hopsLeft to zero starts Flight, which launches the FlyCoin
 * routines one by one. FlyCoin switches its coin off after the move, and Update takes the absence
 * of active coins as the end of the run. progressStart keeps Update from looking too early, and
 * onCoinsDisactiveCalled makes the end count once per run.
 */
#include "effects/rewards/GetCoinEffect.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {

Event<> GetCoinEffect::OnCoinsDisapear;

namespace {
const StaticReset gReset{[] { GetCoinEffect::OnCoinsDisapear.Clear(); }};

RectTransform* RectOf(GameObject* coin) {
    return coin->GetComponent<RectTransform>();
}
}  // namespace

// dx is at most the radius, and dy at most the height the circle has left at dx, so the point
// stays inside. With a radius of 10, a = 0.6 and b = 10, dx is 6 and dy is 0.6 * 8 = 4.8, about
// 7.7 from the centre.
Vector3 GetCoinEffect::CreateRandomPosition(Vector3 point, float radios) {
    const float a = Random::Value();
    const float b = Random::Range(0.0f, std::max(0.0f, radios));
    float dx = a * b;
    if (Random::Value() < 0.5f)
        dx = -dx;
    float dy = a * std::sqrt(std::max(0.0f, radios * radios - dx * dx));
    if (Random::Value() < 0.5f)
        dy = -dy;
    return {point.x + dx, point.y + dy, 10};
}

float GetCoinEffect::Scale() const {
    const Canvas* canvas = nullptr;
    for (const GameObject* o = &Object(); o != nullptr && canvas == nullptr; o = o->Parent())
        canvas = o->GetComponent<Canvas>();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

void GetCoinEffect::TrunOn(Vector3 origin, Vector3 destination) {
    progressStart = false;
    onCoinsDisactiveCalled = false;
    StopAllRoutines();
    _destination = destination;
    _running = true;
    const float k = Scale();
    const auto coins = Object().Children();
    _hopsLeft = static_cast<int>(coins.size());
    for (GameObject* coin : coins) {
        RectTransform* rect = RectOf(coin);
        if (rect == nullptr) {
            // A child without a RectTransform makes no hop, so it must leave the count, or the
            // flight would wait for it forever.
            --_hopsLeft;
            continue;
        }
        const Vector3 start = CreateRandomPosition(origin, apearingCoinRandomSpaceOriginRadios * k);
        rect->SetScreenPosition({start.x, start.y});
        coin->SetActive(true);
        const Vector3 hop =
            CreateRandomPosition(start + firstDestinationDistanceToEachCoinOrigin * k,
                                 apearingCoinRandomSpacefirstDestinationRadios * k);
        UiTweens::Move(Tweens(), *rect, {hop.x, hop.y}, firstMoveDuration)
            .SetEase(Ease::OutCubic)
            .SetOwner(this)
            .OnComplete([this] {
                if (--_hopsLeft == 0)
                    StartRoutine(Flight(_destination));
            });
    }
    // Without a hop no completion callback runs, so the flight starts from here.
    if (_hopsLeft <= 0)
        StartRoutine(Flight(destination));
}

Routine GetCoinEffect::Flight(Vector3 destination) {
    const float k = Scale();
    for (GameObject* coin : Object().Children()) {
        const Vector3 target =
            CreateRandomPosition(destination, apearingCoinRandomSpaceDestinationRadios * k);
        StartRoutine(FlyCoin(coin, target));
        co_await WaitForSeconds(coinWaitDurationBeginning);
    }
    progressStart = true;  // also for a run without coins
}

Routine GetCoinEffect::FlyCoin(GameObject* coin, Vector3 target) {
    progressStart = true;
    co_await WaitForSeconds(coinWaitDurationBeginning);
    if (RectTransform* rect = RectOf(coin)) {
        UiTweens::Move(Tweens(), *rect, {target.x, target.y}, moveDuration)
            .SetEase(Ease::InCubic)
            .SetOwner(this);
    }
    // Outlasts the move, so a coin isn't hidden on its way. With the defaults it is switched off
    // about 0.05 + 0.6 + 0.05 = 0.7 seconds after its routine starts.
    co_await WaitForSeconds(moveDuration + coinWaitDurationEnding);
    coin->SetActive(false);
}

void GetCoinEffect::Update() {
    if (!progressStart || onCoinsDisactiveCalled)
        return;
    for (GameObject* coin : Object().Children()) {
        if (coin->ActiveSelf())
            return;
    }
    _running = false;
    // The end belongs to this run: unheard, it is spent all the same, or a screen opened
    // later (the daily reward closes on it) would hear an old run end at once.
    onCoinsDisactiveCalled = true;
    if (OnCoinsDisapear.HasSubscribers())
        OnCoinsDisapear.Raise();
}

}  // namespace tuvelo
