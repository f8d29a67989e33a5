/*
 * Produces random numbers from the four words of gState, which the Random functions share and
 * RandomPreserved saves and restores. RandomStream uses only its own word. The number and order of
 * draws are part of the result: changing either shifts later values for a given seed.
 */
#include "platform/Random.h"

#include <cmath>

namespace tuvelo {
namespace {

std::uint64_t gState[4];

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

struct DefaultSeed {
    // Seeds the state during static initialisation; with four zero words NextU64 would keep
    // returning 0.
    DefaultSeed() { Random::Seed(0x5eed); }
} gDefaultSeed;

}  // namespace

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances the local seed by reference, so the four words come from successive steps.
    for (auto& s : gState)
        s = SplitMix(seed);
}

std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(gState[1] * 5, 7) * 9;
    // Must be taken before gState[1] changes below; the order of the XOR steps is part of the
    // generator.
    const std::uint64_t t = gState[1] << 17;
    gState[2] ^= gState[0];
    gState[3] ^= gState[1];
    gState[1] ^= gState[2];
    gState[0] ^= gState[3];
    gState[2] ^= t;
    gState[3] = Rotl(gState[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widening to 64 bits first avoids int overflow on wide ranges.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    // With span 10 the six highest raw values are redrawn, leaving a whole number of tens.
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Value01Exclusive() {
    // The largest result is 16777215 / 16777216, so 1 is never reached.
    return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f);  // 24 bits
}

float Random::Value() {
    return static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);
}

RandomPreserved::RandomPreserved() {
    for (int i = 0; i < 4; ++i)
        _state[i] = gState[i];
}

RandomPreserved::~RandomPreserved() {
    for (int i = 0; i < 4; ++i)
        gState[i] = _state[i];
}

std::uint64_t RandomStream::NextU64() {
    return SplitMix(_state);
}

float RandomStream::Range(float min, float max) {
    return min + (max - min) * static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        // Braces fix the draw order as x, y, z. Points outside the sphere cost another three
        // draws.
        const Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrLength() <= 1.0f)
            return v;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 v = InsideUnitSphere();
        // Points within 0.001 of the centre are redrawn, as their direction is imprecise.
        if (v.SqrLength() > 1e-6f)
            return v.Normalized();
    }
}

Quaternion Random::RotationUniform() {
    // Shoemake's method: uniform over the rotation group.
    const float u1 = Value01Exclusive();
    const float u2 = Value01Exclusive() * 2.0f * kPi;
    const float u3 = Value01Exclusive() * 2.0f * kPi;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    // The squares of a and b add up to 1, so the result has unit length without normalising.
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
}

}  // namespace tuvelo
