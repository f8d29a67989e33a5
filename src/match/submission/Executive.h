#pragma once

#include <span>
#include <string>

#include "core/AppState.h"
#include "core/MonoSingleton.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace tuvelo {

/// Watches the match. At the end of the frame of every holder change it asks the dictionary
/// whether the holder spells a word and sends ("executive", "true word" or "false word",
/// holder ID); during play it reports when nobody has acted for too long; 0.5 seconds after
/// every scored word it ends the match when the field can form no word any more.
class Executive : public MonoSingleton<Executive> {
public:
    /// Seconds of play without a holder change or a score before the alert goes on.
    float allowedNoActiveDuration = 30.0f;

    /// The inactivity alert went on (true) or off (false).
    static Event<bool> AlertStateChange;

    /// Whether the hint search finds any word among the tile IDs.
    static bool CheckTrueWordExistence(std::span<const std::string> list);

    /// Game time of the last activity, in seconds; -1 before any.
    float LastActivityTime() const { return _lastActivityTime; }
    bool AlertActivated() const { return _alertActivated; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandleWordChanges(const std::string& holderID);
    void HandleAddScore();
    void HandleNewState(AppState state);
    void CheckActivity();
    void NoteActivity();
    /// Takes the ID by value: it outlives the event that named it.
    Routine WaitAndContinue(std::string holderID);
    Routine WaitAndCheckPossibleWords();
    void CheckWordsPossibilities();

    float _lastActivityTime = -1;
    bool _alertActivated = false;
    Subscriptions _subs;
};

}  // namespace tuvelo
