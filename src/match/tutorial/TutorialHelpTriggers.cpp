/*
 * Turns two game events into calls on the executor: a broadcast that the watched holder spells a
 * word, and a newly submitted word. It keeps no progress of its own; the executor's state decides
 * whether a call has any effect.
 */
#include "match/tutorial/TutorialHelpTriggers.h"

#include "core/BroadCast.h"
#include "match/submission/SubmitButton.h"
#include "match/tutorial/TutorialExecutor.h"

namespace tuvelo {

void TutorialHelpTriggers::OnEnable() {
    _subs += BroadCast::Handle.Subscribe(this, &TutorialHelpTriggers::HandleNews);
    _subs += SubmitButton::NewWordSubmitted.Subscribe(
        this, &TutorialHelpTriggers::HandleNewWordSubmitted);
}

void TutorialHelpTriggers::OnDisable() {
    _subs.Clear();
}

void TutorialHelpTriggers::HandleNews(const Message& message) {
    if (executor == nullptr || message.Title() != "executive" ||
        message.Description() != "true word") {
        return;
    }
    // AsText gives a pointer that is tested before use, so a message without a text holder is
    // ignored.
    const std::string* holder = message.Content().AsText();
    if (holder != nullptr && *holder == holderID)
        executor->HandleTrueWordArrangement();
}

void TutorialHelpTriggers::HandleNewWordSubmitted() {
    if (executor != nullptr)
        executor->HandleSubmission();
}

}  // namespace tuvelo
