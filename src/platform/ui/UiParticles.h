#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/ui/Graphic.h"

namespace tuvelo {

/// A burst of small coloured quads on a canvas (confetti): each flies off at its own speed,
/// falls under gravity, turns, and fades out at the end of its life. Pieces start anywhere in
/// the widget's rectangle and may fly out of it. Positions are canvas units from the
/// rectangle's bottom-left corner; time is scaled game time. Taps pass through.
class UiParticles : public Graphic {
public:
    struct Particle {
        Vector2 position, velocity;
        Vector2 size;
        /// Degrees, and degrees per second.
        float angle = 0, spin = 0;
        float age = 0, lifetime = 1;
        Color color = Color::White();
        /// How much of its colour shows now: 1 until the last `fadeShare` of its life.
        float Alpha(float fadeShare) const;
    };

    /// Pieces of one burst.
    int burstCount = 60;
    /// Direction of flight in degrees (90 is straight up) and the spread around it.
    float direction = 90, spread = 50;
    float speedMin = 400, speedMax = 900;
    /// Canvas units per second squared, downwards.
    float gravity = 900;
    /// Fraction of speed lost per second (air).
    float drag = 0.8f;
    float lifetimeMin = 1.6f, lifetimeMax = 2.6f;
    /// Edge lengths of a piece (canvas units); pieces are strips twice as long as wide.
    float sizeMin = 10, sizeMax = 18;
    float spinMax = 540;
    /// The last part of each life in which a piece fades.
    float fadeFraction = 0.35f;
    /// Each piece takes one, tinted by `color`.
    std::vector<Color> colors{Color::White()};
    /// A burst each time it is activated.
    bool playOnEnable = true;

    UiParticles() { raycastTarget = false; }
    void Emit(int count);
    void Clear() { _particles.clear(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    bool IsAlive() const { return !_particles.empty(); }
    /// Moves every piece `seconds` on and drops the ones whose life ended.
    void Simulate(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<Particle> _particles;
};

}  // namespace tuvelo
