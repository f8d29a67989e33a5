/*
 * Writes a note's text into a label on activation, on each announcement of its key, and when
 * Refresh is called.
 */
#include "screens/menus/NoteLabel.h"

#include <charconv>

#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace tuvelo {

void NoteLabel::OnEnable() {
    if (text == nullptr)
        text = Object().GetComponent<Text>();
    Refresh();
    _subs += Notepad::Broadcast.Subscribe(this, &NoteLabel::HandleNote);
}

void NoteLabel::OnDisable() {
    _subs.Clear();
}

void NoteLabel::Refresh() {
    if (text == nullptr)
        return;
    std::string shown = notepad != nullptr ? notepad->GetMessage(key, fallback) : fallback;
    int number = 0;
    const char* end = shown.data() + shown.size();
    // With an addition of 1, "12" shows as 13, while "12a" stays as it is because parsing stops
    // before the end. The sum is made in long long, so 2147483647 plus 1 does not overflow.
    if (addition != 0 && std::from_chars(shown.data(), end, number).ptr == end && !shown.empty())
        shown = std::to_string(static_cast<long long>(number) + addition);
    text->text = prefix + shown;
}

void NoteLabel::HandleNote(const Note& note) {
    if (note.Title() == key)
        Refresh();
}

}  // namespace tuvelo
