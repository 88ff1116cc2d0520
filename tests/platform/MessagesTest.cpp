/*
 * Tests the port that carries numbered messages to a target living on one Qt thread. Posts are
 * queued and handled when that thread pumps its events; a send from a worker blocks until the
 * handler has returned a value, the caller is stopped or the target is destroyed. Events are
 * handled only when a test calls Pump, so each test decides when delivery happens and can look at
 * the state before it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Messages.h"

namespace {

enum TestMessage : unsigned {
    WM_TEST_COUNT = 0x401,
    WM_TEST_STATUS = 0x402,
    WM_TEST_SEND = 0x403,
};

struct Received {
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
};

// Answers each message with twice its wParam, so a send's result shows that the handler's value
// came back: 21 gives 42. m_OnOwnThread turns false for good once a message is handled on a thread
// other than the one that built the target.
class RecordingTarget : public MessageTarget {
public:
    intptr_t OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Received.push_back({message, wParam, lParam});
        m_OnOwnThread = m_OnOwnThread && QThread::currentThread() == m_Thread;
        return static_cast<intptr_t>(wParam) * 2;
    }
    std::vector<Received> Taken()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Received;
    }
    bool m_OnOwnThread = true;

private:
    QThread* m_Thread = QThread::currentThread();
    std::mutex m_Mutex;
    std::vector<Received> m_Received;
};

class MessagesTest : public testing::Test {
protected:
    // Qt needs an application object to deliver queued events. It is created once and kept for the
    // whole run, and its arguments are static because Qt requires them to live as long as it does.
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) s_App = new QCoreApplication(s_Argc, s_Argv);
    }
    static void Pump() { QCoreApplication::processEvents(); }

    // Waits, pumping nothing, until the flag is set: the worker has reached its blocking call.
    static void WaitFor(const std::atomic<bool>& flag)
    {
        // Gives up after 5000 rounds of at least 1 ms, so a worker that never starts fails the
        // test instead of hanging it.
        for (int i = 0; i < 5000 && !flag; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(flag);
    }

    static inline int s_Argc = 1;
    static inline char s_Name[] = "messages";
    static inline char* s_Argv[] = {s_Name, nullptr};
    static inline QCoreApplication* s_App = nullptr;
};

TEST_F(MessagesTest, PostsFromSeveralThreadsArriveInEachSendersOrder)
{
    RecordingTarget target;
    MessagePort port = target.Port();
    constexpr int kPerThread = 500;
    std::vector<std::thread> senders;
    for (int t = 0; t < 3; ++t) {
        senders.emplace_back([port, t] {
            for (int i = 0; i < kPerThread; ++i) PostMessage(port, WM_TEST_COUNT, i, t);
        });
    }
    // Joining before the last post puts all 1500 worker messages ahead of it in the queue, so one
    // pump delivers 3 * 500 + 1 = 1501 in a known overall shape.
    for (std::thread& s : senders) s.join();
    PostMessage(port, WM_TEST_COUNT, kPerThread, 9);  // the UI thread's own post comes last
    Pump();

    std::vector<Received> got = target.Taken();
    ASSERT_EQ(got.size(), 3u * kPerThread + 1);
    // lParam names the sender and next counts for each one: the three may interleave freely, but
    // each sender's wParam must run 0, 1, 2 and so on.
    int next[3] = {0, 0, 0};
    for (size_t k = 0; k + 1 < got.size(); ++k) {
        ASSERT_GE(got[k].lParam, 0);
        ASSERT_LT(got[k].lParam, 3);
        EXPECT_EQ(got[k].wParam, static_cast<uintptr_t>(next[got[k].lParam]++));
    }
    EXPECT_EQ(got.back().lParam, 9);
    EXPECT_TRUE(target.m_OnOwnThread);
}

TEST_F(MessagesTest, SendOnTheTargetsThreadIsHandledAtOnce)
{
    RecordingTarget target;
    // There is no Pump here: waiting for the queue on the very thread that empties it would never
    // end, so the handler has to run inside the call.
    EXPECT_EQ(SendMessage(target.Port(), WM_TEST_SEND, 21, 0), std::optional<intptr_t>(42));
    EXPECT_EQ(target.Taken().size(), 1u);
}

TEST_F(MessagesTest, SendFromAWorkerBlocksUntilHandled)
{
    RecordingTarget target;
    MessagePort port = target.Port();
    std::atomic<bool> sending{false}, returned{false};
    std::optional<intptr_t> result;
    std::thread worker([&] {
        sending = true;
        result = SendMessage(port, WM_TEST_SEND, 5, 0);
        returned = true;
    });
    WaitFor(sending);
    // The flag is set just before the call, so this pause gives the worker time to get into the
    // send and block there.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(returned);  // nobody has handled it yet
    EXPECT_TRUE(target.Taken().empty());

    while (!returned) Pump();
    worker.join();
    EXPECT_EQ(result, std::optional<intptr_t>(10));
    EXPECT_TRUE(target.m_OnOwnThread);
}

TEST_F(MessagesTest, StopWhileASendIsPendingReleasesTheWorkerAndWithdrawsTheMessage)
{
    RecordingTarget target;
    MessagePort port = target.Port();
    std::stop_source stop;
    std::atomic<bool> sending{false};
    // Starts with a value, so that the nullopt checked below can only have come from the send.
    std::optional<intptr_t> result = 1;
    std::thread worker([&] {
        sending = true;
        result = SendMessage(port, WM_TEST_SEND, 5, 0, stop.get_token());
    });
    WaitFor(sending);
    // The stop may come before the message is queued or after; in both cases the send must give
    // nullopt and leave nothing for the later pump.
    stop.request_stop();
    worker.join();  // would hang if the send ignored the stop
    EXPECT_EQ(result, std::nullopt);

    Pump();
    EXPECT_TRUE(target.Taken().empty());
}

TEST_F(MessagesTest, StatusMessagesCoalesceToTheNewestWhileOneIsPending)
{
    RecordingTarget target;
    MessagePort port = target.Port();
    PostMessage(port, WM_TEST_COUNT, 1, 0);
    // A hundred posts become one entry: the first takes its place behind count 1, and the later
    // ones only replace its values, which end as 99 and -99.
    for (int i = 0; i < 100; ++i) PostStatusMessage(port, WM_TEST_STATUS, i, -i);
    PostMessage(port, WM_TEST_COUNT, 2, 0);
    Pump();
    PostStatusMessage(port, WM_TEST_STATUS, 500, 0);  // delivered, so the next one queues again
    Pump();

    std::vector<Received> got = target.Taken();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].wParam, 1u);
    EXPECT_EQ(got[1].message, WM_TEST_STATUS);  // keeps its place in the queue
    EXPECT_EQ(got[1].wParam, 99u);
    EXPECT_EQ(got[1].lParam, -99);
    EXPECT_EQ(got[2].wParam, 2u);
    EXPECT_EQ(got[3].wParam, 500u);
}

TEST_F(MessagesTest, MessagesToADestroyedTargetAreDropped)
{
    MessagePort port;
    {
        RecordingTarget target;
        port = target.Port();
        EXPECT_TRUE(port.IsOpen());
        EXPECT_TRUE(PostMessage(port, WM_TEST_COUNT, 1, 0));
        EXPECT_TRUE(PostStatusMessage(port, WM_TEST_STATUS, 1, 0));
    }
    Pump();  // the queued ones go with the target
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(PostMessage(port, WM_TEST_COUNT, 2, 0));
    EXPECT_FALSE(PostStatusMessage(port, WM_TEST_STATUS, 2, 0));
    EXPECT_EQ(SendMessage(port, WM_TEST_SEND, 2, 0), std::nullopt);
    EXPECT_FALSE(PostMessage(MessagePort(), WM_TEST_COUNT, 2, 0));
}

TEST_F(MessagesTest, DestroyingTheTargetReleasesAWaitingSender)
{
    auto target = std::make_unique<RecordingTarget>();
    MessagePort port = target->Port();
    std::atomic<bool> sending{false};
    std::optional<intptr_t> result = 1;
    std::thread worker([&] {
        sending = true;
        result = SendMessage(port, WM_TEST_SEND, 5, 0);
    });
    WaitFor(sending);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let the send reach the queue
    // Destroys the target while the send is still unhandled; the join below would hang if that did
    // not wake the sender.
    target.reset();
    worker.join();
    EXPECT_EQ(result, std::nullopt);
}

TEST_F(MessagesTest, WithdrawingOneNumberLeavesTheOthersQueuedInOrder)
{
    RecordingTarget target;
    MessagePort port = target.Port();
    PostMessage(port, WM_TEST_COUNT, 1, 0);
    PostStatusMessage(port, WM_TEST_STATUS, 7, 0);
    PostMessage(port, WM_TEST_STATUS, 8, 0);
    PostMessage(port, WM_TEST_COUNT, 2, 0);
    // The count takes in both the status post and the plain post of that number; the second call
    // finds none left.
    EXPECT_EQ(WithdrawMessages(port, WM_TEST_STATUS), 2);
    EXPECT_EQ(WithdrawMessages(port, WM_TEST_STATUS), 0);
    EXPECT_TRUE(target.Taken().empty());  // nothing was delivered on the way

    // A status posted after the withdrawal is queued anew and arrives; the withdrawn ones do not.
    PostStatusMessage(port, WM_TEST_STATUS, 9, 0);
    PostMessage(port, WM_TEST_COUNT, 3, 0);
    Pump();
    std::vector<std::pair<unsigned, uintptr_t>> got;
    for (const Received& r : target.Taken()) got.emplace_back(r.message, r.wParam);
    const std::vector<std::pair<unsigned, uintptr_t>> want{
        {WM_TEST_COUNT, 1}, {WM_TEST_COUNT, 2}, {WM_TEST_STATUS, 9}, {WM_TEST_COUNT, 3}};
    EXPECT_EQ(got, want);

    // The count stays right after the withdrawn events were skipped.
    PostMessage(port, WM_TEST_STATUS, 10, 0);
    EXPECT_EQ(WithdrawMessages(port, WM_TEST_STATUS), 1);
    Pump();
    EXPECT_EQ(target.Taken().size(), want.size());
}

}  // namespace
