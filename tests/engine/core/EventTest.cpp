#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace zorbin {
namespace {

TEST(EventTest, InvokesInSubscriptionOrderAndRemovesByToken) {
    Event<int> e;
    std::vector<std::string> calls;
    e.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    auto b = e.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
    e.Invoke(1);
    e.Remove(b);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
    EXPECT_TRUE(e.HasSubscribers());
}

TEST(EventTest, ChangesDuringInvokeAreSafe) {
    Event<> e;
    std::vector<std::string> calls;
    Event<>::Token self = 0, later = 0;
    // Removes itself, removes a later subscriber and adds one (many, to force reallocation).
    self = e.Add([&] {
        calls.push_back("self");
        e.Remove(self);
        e.Remove(later);
        for (int i = 0; i < 64; ++i) e.Add([&] { calls.push_back("added"); });
    });
    later = e.Add([&] { calls.push_back("later"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls.size(), 64u);
}

TEST(EventTest, EmptyAfterRemovingEverything) {
    Event<> e;
    auto t = e.Add([] {});
    e.Remove(t);
    EXPECT_FALSE(e.HasSubscribers());
    e.Invoke();
}

}  // namespace
}  // namespace zorbin
