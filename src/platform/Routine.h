#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace tuvelo {

class Component;
class RoutineScheduler;

namespace detail {

/// What a suspended routine waits for; one per started routine, shared by its nested calls.
struct RoutineState {
    enum class Wait { None, ScaledSeconds, RealSeconds, Frames, EndOfFrame, Until };

    Wait wait = Wait::None;
    float resumeAt = 0;    // clock value at which a seconds-wait ends
    int frameAtYield = 0;  // frame in which the routine suspended
    int targetFrame = 0;   // for frame and end-of-frame waits
    std::function<bool()> until;
    std::coroutine_handle<> current;  // innermost suspended frame
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

}  // namespace detail

/// A routine: a coroutine that a component starts and owns. It waits with
/// `co_await WaitForSeconds(s)` and friends, and may `co_await` another `Routine` to run it to
/// its end. Stopping it destroys its frame, so its locals' destructors run; it never resumes
/// after its owner was stopped, deactivated or destroyed. Take parameters by value.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one, if any

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation)
                    return p.continuation;
                if (p.state)
                    p.state->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    Handle GetHandle() const { return _handle; }

    // Awaiting a Routine runs it inside the caller, which resumes when it ends.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept {
        _handle.promise().state = caller.promise().state;
        _handle.promise().continuation = caller;
        return _handle;
    }
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

/// Names a started routine; stays safe to ask after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : _state(std::move(s)) {}
    bool IsRunning() const {
        auto s = _state.lock();
        return s && !s->done && !s->stopped;
    }
    std::weak_ptr<detail::RoutineState> State() const { return _state; }

private:
    std::weak_ptr<detail::RoutineState> _state;
};

namespace detail {
/// Base of the wait awaiters: records the wait in the routine's state and suspends.
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of scaled game time (stands still while timeScale is 0). A wait of 0 or
/// less resumes on the next frame, never inside the call.
struct WaitForSeconds : detail::WaitAwaiter {
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
    float seconds;
};

/// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime : detail::WaitAwaiter {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
    float seconds;
};

/// Resumes after every other stage of the frame, so it sees the frame's settled state.
struct WaitForEndOfFrame : detail::WaitAwaiter {
    void await_suspend(Routine::Handle h) const;
};

/// Resumes `frames` frames later (at least one).
struct WaitForFrames : detail::WaitAwaiter {
    explicit WaitForFrames(int n = 1) : frames(n) {}
    void await_suspend(Routine::Handle h) const;
    int frames;
};

/// Resumes on the first later frame on which `predicate` answers true.
struct WaitUntil : detail::WaitAwaiter {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Routine::Handle h);
    std::function<bool()> predicate;
};

/// Waits for a routine started elsewhere (by `StartRoutine`) to end or be stopped.
struct WaitForRoutine : detail::WaitAwaiter {
    explicit WaitForRoutine(RoutineHandle r) : routine(std::move(r)) {}
    void await_suspend(Routine::Handle h);
    RoutineHandle routine;
};

}  // namespace tuvelo
