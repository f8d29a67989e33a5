/*
 * Fills the label with the note's message on activation; a later change to the note shows only at
 * the next activation.
 */
#include "core/notepad/InfoUpdater.h"

#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace tuvelo {

void InfoUpdater::Awake() {
    if (text == nullptr) {
        text = Object().GetComponent<Text>();
    }
}

void InfoUpdater::OnEnable() {
    if (text != nullptr && infoCenter != nullptr) {
        text->text = infoCenter->GetMessage(key, "");
    }
}

}  // namespace tuvelo
