#include "screens/menus/NoteLabel.h"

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
    if (text != nullptr)
        text->text = prefix + (notepad != nullptr ? notepad->GetMessage(key, fallback) : fallback);
}

void NoteLabel::HandleNote(const Note& note) {
    if (note.Title() == key)
        Refresh();
}

}  // namespace tuvelo
