#pragma once

#include <memory>
#include <vector>

#include "platform/Routine.h"
#include "platform/Time.h"

namespace tuvelo {

/// Runs the routines of one scene: starts them, resumes them at their stage of the frame and
/// stops them with their owner.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(&time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine at once up to its first wait and keeps it if it did not end there.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const Component* owner);
    void StopAll();

    /// Resumes the routines whose seconds, frames or conditions are due (after Update).
    void ResumeDue();
    /// Resumes the routines that wait for the end of the frame.
    void ResumeEndOfFrame();

    std::size_t RunningCount() const;

    // Used by the wait awaiters.
    const Time& Clock() const { return *_time; }
    bool InEndOfFrameStage() const { return _inEndOfFrame; }

private:
    struct Entry {
        std::shared_ptr<detail::RoutineState> state;
        Routine routine;
    };
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Sweep();
    bool IsDue(const detail::RoutineState& s) const;

    const Time* _time;
    std::vector<std::unique_ptr<Entry>> _entries;
    bool _inEndOfFrame = false;
    int _depth = 0;  // nesting of resumes; entries are swept only at depth 0
};

}  // namespace tuvelo
