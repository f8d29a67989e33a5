/*
 * Shows one message at full opacity, holds it and fades it out, restarting from the top when a
 * newer message arrives. Refuse adds the sound, and still plays it when no toast exists.
 */
#include "screens/switcher/Toast.h"

#include "audio/AudioManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {

void Toast::Show(const std::string& message) {
    _message = message;
    if (text != nullptr)
        text->text = message;
    if (group == nullptr)
        return;
    // An earlier fade would go on lowering the alpha of the new message.
    _fade.Kill();
    group->alpha = 1;
    _fade = UiTweens::Fade(Tweens(), *group, 0.0f, kFadeSeconds)
                .SetDelay(kShownSeconds)
                .SetUpdate(true)
                .SetOwner(this);
}

bool Toast::IsShown() const {
    return group != nullptr && group->alpha > 0;
}

void Toast::Refuse(const std::string& message) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Obstacle");
    if (Toast* toast = Instance())
        toast->Show(message);
}

}  // namespace tuvelo
