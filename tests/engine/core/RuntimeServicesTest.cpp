/*
 * Checks the lifetime of services owned by a Runtime and of the current runtime itself. First and
 * Second log their construction and destruction through g_log, and a component logs what it can
 * still find in OnDestroy, so one list shows the whole teardown order. Inner scopes end a runtime
 * at a chosen point, because only one may be alive at a time.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace zorbin {
namespace {

// Written without a null check, so it must be set before a First or Second is made and stay valid
// until the runtime holding them is gone.
std::vector<std::string>* g_log = nullptr;

struct First {
    First() { g_log->push_back("make first"); }
    ~First() { g_log->push_back("end first"); }
    int value = 1;
};

struct Second {
    // Find gives null for a missing service, so it can be used to test for presence, whereas Get
    // aborts.
    Second() { g_log->push_back("make second"); }
    // A service made later may still reach one made before it.
    ~Second() { g_log->push_back(Runtime::Current().Find<First>() ? "end second, first alive" : "end second alone"); }
};

class ReachesAtTeardown final : public Component {
public:
    void OnDestroy() override {
        g_log->push_back(Runtime::Current().Find<First>() ? "destroy sees first" : "destroy sees nothing");
    }
};

TEST(RuntimeServices, DestroyedNewestFirstAfterTheScenes) {
    std::vector<std::string> log;
    g_log = &log;
    {
        // Scoped so that the destructor writes its entries before the log is compared and g_log is
        // cleared.
        Runtime rt;
        rt.Emplace<First>();
        rt.Emplace<Second>();
        GameObject::Create("Holder").AddComponent<ReachesAtTeardown>();
        EXPECT_EQ(rt.Get<First>().value, 1);
        // The same address shows that the existing service was returned; a new one would also add
        // a second "make first" to the log.
        EXPECT_EQ(&rt.GetOrEmplace<First>(), &rt.Get<First>());
    }
    g_log = nullptr;
    const std::vector<std::string> want = {"make first", "make second", "destroy sees first",
                                           "end second, first alive", "end first"};
    EXPECT_EQ(log, want);
}

TEST(RuntimeServices, EachRuntimeStartsWithItsOwn) {
    struct Counter {
        int n = 0;
    };
    {
        HeadlessBackend backend;
        EXPECT_EQ(backend.GetRuntime().Find<Counter>(), nullptr);
        // The changed value would show up as 5 below if a service outlived its backend. This
        // backend must be gone before the next one is built.
        backend.GetRuntime().GetOrEmplace<Counter>().n = 5;
    }
    HeadlessBackend backend;
    EXPECT_EQ(backend.GetRuntime().GetOrEmplace<Counter>().n, 0);
}

TEST(RuntimeServices, CurrentIsSetByScope) {
    EXPECT_FALSE(Runtime::HasCurrent());
    {
        Runtime rt;
        EXPECT_TRUE(Runtime::HasCurrent());
        EXPECT_EQ(&Runtime::Current(), &rt);
    }
    EXPECT_FALSE(Runtime::HasCurrent());
}

TEST(RuntimeServicesDeathTest, SecondRuntimeWhileOneIsAlive) {
    // The threadsafe style runs the test again in a new process for the death check, rather than
    // continuing from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Runtime first;
            Runtime second;
        },
        "zorbin: a second Runtime was created while one is alive");
}

#ifndef NDEBUG
TEST(RuntimeServicesDeathTest, CurrentWithNoRuntimeAlive) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected text is a regular expression, so the parentheses are escaped. This test and the
    // next are compiled only when NDEBUG is not defined.
    EXPECT_DEATH((void)Runtime::Current(), "zorbin: Runtime::Current\\(\\) used with no runtime alive");
}

TEST(RuntimeServicesDeathTest, ServiceTheRuntimeDoesNotHave) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Runtime rt;
            (void)rt.Get<First>();
        },
        "zorbin: a service was used that this runtime does not have");
}
#endif

}  // namespace
}  // namespace zorbin
