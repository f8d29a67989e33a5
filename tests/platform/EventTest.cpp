/*
 * Pins down how events deliver: in subscription order, to the handlers present when the raise
 * began, with nested raises finished before the outer one goes on. A handler stays subscribed as
 * long as its token lives and is not reset, and a token may outlive its event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace tuvelo {
namespace {

TEST(Event, HandlersRunInSubscriptionOrderAndTokensLeave) {
    Event<int> ev;
    std::vector<std::string> calls;
    Subscription a = ev.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Subscription b = ev.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    ev.Raise(1);
    a.Reset();
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    {
        Subscription scoped = ev.Subscribe([&](int) { calls.push_back("scoped"); });
    }
    EXPECT_EQ(ev.SubscriberCount(), 1u) << "a dropped token leaves";
}

TEST(Event, TheHandlerSetIsTakenWhenARaiseStarts) {
    Event<> ev;
    std::vector<std::string> calls;
    // Both tokens are declared before the handler that captures them by reference, so they outlive
    // its subscription.
    Subscription late;
    Subscription second;
    Subscription first = ev.Subscribe([&] {
        calls.push_back("first");
        late = ev.Subscribe([&] { calls.push_back("late"); });
        second.Reset();
    });
    second = ev.Subscribe([&] { calls.push_back("second"); });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}))
        << "joining or leaving inside a delivery changes only later raises";
    calls.clear();
    // With first gone, the next raise reaches only late, which joined during the earlier raise;
    // second left during it.
    first.Reset();
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(Event, NestedRaisesCompleteDepthFirst) {
    Event<std::string> ev;
    std::vector<std::string> calls;
    Subscription a = ev.Subscribe([&](std::string m) {
        calls.push_back("a:" + m);
        // Only the outer message raises again; without this condition the handler would call
        // itself without end.
        if (m == "outer")
            ev.Raise(std::string("inner"));
    });
    Subscription b = ev.Subscribe([&](std::string m) { calls.push_back("b:" + m); });
    ev.Raise(std::string("outer"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:outer", "a:inner", "b:inner", "b:outer"}));
}

TEST(Event, TokensOutlivingTheirEventAreSafe) {
    Subscription token;
    Subscriptions group;
    {
        auto ev = std::make_unique<Event<>>();
        token = ev->Subscribe([] {});
        group += ev->Subscribe([] {});
        EXPECT_TRUE(token.IsActive());
    }
    // The event died with the block, so the token turns inactive, and resetting, clearing or
    // moving what is left must still work.
    EXPECT_FALSE(token.IsActive());
    token.Reset();
    group.Clear();
    Subscription moved = std::move(token);
    EXPECT_FALSE(moved.IsActive());
}

TEST(Event, MemberFunctionsBindToTheirObject) {
    struct Listener {
        int total = 0;
        void Handle(int v) { total += v; }
    } listener;
    Event<int> ev;
    Subscription s = ev.Subscribe(&listener, &Listener::Handle);
    ev.Raise(2);
    ev.Raise(3);
    EXPECT_EQ(listener.total, 5);
}

}  // namespace
}  // namespace tuvelo
