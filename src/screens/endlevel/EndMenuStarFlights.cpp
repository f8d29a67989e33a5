/*
 * Sends one flight per earned star across the end menu, timed against the pops of the slots, and
 * plays a sound for each "level star" note it hears. Opening the menu subscribes and starts a
 * routine per rank, which waits, measures both ends and hands the effect a bent path.
 */
#include "screens/endlevel/EndMenuStarFlights.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "core/notepad/Note.h"
#include "core/notepad/Notepad.h"
#include "platform/ui/RectTransform.h"
#include "screens/endlevel/StarsEffect.h"

namespace tuvelo {
namespace {
/// How far the path bows above the higher end, as a share of the flight's width, so the star
/// arcs in rather than sliding.
constexpr float kBow = 0.35f;
}  // namespace

void EndMenuStarFlights::OnEnable() {
    _subs += Notepad::Broadcast.Subscribe(this, &EndMenuStarFlights::HandleNote);
    if (effect == nullptr || notepad == nullptr || from == nullptr)
        return;
    // The clamp keeps rank - 1 within the three slots.
    const int achieved = std::clamp(notepad->GetMessageInt("achieved stars count", 0), 0, 3);
    for (int rank = 1; rank <= achieved; ++rank)
        StartRoutine(Launch(rank));
}

void EndMenuStarFlights::OnDisable() {
    _subs.Clear();
}

Routine EndMenuStarFlights::Launch(int rank) {
    // With a flight of 0.25 s, rank 3 leaves at 0.75 s and lands at 1 s.
    co_await WaitForSeconds(std::max(0.0f, static_cast<float>(rank) / 3.0f - effect->duration));
    const RectTransform* slot = slots[static_cast<std::size_t>(rank - 1)];
    if (slot == nullptr)
        co_return;
    const Vector2 a = from->ScreenPosition(), b = slot->ScreenPosition();
    // Ends 400 pixels apart give a rise of 140.
    const float rise = std::abs(b.x - a.x) * kBow;
    const Vector3 bend{(a.x + b.x) / 2, std::max(a.y, b.y) + rise, 0};
    effect->Play(1, {bend, {b.x, b.y, 0}}, {a.x, a.y, 0});
}

void EndMenuStarFlights::HandleNote(const Note& note) {
    if (note.Title() != "level star" || sound.empty())
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(sound);
}

}  // namespace tuvelo
