#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class Note;
class Notepad;
class Text;

/// Shows one note as `prefix` + its text in a label: each time it is activated and whenever
/// the note is announced while it is shown. Writes made without announcing show at the next
/// activation, or at `Refresh`.
class NoteLabel : public Component {
public:
    Notepad* notepad = nullptr;
    std::string key;
    std::string prefix;
    /// Shown when the note is missing.
    std::string fallback = "0";
    /// Added to a note that is a whole number before it is shown (a level counted from 0
    /// shows from 1).
    int addition = 0;
    /// Its own label when not set.
    Text* text = nullptr;

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleNote(const Note& note);

    Subscriptions _subs;
};

}  // namespace tuvelo
