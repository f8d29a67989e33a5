#pragma once

namespace tuvelo {

/// The clock of one scene, advanced only by `Scene::Step`.
struct Time {
    /// Seconds of scaled game time since start; stands still while timeScale is 0.
    float time = 0;
    /// Seconds of real time since start, whatever the time scale.
    float unscaledTime = 0;
    /// Scaled seconds of the current frame.
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    /// 1 plays at normal speed, 0 stops game time (waits, scaled tweens, physics).
    float timeScale = 1;
    /// Seconds of one physics step.
    float fixedDeltaTime = 1.0f / 60.0f;
    /// Physics steps at most per frame, so a long frame cannot stall the game.
    int maxFixedStepsPerFrame = 8;
    /// Frames begun since start; 0 before the first frame.
    int frameCount = 0;
    /// Frame-rate settings the game asks of the window (the headless driver ignores them).
    int targetFrameRate = -1;
    int vSyncCount = 1;
};

}  // namespace tuvelo
