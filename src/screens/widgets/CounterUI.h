#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace tuvelo {

class Note;
class Notepad;
class Text;

/// Shows a note as `prefix` + number + `postfix`, optionally as `coefficient` * note +
/// `addition`, and keeps it in step with every announced note of that title: the note is
/// copied into its own notepad, so it follows notes raised by other notepads too.
class CounterUI : public Component {
public:
    Text* counterUI = nullptr;
    Notepad* infoCenter = nullptr;
    std::string prefix, postfix;
    std::string key;
    bool changeNumber = false;
    float coefficient = 1;
    float addition = 0;
    bool updateEachFrame = false;

    const std::string& Prefix() const { return prefix; }
    const std::string& Postfix() const { return postfix; }
    const std::string& Key() const { return key; }
    /// The note's value at the last update (0 for a missing one).
    int Count() const { return _count; }

    void UpdateCounter();
    /// Updates, and whether the count is above 0.
    bool IsActive();
    /// Writes the note (unannounced) and shows it.
    void SetNewCount(int count);
    void MinusOne() { SetNewCount(_count - 1); }
    /// A float as C# prints it by default: shortest round-trip digits ("7", "2.5").
    static std::string FloatText(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandleNote(const Note& note);

    int _count = 0;
    Subscriptions _subs;
};

/// Shows the saved game's level number, each time it is activated.
class LevelCounter : public Component {
public:
    Text* level = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace tuvelo
