/*
 * Keeps a list of pieces that Emit fills with random starting values and Simulate moves on until
 * their lifetimes end. Update runs Simulate with the frame's time, and switching the widget on or
 * off empties the list.
 */
#include "platform/ui/UiParticles.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"

namespace tuvelo {

// With a lifetime of 2, an age of 1.8 and a share of 0.35, a tenth of the life is left, so alpha
// is 0.1 / 0.35, about 0.29. A share of zero shows the piece fully until it ends.
float UiParticles::Particle::Alpha(float fadeShare) const {
    const float left = lifetime > 0 ? 1 - age / lifetime : 0;
    if (fadeShare <= 0 || left >= fadeShare)
        return left > 0 ? 1.0f : 0.0f;
    return std::clamp(left / fadeShare, 0.0f, 1.0f);
}

void UiParticles::OnEnable() {
    _particles.clear();
    if (playOnEnable)
        Emit(burstCount);
}

void UiParticles::OnDisable() {
    _particles.clear();
}

void UiParticles::Update() {
    Simulate(GetScene().GetTime().deltaTime);
}

// Adds to the pieces still flying. Without a rectangle they all start at the corner.
void UiParticles::Emit(int count) {
    const RectTransform* rect = Rect();
    const Vector2 area = rect != nullptr ? rect->Rect().Size() : Vector2{0, 0};
    const std::size_t palette = colors.size();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = {Random::Range(0.0f, area.x), Random::Range(0.0f, area.y)};
        const float a = (direction + Random::Range(-spread, spread)) * kPi / 180.0f;
        // Sorting the two bounds lets them be set in either order.
        const float speed =
            Random::Range(std::min(speedMin, speedMax), std::max(speedMin, speedMax));
        p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
        const float edge = Random::Range(std::min(sizeMin, sizeMax), std::max(sizeMin, sizeMax));
        p.size = {edge, edge * 0.5f};
        p.angle = Random::Range(0.0f, 360.0f);
        p.spin = Random::Range(-spinMax, spinMax);
        p.lifetime = std::max(0.05f, Random::Range(std::min(lifetimeMin, lifetimeMax),
                                                   std::max(lifetimeMin, lifetimeMax)));
        if (palette > 0)
            p.color = colors[static_cast<std::size_t>(Random::Range(0, static_cast<int>(palette)))];
        _particles.push_back(p);
    }
}

void UiParticles::Simulate(float seconds) {
    if (seconds <= 0)
        return;
    // Stops at zero, so a long step can't turn the velocity round: with a drag of 0.8 that happens
    // from 1.25 seconds.
    const float keep = std::max(0.0f, 1.0f - drag * seconds);
    for (Particle& p : _particles) {
        p.velocity = p.velocity * keep;
        p.velocity.y -= gravity * seconds;
        p.position = p.position + p.velocity * seconds;
        p.angle += p.spin * seconds;
        p.age += seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace tuvelo
