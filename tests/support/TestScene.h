#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Statics.h"

namespace tuvelo::test {

/// A fresh headless scene per test, with every process-wide registry reset and the shared
/// random generator seeded, so tests never see each other.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        Statics::ResetAll();
        Random::Seed(1);
        scene = std::make_unique<Scene>();
    }
    ~SceneTest() override {
        scene.reset();
        Statics::ResetAll();
    }
    /// One frame of 1/60 s.
    void Frame(float dt = 1.0f / 60.0f) { scene->Step(dt); }

    std::unique_ptr<Scene> scene;
};

}  // namespace tuvelo::test
