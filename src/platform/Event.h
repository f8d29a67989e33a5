#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tuvelo {

namespace detail {
/// What a subscription token points back to; lives as long as its event.
class EventStateBase {
public:
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

/// A move-only token of one subscription: dropping it undoes the subscription. It stays safe
/// when the event is gone first.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> event, std::uint64_t id)
        : _event(std::move(event)), _id(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : _event(std::move(other._event)), _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _event = std::move(other._event);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    /// Leaves the event now (no effect when already left or when the event is gone).
    void Reset() {
        if (_id != 0) {
            if (auto event = _event.lock())
                event->Remove(_id);
        }
        _event.reset();
        _id = 0;
    }
    bool IsActive() const { return _id != 0 && !_event.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> _event;
    std::uint64_t _id = 0;
};

/// The subscriptions a component holds between its OnEnable and OnDisable.
class Subscriptions {
public:
    Subscriptions& operator+=(Subscription s) {
        _items.push_back(std::move(s));
        return *this;
    }
    void Clear() { _items.clear(); }
    bool Empty() const { return _items.empty(); }

private:
    std::vector<Subscription> _items;
};

/// A typed event. Handlers run in subscription order; the handler set is taken when a raise
/// starts, so subscribing or leaving during a delivery changes only later raises, and a raise
/// from inside a handler completes (depth first) before the outer raise goes on.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = _state->nextId++;
        _state->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(handler)}));
        return Subscription(_state, id);
    }

    /// Binds a member function of `object`, which must outlive the returned token.
    template <typename T>
    [[nodiscard]] Subscription Subscribe(T* object, void (T::*method)(Args...)) {
        return Subscribe([object, method](Args... args) { (object->*method)(args...); });
    }

    template <typename... A>
    void Raise(A&&... args) const {
        if (_state->slots.empty())
            return;
        // A copy of the set, so that changes made by handlers wait for the next raise.
        const std::vector<std::shared_ptr<Slot>> snapshot = _state->slots;
        for (const auto& slot : snapshot)
            slot->handler(args...);
    }

    bool HasSubscribers() const { return !_state->slots.empty(); }
    std::size_t SubscriberCount() const { return _state->slots.size(); }
    /// Drops every subscription; their tokens become inert.
    void Clear() { _state->slots.clear(); }

private:
    struct Slot {
        std::uint64_t id;
        Handler handler;
    };
    struct State final : detail::EventStateBase {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 1;
        void Remove(std::uint64_t id) override {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if ((*it)->id == id) {
                    slots.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<State> _state;
};

}  // namespace tuvelo
