/*
 * Ties an image's visibility to a counter in a notepad.
 */
#include "core/switches/Visibler.h"

#include "core/notepad/Note.h"
#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"

namespace tuvelo {

void Visibler::OnEnable() {
    image = Object().GetComponent<Image>();
    _subs += Notepad::Broadcast.Subscribe(this, &Visibler::HandleNews);
    // Catches up with changes announced while the component was disabled and not subscribed.
    UpdateState();
}

void Visibler::OnDisable() {
    _subs.Clear();
}

void Visibler::UpdateState() {
    // Without a notepad the image is hidden.
    if (image != nullptr)
        image->SetEnabled(infoCenter != nullptr && infoCenter->IsCountBiggerThanZero(id));
}

void Visibler::HandleNews(const Note& news) {
    if (news.Title() == id && listenToBroadcast)
        UpdateState();
}

}  // namespace tuvelo
