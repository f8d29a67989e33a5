#pragma once

#include "match/scoreviews/StartNotice.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace tuvelo {

class Notepad;

/// The tap that starts a level: in MAIN_MENU, the first tap that does not land on the user
/// interface raises `StartBegin`, and `startDuration` seconds later the state becomes PLAY and
/// the analytics level-start event "Level_" + "level" is sent. At most one start per
/// activation.
class MainMenu : public Component {
public:
    /// Where "level" lives; not owned.
    Notepad* note = nullptr;
    /// Seconds from the tap to PLAY (scaled game time).
    float startDuration = 0.6f;
    bool gameStartBegined = false;

    /// Raised once per start, before the wait (the cover slides away).
    static inline Event<>& StartBegin = StartNotice::StartBegin;

    /// A tap in this frame that may start the level.
    bool GameCanStart() const;
    void StartGame();
    /// The progression-start event of the current level.
    void SendStartLevelEvent();

protected:
    void OnEnable() override;
    void Update() override;

private:
    Routine WaitAndChangeGameState(float seconds);
};

}  // namespace tuvelo
