#pragma once

#include <cstdint>

#include "platform/Math.h"

namespace tuvelo {

/// The game's one shared random generator (xoshiro256**). Every draw is computed here, not by
/// the standard library's distributions, so a seed replays the same game on every platform.
class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t NextU64();

    /// Integer in [minInclusive, maxExclusive); answers minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [min, max], both ends possible.
    static float Range(float min, float max);
    /// Float in [0, 1).
    static float Value01Exclusive();
    /// Float in [0, 1], both ends possible.
    static float Value();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    /// A uniformly random orientation.
    static Quaternion RotationUniform();
};

/// While it lives, draws from `Random` are undone when it goes: a driver that asks game code
/// for a random choice (the autoplayer's word search) leaves the game's draws as they were.
class RandomPreserved {
public:
    RandomPreserved();
    ~RandomPreserved();
    RandomPreserved(const RandomPreserved&) = delete;
    RandomPreserved& operator=(const RandomPreserved&) = delete;

private:
    std::uint64_t _state[4];
};

/// A generator of its own (SplitMix64), for drivers such as the autoplayer whose draws must not
/// change the game's: a recorded run then replays without them.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed) : _state(seed) {}
    std::uint64_t NextU64();
    /// Float in [min, max], both ends possible.
    float Range(float min, float max);

private:
    std::uint64_t _state;
};

}  // namespace tuvelo
