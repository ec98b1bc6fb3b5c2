#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace zorbin {
namespace {

TEST(EventTest, DeliversInSubscriptionOrderUntilEachSubscriptionEnds) {
    Event<int> e;
    std::vector<std::string> calls;
    auto log = [&](const char* name) { return [&calls, name](int v) { calls.push_back(name + std::to_string(v)); }; };
    Subscription a = e.Add(log("a"));
    Subscription b = e.Add(log("b"));
    auto c = std::make_unique<Subscription>(e.Add(log("c")));
    Subscription d = e.Add(log("d"));
    e.Invoke(1);
    b.Reset();               // reset
    c.reset();               // destroyed
    a = std::move(d);        // move-assigned over: a's callable ends, d's moves in and stays
    Subscription moved(std::move(a));
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "d1", "d2"}));
    EXPECT_FALSE(b.Active());
    EXPECT_FALSE(a.Active());
    EXPECT_TRUE(moved.Active());
    EXPECT_TRUE(e.HasSubscribers());
    moved.Reset();
    moved.Reset();  // a second reset does nothing
    EXPECT_FALSE(e.HasSubscribers());
    e.Invoke(3);
    EXPECT_EQ(calls.size(), 5u);
}

TEST(EventTest, EndingSubscriptionsDuringInvokeNeitherCallsTheEndedNorSkipsTheNext) {
    Event<> e;
    std::vector<std::string> calls;
    Subscription self, later, last;
    std::vector<Subscription> added;
    // Ends itself and a later subscriber mid-invoke and adds many (forcing the list to grow);
    // its own state must stay valid until it returns.
    auto name = std::make_shared<std::string>("self");
    self = e.Add([&, name] {
        self.Reset();
        later.Reset();
        for (int i = 0; i < 64; ++i) added.push_back(e.Add([&] { calls.push_back("added"); }));
        calls.push_back(*name);
    });
    later = e.Add([&] { calls.push_back("later"); });
    last = e.Add([&] { calls.push_back("last"); });
    name.reset();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls.size(), 65u);
    EXPECT_EQ(calls.front(), "last");
}

TEST(EventTest, SubscriptionsOutlivingTheirEventOrItsClearDoNothing) {
    Subscription kept, cleared;
    int calls = 0;
    {
        Event<> e;
        kept = e.Add([&] { ++calls; });
        {
            Event<> other;
            cleared = other.Add([&] { ++calls; });
            other.Clear();
            EXPECT_FALSE(other.HasSubscribers());
            EXPECT_FALSE(cleared.Active());
        }
        EXPECT_TRUE(kept.Active());
        e.Invoke();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(kept.Active());
    kept.Reset();
    Subscription moved = std::move(kept);
    EXPECT_FALSE(moved.Active());
}  // and the destructors run after the events are gone

}  // namespace
}  // namespace zorbin
