#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/tween/TweenManager.h"

namespace tuvelo::test {

/// A manager stepped by hand with binary-exact steps, a float to animate and a log of actions.
class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.125f;

    TweenFixture() { Random::Seed(7); }

    /// `frames` steps of `dt` scaled (and unscaled) seconds.
    void Run(int frames, float dt = kStep) {
        for (int i = 0; i < frames; ++i)
            tweens.Step(dt, dt);
    }

    TweenHandle Tween01(float target = 1, float duration = 1) {
        return tweens
            .To<float>([this] { return value; }, [this](float v) { value = v; }, target, duration)
            .SetEase(Ease::Linear);
    }

    /// An action that writes `name` into `calls`.
    std::function<void()> Note(std::string name) {
        return [this, name] { calls.push_back(name); };
    }

    TweenManager tweens;
    float value = 0;
    std::vector<std::string> calls;
};

}  // namespace tuvelo::test
