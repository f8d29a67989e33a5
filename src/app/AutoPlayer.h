#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Random.h"

namespace tuvelo {

class Button;
class Camera;
class Input;
class Notepad;
class PhysicsWorld;
class Tile;

/// A scripted player that plays as a person would, through the touch path only: it looks at
/// the screen (tiles through the camera, buttons through their rectangles) and taps with one
/// finger at a human pace. It completes the tutorial, starts the level from the main menu,
/// spells the words it finds into its holder and submits them, and goes on through the
/// end-of-level screens to the next level.
class AutoPlayer : public Component {
public:
    /// How quickly the player sees a word and taps it: a newcomer, today's pace, a fast hand.
    enum class Pace { Novice, Steady, Expert };
    /// "novice", "steady" or "expert"; none for another name.
    static std::optional<Pace> PaceNamed(std::string_view name);
    /// Sets the seeing time and the tap interval of `pace`.
    void SetPace(Pace pace);

    /// One finished match, as the autoplay run prints it.
    struct MatchResult {
        int level = 0;
        std::string winner;  // "player", "ai" or "tie"
        int player = 0;
        int ai = 0;
        float seconds = 0;
    };

    Input* input = nullptr;
    Camera* camera = nullptr;
    PhysicsWorld* physics = nullptr;
    /// The notepad that holds "level".
    const Notepad* levelNotepad = nullptr;
    /// Layers the touch rays hit (the touch controller's).
    std::uint32_t touchLayers = 0;
    /// Real seconds between two taps, and how long a finger rests on the screen.
    float tapInterval = 0.35f;
    int holdFrames = 2;
    /// Seconds of game time a person looks at the field before spelling the next word.
    float thinkMin = 1.0f, thinkMax = 3.0f;
    /// Real seconds a person looks at an ad before closing it, once it can be closed.
    float adLookSeconds = 1.5f;
    /// The answer given to the consent question on a fresh data folder.
    bool acceptConsent = true;

    /// Raised when a match ends (the state became WIN).
    Event<const MatchResult&> OnMatchEnded;
    int MatchesPlayed() const { return _matches; }

    /// The line the run prints for a match.
    static std::string Describe(const MatchResult& result);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandleNewState(AppState state);
    void Act(AppState state);
    /// Answers the consent question and closes ads, which stand above every state's screen;
    /// true when one was up.
    bool HandleOverlays();
    void PlayMatch();
    void PlayTutorial();
    bool TapTile(const Tile& tile);
    bool TapButtonNamed(const std::string& name);
    /// Taps the middle of the button's rectangle.
    bool TapButton(const Button& button);
    void TapScreen(Vector2 point);
    /// A point of the screen over no user-interface element, for "tap anywhere to start".
    bool FreeScreenPoint(Vector2& point) const;
    bool CanTap(const Tile& tile) const;
    /// The first active, interactable button with that object name, or none.
    Button* FindButton(const std::string& name) const;
    Button* InteractableSubmitButton() const;
    void PlanWord();

    Subscriptions _subs;
    std::vector<std::string> _plan;  // tile IDs still to tap, in word order
    float _nextActionTime = 0;       // unscaled time
    int _fingerUpFrame = -1;         // the frame the finger lifts, while one is down
    Vector2 _fingerAt;
    float _playStartTime = 0;
    float _waitingSince = -1;  // unscaled time the holder started waiting for the word check
    int _levelAtStart = 0;
    int _matches = 0;
    bool _menuTapped = false;
    float _adClosableSince = -1;  // unscaled time the ad's close control was first seen
    /// Its own draws, so the game's are the same with and without it (a recorded run replays).
    RandomStream _thinking{0x5eed};
};

}  // namespace tuvelo
