/*
 * Pins down the event set's contract, first on one thread and then across two. A wait gives the
 * lowest set event within its mask, or kTimedOut when none is set, and leaves that event set. A
 * zero time-out turns the wait into a poll, so most checks need no second thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/EventSet.h"

namespace {

using namespace std::chrono_literals;

TEST(EventSetTest, WaitGivesTheLowestSetEventAndEventsStaySetUntilReset)
{
    EventSet events;
    EXPECT_EQ(events.Wait(0ms), EventSet::kTimedOut);
    events.Set(3);
    events.Set(1);
    EXPECT_EQ(events.Wait(0ms), 1);
    EXPECT_EQ(events.Wait(0ms), 1);  // manual reset: a wait does not clear it
    events.Reset(1);
    EXPECT_EQ(events.Wait(0ms), 3);
    EXPECT_TRUE(events.IsSet(3));
    events.ResetAll();
    EXPECT_FALSE(events.IsSet(3));
    EXPECT_EQ(events.Wait(0ms), EventSet::kTimedOut);
}

TEST(EventSetTest, WaitLooksOnlyAtItsMask)
{
    EventSet events;
    events.Set(0);
    events.Set(2);
    // Event 0 is set and lower, but it lies outside the mask, so 2 is the answer.
    EXPECT_EQ(events.Wait(0ms, EventSet::Bit(2) | EventSet::Bit(4)), 2);
    EXPECT_EQ(events.Wait(0ms, EventSet::Bit(4)), EventSet::kTimedOut);
    EXPECT_EQ(events.Wait(EventSet::Bit(2) | EventSet::Bit(4)), 2);  // without a time-out
}

TEST(EventSetTest, ASetFromAnotherThreadEndsAWait)
{
    EventSet events;
    std::thread setter([&] {
        std::this_thread::sleep_for(5ms);
        events.Set(0);
    });
    const auto start = std::chrono::steady_clock::now();
    // The limit is far above the setter's 5ms, so ending within 5s shows that Set woke the wait.
    EXPECT_EQ(events.Wait(10s), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    setter.join();
}

}  // namespace
