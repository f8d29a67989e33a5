/*
 * Suspends coroutines on wait objects and resumes them frame by frame. Awaiting a wait records its
 * kind, its due time or frame and the innermost coroutine in the shared RoutineState; ResumeDue
 * and ResumeEndOfFrame later read that record and pass due entries to Resume, which continues the
 * coroutine. Stopping sets a flag first and destroys the coroutine frame at once only if it is not
 * executing. Ended entries stay in the list until Sweep runs with no resume in progress.
 */
#include "platform/Routine.h"

#include <algorithm>
#include <cassert>

#include "platform/Log.h"
#include "platform/RoutineScheduler.h"

namespace tuvelo {
namespace {

detail::RoutineState& StateOf(Routine::Handle h) {
    assert(h.promise().state && "a wait was awaited outside a started routine");
    return *h.promise().state;
}

// Has to run before a wait fills in its target frame, which builds on frameAtYield. The innermost
// coroutine becomes current, so Resume continues a nested routine directly and not the one that
// awaits it.
void Suspend(Routine::Handle h, detail::RoutineState::Wait wait) {
    auto& s = StateOf(h);
    s.wait = wait;
    s.current = h;
    s.frameAtYield = s.scheduler->Clock().frameCount;
}

}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, detail::RoutineState::Wait::ScaledSeconds);
    auto& s = StateOf(h);
    // Asked at time 2.0 with 0.5 seconds, this gives 2.5; the routine continues on the first later
    // frame whose clock has reached that.
    s.resumeAt = s.scheduler->Clock().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Suspend(h, detail::RoutineState::Wait::RealSeconds);
    auto& s = StateOf(h);
    s.resumeAt = s.scheduler->Clock().unscaledTime + seconds;
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, detail::RoutineState::Wait::EndOfFrame);
    auto& s = StateOf(h);
    // Asked during the end-of-frame stage itself: the end of the next frame.
    s.targetFrame = s.frameAtYield + (s.scheduler->InEndOfFrameStage() ? 1 : 0);
}

void WaitForFrames::await_suspend(Routine::Handle h) const {
    Suspend(h, detail::RoutineState::Wait::Frames);
    auto& s = StateOf(h);
    // Asked in frame 10, a count of 3 gives frame 13, while 0 or a negative count is raised to 1
    // and gives frame 11.
    s.targetFrame = s.frameAtYield + std::max(frames, 1);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    Suspend(h, detail::RoutineState::Wait::Until);
    StateOf(h).until = std::move(predicate);
}

void WaitForRoutine::await_suspend(Routine::Handle h) {
    Suspend(h, detail::RoutineState::Wait::Until);
    // The captured handle is a weak reference, so waiting does not keep the other routine's state
    // alive. If that routine has already ended, the wait still lasts until a later frame, because
    // IsDue does not ask in the frame of the suspension.
    StateOf(h).until = [r = routine] { return !r.IsRunning(); };
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.IsValid())
        return {};
    auto entry = std::make_unique<Entry>();
    entry->state = std::make_shared<detail::RoutineState>();
    entry->state->owner = owner;
    entry->state->scheduler = this;
    entry->state->current = routine.GetHandle();
    // The promise holds a plain pointer, kept valid by the entry's shared state. It must be set
    // before the first resume, since the first wait looks its state up here.
    routine.GetHandle().promise().state = entry->state.get();
    entry->routine = std::move(routine);
    RoutineHandle handle(entry->state);
    // The entry lives on the heap, so this reference holds when routines started during Resume
    // make the list grow.
    Entry& ref = *entry;
    _entries.push_back(std::move(entry));
    Resume(ref);
    return handle;
}

void RoutineScheduler::Resume(Entry& entry) {
    auto& s = *entry.state;
    s.wait = detail::RoutineState::Wait::None;
    s.running = true;
    // While the depth is above zero Sweep erases nothing, which keeps the entry valid even if the
    // routine itself calls StopAll.
    ++_depth;
    s.current.resume();
    --_depth;
    s.running = false;
    // A routine stopped while it ran (its owner disabled itself) dies at its next wait.
    if (s.done || s.stopped)
        Finish(entry);
}

void RoutineScheduler::Finish(Entry& entry) {
    entry.state->stopped = entry.state->stopped || !entry.state->done;
    entry.state->until = nullptr;
    entry.routine = Routine();  // destroys the frame and every nested one
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto state = handle.State().lock();
    if (!state || state->done || state->stopped)
        return;
    // Set before the frame is destroyed, so destructors of the routine's locals that ask the
    // handle or call Stop again already find it ended.
    state->stopped = true;
    if (state->running)
        return;  // finished by Resume when it returns
    for (auto& e : _entries) {
        if (e->state == state)
            Finish(*e);
    }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // Goes by index because destroying a frame runs its locals' destructors, and a routine started
    // there may grow the list.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = *_entries[i];
        if (e.state->owner != owner || e.state->done || e.state->stopped)
            continue;
        e.state->stopped = true;
        if (!e.state->running)
            Finish(e);
    }
}

void RoutineScheduler::StopAll() {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = *_entries[i];
        if (e.state->done || e.state->stopped)
            continue;
        e.state->stopped = true;
        if (!e.state->running)
            Finish(e);
    }
    Sweep();
}

bool RoutineScheduler::IsDue(const detail::RoutineState& s) const {
    using Wait = detail::RoutineState::Wait;
    const int frame = _time->frameCount;
    switch (s.wait) {
        case Wait::ScaledSeconds:
            // The frame test keeps a wait of 0 from ending in the frame that asked for it: time
            // alone would already satisfy it.
            return frame > s.frameAtYield && _time->time >= s.resumeAt;
        case Wait::RealSeconds:
            return frame > s.frameAtYield && _time->unscaledTime >= s.resumeAt;
        case Wait::Frames:
            return frame >= s.targetFrame;
        case Wait::Until:
            return frame > s.frameAtYield && s.until && s.until();
        case Wait::EndOfFrame:
        case Wait::None:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    // Routines started during this pass wait for the next one.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *_entries[i];
        if (e.state->done || e.state->stopped || e.state->running)
            continue;
        if (IsDue(*e.state))
            Resume(e);
    }
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    _inEndOfFrame = true;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *_entries[i];
        const auto& s = *e.state;
        if (s.done || s.stopped || s.running)
            continue;
        // The frame may already be past the target: a wait asked for in frame 10 after this stage
        // has target 10 and is met in frame 11.
        if (s.wait == detail::RoutineState::Wait::EndOfFrame &&
            _time->frameCount >= s.targetFrame) {
            Resume(e);
        }
    }
    _inEndOfFrame = false;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (_depth > 0)
        return;
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) {
        return (e->state->done || e->state->stopped) && !e->state->running;
    });
}

std::size_t RoutineScheduler::RunningCount() const {
    // Ended entries linger until the next Sweep, so the size of the list could be too high.
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [](auto& e) {
        return !e->state->done && !e->state->stopped;
    }));
}

}  // namespace tuvelo
