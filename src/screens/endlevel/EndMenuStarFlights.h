#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace tuvelo {

class Note;
class Notepad;
class RectTransform;
class StarsEffect;

/// The end menu's stars arriving: each star the star timer left ("achieved stars count") flies
/// in from where the timer stood in the match and lands on its slot just as that slot's star
/// pops in (rank / 3 seconds after the menu opens), and every landing chimes.
class EndMenuStarFlights : public Component {
public:
    /// Its `duration` is one star's flight; at most a third of a second keeps each landing on
    /// its slot's pop.
    StarsEffect* effect = nullptr;
    Notepad* notepad = nullptr;
    /// Where the stars take off (screen pixels of its pivot).
    RectTransform* from = nullptr;
    /// The slots' stars, rank 1 to 3: where each flight lands.
    std::array<RectTransform*, 3> slots{};
    /// Played on every landing.
    std::string sound = "Star";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Launch(int rank);
    void HandleNote(const Note& note);

    Subscriptions _subs;
};

}  // namespace tuvelo
