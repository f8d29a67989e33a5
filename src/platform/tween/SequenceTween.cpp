/*
 * Plays a timeline of nested tweens and actions as one tween. Entries are added only before the
 * start, each with its start and span; Startup then sorts them, and DrawRound turns a round's time
 * into a target second and moves there from _cursor, the second shown last. Going forwards begins,
 * seeks and completes nested tweens and fires actions, while going backwards only seeks. A
 * callback may kill the sequence, so the loops recheck IsKilled before they go on.
 */
#include "platform/tween/SequenceTween.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Log.h"

namespace tuvelo {
namespace {

bool Refuse(const std::string& why) {
    Log::Warning("Tween sequence: " + why);
    return false;
}

}  // namespace

SequenceTween::SequenceTween() {
    ease = Ease::Linear;
}

bool SequenceTween::Append(std::shared_ptr<Tween> tween) {
    return Place(duration, std::move(tween));
}

bool SequenceTween::Join(std::shared_ptr<Tween> tween) {
    // Callbacks and intervals appended since the last placed tween do not move _lastStart, so the
    // new tween still starts beside that one.
    return Place(_lastStart, std::move(tween));
}

bool SequenceTween::Insert(float atTime, std::shared_ptr<Tween> tween) {
    return Place(std::max(atTime, 0.0f), std::move(tween));
}

bool SequenceTween::AppendCallback(Callback action) {
    return InsertCallback(duration, std::move(action));
}

bool SequenceTween::InsertCallback(float atTime, Callback action) {
    if (!CanChange())
        return false;
    Entry entry;
    entry.start = std::max(atTime, 0.0f);
    entry.action = std::move(action);
    duration = std::max(duration, entry.start);
    _entries.push_back(std::move(entry));
    return true;
}

bool SequenceTween::AppendInterval(float seconds) {
    if (!CanChange())
        return false;
    duration += std::max(seconds, 0.0f);
    return true;
}

bool SequenceTween::PrependInterval(float seconds) {
    if (!CanChange())
        return false;
    const float shift = std::max(seconds, 0.0f);
    for (Entry& entry : _entries)
        entry.start += shift;
    // Shifted as well, so a later Join still lines up with the last added tween.
    _lastStart += shift;
    duration += shift;
    return true;
}

void SequenceTween::Rewind() {
    if (!IsStarted() || IsKilled())
        return;
    RewindNested();
    _loop = 0;
    _loopTime = 0;
}

bool SequenceTween::Involves(const void* key) const {
    if (Tween::Involves(key))
        return true;
    return std::any_of(_entries.begin(), _entries.end(),
                       [key](const Entry& e) { return e.tween && e.tween->Involves(key); });
}

void SequenceTween::Startup() {
    // Time order, so a tween that starts where another ends reads that one's end value.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const Entry& a, const Entry& b) { return a.start < b.start; });
}

void SequenceTween::DrawRound(int loop, float loopTime) {
    const float eased = Evaluate(ease, RoundFraction(loop, loopTime));
    // The clamp keeps an overshooting ease on the timeline. With a duration of 4, a linear yoyo's
    // way back at 1 s gives 0.75 and so target 3.
    const float target = std::clamp(eased * duration, 0.0f, duration);
    if (target >= _cursor) {
        MoveForward(target);
    } else {
        MoveBackward(target);
    }
}

void SequenceTween::BeginRound(int loop) {
    // Incremental comes here too and so replays like a restart. A yoyo's odd rounds need nothing:
    // DrawRound moves back from where the cursor stands.
    if (loopType != LoopType::Yoyo) {
        RewindNested();
    } else if (loop % 2 == 0) {
        // Back at the start after a way back: the timeline plays forwards again.
        for (Entry& entry : _entries)
            entry.reached = false;
        _cursor = -1;
    }
}

void SequenceTween::RewindNested() {
    // Latest first, so values that several nested tweens drive end at the earliest start.
    for (auto it = _entries.rbegin(); it != _entries.rend() && !IsKilled(); ++it) {
        if (it->tween)
            it->tween->Rewind();
        it->reached = false;
    }
    // Below 0, so that entries at second 0 count as not yet passed and fire again.
    _cursor = -1;
}

void SequenceTween::KillNested(bool withActions) {
    for (Entry& entry : _entries) {
        if (entry.tween)
            entry.tween->Die(withActions);
    }
}

bool SequenceTween::CanChange() const {
    if (IsKilled())
        return Refuse("it was killed");
    // An action fired inside MoveForward that added an entry could reallocate _entries under the
    // loop.
    if (IsStarted())
        return Refuse("it already started; add everything before its first step");
    return true;
}

bool SequenceTween::Place(float atTime, std::shared_ptr<Tween> tween) {
    if (!CanChange())
        return false;
    if (!tween || !tween->IsActive())
        return Refuse("the tween to add is gone");
    if (tween.get() == this)
        return Refuse("a sequence cannot hold itself");
    if (tween->Parent() != nullptr)
        return Refuse("the tween already belongs to a sequence");
    if (tween->IsStarted())
        return Refuse("the tween to add already started");
    // An infinite span would make the whole sequence infinitely long.
    if (tween->loops < 0) {
        Log::Warning("Tween sequence: an endless loop inside a sequence plays once");
        tween->loops = 1;
    }
    tween->_parent = this;
    Entry entry;
    // Placed at 2 s, a tween with delay 0.5, duration 1 and 2 loops gets start 2.5 and span 2, so
    // the sequence lasts at least 4.5 s. _lastStart becomes 2, since a joined tween adds its own
    // delay.
    entry.start = atTime + std::max(tween->delay, 0.0f);
    entry.span = tween->FullDuration();
    entry.tween = std::move(tween);
    _lastStart = atTime;
    duration = std::max(duration, entry.start + entry.span);
    _entries.push_back(std::move(entry));
    return true;
}

void SequenceTween::MoveForward(float target) {
    for (Entry& entry : _entries) {
        if (IsKilled())
            return;
        const float end = entry.start + entry.span;
        if (!entry.tween) {
            if (_cursor < entry.start && entry.start <= target)
                Fire(entry.action);
            continue;
        }
        if (target < entry.start || _cursor >= end)
            continue;
        Tween& nested = *entry.tween;
        if (!nested.Begin() || IsKilled())
            return;
        nested.Seek(std::min(target - entry.start, entry.span));
        if (IsKilled())
            return;
        // An ease that dips back over this end and passes it again must not complete the tween
        // twice in one round.
        if (target >= end && !entry.reached) {
            entry.reached = true;
            Fire(nested.onComplete);
        }
    }
    if (!IsKilled())
        _cursor = target;
}

// Latest first, so where tweens share a value the earliest has the last word. Actions and
// completions do not run on the way back.
void SequenceTween::MoveBackward(float target) {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (IsKilled())
            return;
        if (!it->tween || !it->tween->IsStarted())
            continue;
        if (target >= it->start + it->span || _cursor <= it->start)
            continue;
        // A target before the start gives 0, which puts the nested tween back at its start.
        it->tween->Seek(std::max(target - it->start, 0.0f));
    }
    if (!IsKilled())
        _cursor = target;
}

}  // namespace tuvelo
