#include "platform/workahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <pthread.h>
#include <sched.h>

namespace {
int policyOfThisThread() {
    int policy = -1;
    sched_param param{};
    pthread_getschedparam(pthread_self(), &policy, &param);
    return policy;
}
} // namespace

TEST(WorkAhead, RunsOnIdleCoresAndGivesItsResultWhenTaken) {
    std::promise<int> seen;
    std::future<int> policy = seen.get_future();
    WorkAhead<int> ahead([&] {
        seen.set_value(policyOfThisThread());
        return 42;
    });
    EXPECT_EQ(policy.get(), SCHED_IDLE);
    EXPECT_EQ(ahead.take(), 42);
}

// Left to idle cores, the rest of a work taken while it runs would wait on a busy machine
// for as long as the machine stays busy.
TEST(WorkAhead, TakenBeforeItEndsItRunsOnAtNormalPriority) {
    std::promise<void> started;
    std::future<void> running = started.get_future();
    WorkAhead<int> ahead([&] {
        started.set_value();
        while (policyOfThisThread() == SCHED_IDLE)
            std::this_thread::yield();
        return policyOfThisThread();
    });
    running.wait();
    EXPECT_EQ(ahead.take(), SCHED_OTHER);
}

TEST(WorkAhead, WorkNeverTakenIsWaitedForAtItsEnd) {
    std::atomic<bool> done{false};
    {
        WorkAhead<bool> ahead([&] {
            done = true;
            return true;
        });
    }
    EXPECT_TRUE(done);
}
