#pragma once

#include "platform/Component.h"

namespace tuvelo {

class Notepad;

/// The lost-level screen: restart or go to the main menu, each at the cost of a heart, or
/// decline (FAILD).
class FaildUI : public Component {
public:
    Notepad* infoCenter = nullptr;

    /// Seconds between the LOAD of a restart and its PLAY.
    static constexpr float kPlayDelay = 0.1f;

    /// With hearts left, the "-1" message, and on its close LOAD and 0.1 s later PLAY; with
    /// none, the "buy" message, and on its close a cross-fade into LOAD.
    void RestartLevel();
    /// The "-1" message, and on its close a cross-fade into LOAD.
    void MainMenu();
    void NoThanks();

    /// "hearts" − 1 (announced, kept within 0..5), then "faild ui" = "heart loss" (announced).
    static void LoseHeart(Notepad& notepad);
    /// A cross-fade whose middle changes to LOAD.
    static void CrossFadeToLoad();
};

}  // namespace tuvelo
