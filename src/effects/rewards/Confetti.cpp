/*
 * Plays a celebration as a timed routine. Two message sources lead to Play, which counts the run
 * and starts Run; this waits, moves the object from its parking place to the spot remembered in
 * Awake, restarts the children and may end by changing the application state. Overlapping runs
 * work on the same object and children, as nothing stops an earlier one.
 */
#include "effects/rewards/Confetti.h"

#include "audio/AudioManager.h"
#include "core/BroadCast.h"
#include "core/GameManager.h"
#include "core/notepad/Notepad.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"

namespace tuvelo {
namespace {
constexpr const char* kPlayConfetti = "play confetti";
}  // namespace

void Confetti::Awake() {
    // On a canvas the place is the widget's anchored position; in the world, its position.
    if (auto* rect = Object().GetComponent<RectTransform>())
        _place = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    else
        _place = GetTransform().Position();
    // Parking comes after _place is stored, or the parking spot would be taken for the home
    // position.
    MoveTo(kParked);
}

void Confetti::OnEnable() {
    _subs += BroadCast::Handle.Subscribe([this](const Message& m) { HandleNews(m); });
    _subs += Notepad::Broadcast.Subscribe([this](const Note& n) { HandleNote(n); });
}

void Confetti::OnDisable() {
    _subs.Clear();
}

void Confetti::HandleNews(const Message& message) {
    if (message.Title() == kPlayConfetti)
        Play(message.Description() == "true");
}

void Confetti::HandleNote(const Note& note) {
    if (note.Message() == kPlayConfetti)
        Play(false);
}

void Confetti::Play(bool thenEndMenu) {
    ++_runs;
    StartRoutine(Run(thenEndMenu));
}

void Confetti::MoveTo(Vector3 place) {
    // On a canvas kParked is just a marker that is swapped for a far larger offset.
    if (auto* rect = Object().GetComponent<RectTransform>()) {
        // Parked far off the canvas, where nothing of it can be seen.
        rect->anchoredPosition =
            place == kParked ? Vector2{100000, 100000} : Vector2{place.x, place.y};
    } else {
        GetTransform().SetPosition(place);
    }
}

Routine Confetti::Run(bool thenEndMenu) {
    co_await WaitForSeconds(beforeConfettiDuration);
    MoveTo(_place);
    for (GameObject* child : Object().Children()) {
        // Switching off first makes activation happen anew even for a child that is already
        // active.
        child->SetActive(false);
        child->SetActive(true);
    }
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Pop");
    co_await WaitForSeconds(afterConfettiDuration);
    if (thenEndMenu) {
        if (GameManager* manager = GameManager::Instance())
            manager->ChangeStateTo(AppState::END_MENU);
    }
}

}  // namespace tuvelo
