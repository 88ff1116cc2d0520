/*
 * Checks the TCP side of the link from the address and subnet rules, through the reachability
 * watch, to real frames sent over loopback to a simulated device. FakeNetwork feeds the socket its
 * adapter list and ping result through callbacks, so a test can change the network between two
 * steps, while CountingNotify counts the reachable messages that come out. Tests that step the
 * watch by hand arm a timer that won't fire and call PollReachability themselves; another lets the
 * watch thread run. Connect works only after a poll has found the module reachable, so the order
 * is poll, connect, send, receive.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "HexText.h"
#include "devsim/DeviceSimulator.h"
#include "devsim/SimTcpServer.h"
#include "link/Frames.h"
#include "link/KTVCommand.h"
#include "link/LinkNotify.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "link/Net_Socket.h"
#include "link/Ping_Net_Thread.h"
#include "link/UpdateFile.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"

namespace {

// Counts the reachable messages and drops the others. The lock is needed because the watch thread
// may post while the test thread reads the count.
class CountingNotify : public ILinkNotify {
public:
    void PostLinkMessage(unsigned message, uintptr_t, intptr_t) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (message == WM_NET_REACHABLE) ++m_nReachable;
    }
    intptr_t SendLinkMessage(unsigned, uintptr_t, intptr_t) override { return 0; }
    int Reachable() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_nReachable;
    }

private:
    mutable std::mutex m_Mutex;
    int m_nReachable = 0;
};

// No pause lasts: the watch's pauses and the module's restart wait are cut to nothing.
LinkTimings FastTimings()
{
    LinkTimings timings;
    timings.watchPeriodMs = 1;
    timings.watchPauseMs = 0;
    timings.firmwareRestartMs = 0;
    timings.pingMs = 1000;
    return timings;
}

const AdapterAddress kLoopbackAdapter{{127, 0, 0, 1}, {255, 0, 0, 0}};

// The network around the program, as the watch sees it.
struct FakeNetwork {
    // The callbacks read these members under the mutex, as the watch thread may be the caller.
    // Tests write them without it, which holds only while no polling thread is running.
    std::vector<AdapterAddress> adapters{kLoopbackAdapter};
    bool answers = true;
    int pings = 0;
    std::mutex mutex;

    CNet_Socket::AdapterSource Adapters()
    {
        // The callback keeps a pointer to this object and copies the list at each call, so later
        // changes to the list are seen. The object must outlive the socket, which it does as a
        // fixture member beside sockets local to a test.
        return [this] {
            std::lock_guard<std::mutex> lock(mutex);
            return adapters;
        };
    }
    CNet_Socket::PingRunner Ping()
    {
        // Ignores its arguments and answers at once. The count tells a test whether a poll really
        // pinged or relied on what it already knew.
        return [this](const std::string&, int, const std::function<bool()>&) {
            std::lock_guard<std::mutex> lock(mutex);
            ++pings;
            return answers;
        };
    }
};

class NetSocketTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        g_pLinkNotifyWnd = &notify;
        ASSERT_TRUE(SetDeviceIp("127.0.0.1"));
    }
    void TearDown() override { ResetLinkState(); }

    CountingNotify notify;
    FakeNetwork network;
};

struct SubnetCase {
    const char* name;
    AdapterAddress adapter;
    Ipv4Bytes device;
    bool onSubnet;
};

const SubnetCase kSubnets[] = {
    {"/24, same network", {{192, 0, 2, 7}, {255, 255, 255, 0}}, {192, 0, 2, 200}, true},
    {"/24, other network", {{192, 0, 3, 7}, {255, 255, 255, 0}}, {192, 0, 2, 200}, false},
    {"/25 compares three bytes only", {{192, 0, 2, 7}, {255, 255, 255, 128}}, {192, 0, 2, 200}, true},
    {"/25, third byte differs", {{192, 0, 9, 7}, {255, 255, 255, 128}}, {192, 0, 2, 200}, false},
    {"/16", {{10, 10, 1, 2}, {255, 255, 0, 0}}, {10, 10, 100, 254}, true},
    {"mask 0.0.0.0 never counts", {{10, 10, 100, 3}, {0, 0, 0, 0}}, {10, 10, 100, 254}, false},
    {"mask without a 255 byte never counts", {{10, 10, 100, 3}, {254, 0, 0, 0}}, {10, 10, 100, 254}, false},
    {"loopback adapter, loopback device", kLoopbackAdapter, {127, 0, 0, 1}, true},
    {"loopback adapter, any 127 address", kLoopbackAdapter, {127, 8, 9, 10}, true},
    {"loopback adapter, factory address", kLoopbackAdapter, {10, 10, 100, 254}, false},
};

TEST_F(NetSocketTest, SubnetRule)
{
    for (const SubnetCase& c : kSubnets) EXPECT_EQ(IsOnDeviceSubnet(c.adapter, c.device), c.onSubnet) << c.name;
}

TEST_F(NetSocketTest, TheFirstAdapterOnTheSubnetIsEnough)
{
    network.adapters = {{{192, 0, 2, 7}, {255, 255, 255, 0}}, kLoopbackAdapter};
    CNet_Socket socket(FastTimings(), network.Adapters(), network.Ping());
    EXPECT_TRUE(socket.IsDeviceSubnetPresent());
    network.adapters = {{{192, 0, 2, 7}, {255, 255, 255, 0}}};
    EXPECT_FALSE(socket.IsDeviceSubnetPresent());
}

TEST_F(NetSocketTest, TheSystemsLoopbackAdapterIsListed)
{
    const std::vector<AdapterAddress> adapters = ListAdapters();
    const bool found = std::any_of(adapters.begin(), adapters.end(), [](const AdapterAddress& a) {
        return a.address == kLoopbackAdapter.address && a.mask == kLoopbackAdapter.mask;
    });
    // A machine or container may have no loopback interface up, which says nothing about the code,
    // so the test is skipped instead of failed.
    if (!found) GTEST_SKIP() << "no loopback adapter up on this machine";
    CNet_Socket socket(FastTimings(), ListAdapters, network.Ping());
    EXPECT_TRUE(socket.IsDeviceSubnetPresent());
}

TEST_F(NetSocketTest, ReachableIsPostedOncePerTransition)
{
    CNet_Socket socket(FastTimings(), network.Adapters(), network.Ping());
    CPing_Net_Thread watch([](CPing_Net_Thread&) {});  // armed, but the test runs the steps
    // An hour is far longer than the test, so the timer never fires on its own. It still has to be
    // armed, because a poll on a stopped watch returns 0, as the last step shows.
    watch.StartTimer(3600 * 1000);

    network.answers = false;
    EXPECT_EQ(socket.PollReachability(watch), 0);
    EXPECT_EQ(notify.Reachable(), 0);

    network.answers = true;
    EXPECT_EQ(socket.PollReachability(watch), 1);
    EXPECT_EQ(socket.PollReachability(watch), 1);
    EXPECT_EQ(socket.PollReachability(watch), 1);
    EXPECT_EQ(notify.Reachable(), 1);
    // The two are the ping that failed and the one that succeeded; the next two polls relied on
    // the known state.
    EXPECT_EQ(network.pings, 2);  // a reachable module is not pinged again
    EXPECT_TRUE(socket.IsReachable());

    network.adapters.clear();  // the subnet goes away
    EXPECT_EQ(socket.PollReachability(watch), 0);
    EXPECT_FALSE(socket.IsReachable());
    network.adapters = {kLoopbackAdapter};
    // The poll that finds the module again also clears this flag. The restart wait is 0 in these
    // timings, so the step doesn't pause.
    g_bFirmwareDone = 1;  // the module restarted after an update
    EXPECT_EQ(socket.PollReachability(watch), 1);
    EXPECT_EQ(notify.Reachable(), 2);
    EXPECT_EQ(g_bFirmwareDone, 0);

    watch.StopTimer();
    // With the state cleared, the subnet present and the module answering, a running watch would
    // post a third message; only the stopped timer explains the 0.
    socket.ClearReachable();
    EXPECT_EQ(socket.PollReachability(watch), 0);  // disarmed: the step stops
    EXPECT_EQ(notify.Reachable(), 2);
}

size_t OpenDescriptors()
{
    // Counts the entries of Linux's descriptor directory. Listing it opens a descriptor too, but
    // that one is in both readings, so they can be compared.
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator{}));
}

TEST_F(NetSocketTest, TheGuardRefusesANonLoopbackModuleWithoutSocketOrProcess)
{
    ASSERT_TRUE(SetDeviceIp(kFactoryDeviceIp));
    // The adapter shares 10.10.100 with the device and pings would be answered, so neither the
    // subnet rule nor a silent module can be what refuses it.
    network.adapters = {{{10, 10, 100, 3}, {255, 255, 255, 0}}};  // even on its subnet
    CNet_Socket socket(FastTimings(), network.Adapters(), network.Ping());
    CPing_Net_Thread watch([](CPing_Net_Thread&) {});
    watch.StartTimer(3600 * 1000);

    // Taken after the watch has started, so whatever the watch itself opened is in both counts.
    const size_t before = OpenDescriptors();
    EXPECT_EQ(socket.PollReachability(watch), 0);
    EXPECT_FALSE(socket.PingDevice());
    EXPECT_FALSE(socket.Connect());
    EXPECT_EQ(network.pings, 0);
    EXPECT_EQ(notify.Reachable(), 0);
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(NetSocketTest, TheAddressIsDottedIpv4AndThePortInRange)
{
    // Short forms such as 127.1 and leading zeros are refused although the classic inet_aton
    // accepts them. A refused value must leave the earlier address in place, which is checked
    // after each one.
    for (const char* bad : {"1.2.3", "127.1", "01.2.3.4", "1.2.3.4;x", "-c1", ""}) {
        EXPECT_FALSE(SetDeviceIp(bad)) << bad;
        EXPECT_EQ(GetDeviceIp(), "127.0.0.1");
    }
    EXPECT_FALSE(SetDevicePort(0));
    EXPECT_FALSE(SetDevicePort(65536));
    EXPECT_TRUE(SetDevicePort(65535));
    ResetDeviceAddress();
    EXPECT_EQ(GetDeviceIp(), "10.10.100.254");
    EXPECT_EQ(GetDevicePort(), 8899);
}

TEST_F(NetSocketTest, TheWatchThreadPostsReachableAndStopsPolling)
{
    CNet_Socket socket(FastTimings(), network.Adapters(), network.Ping());
    socket.StartPolling();
    // Both waits share this deadline. If no message comes, the loop ends and the count check fails
    // instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (notify.Reachable() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(notify.Reachable(), 1);

    socket.StopPolling(true);
    // Cleared only after the stop: a step still running would find the module again and post. The
    // 20 ms that follow would fit many 1 ms periods, so a watch left alive would show.
    socket.ClearReachable();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(notify.Reachable(), 1);  // no step runs once stopped

    socket.StartPolling();  // stop then start: one timer again
    while (notify.Reachable() == 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(notify.Reachable(), 2);
    socket.StopPolling(false);
}

TEST_F(NetSocketTest, FramesReachTheSimulatorOverLoopbackTcp)
{
    DeviceSimulator device;
    SimTcpServer server(device);
    // Port 0 lets the system choose a free port, which the server then reports.
    ASSERT_TRUE(server.Start(0));
    ASSERT_TRUE(SetDevicePort(server.Port()));
    CNet_Socket socket(FastTimings(), network.Adapters(), network.Ping());

    EXPECT_FALSE(socket.Connect());  // not found reachable yet
    CPing_Net_Thread watch([](CPing_Net_Thread&) {});
    watch.StartTimer(3600 * 1000);
    ASSERT_EQ(socket.PollReachability(watch), 1);
    ASSERT_TRUE(socket.Connect());

    std::unique_ptr<CSendData> version = BuildSystemRequestFrame(SYS_VERSION, 0);
    ASSERT_TRUE(socket.Send(version->GetData(), version->GetLength()));
    int length = 0;
    std::vector<uint8_t> reply;
    // TCP keeps no message borders, so pieces are gathered until the whole reply is there: 14
    // bytes up to the payload, 11 of version text and 2 at the end make 27.
    while (reply.size() < 27 && socket.Receive(length) == NetStatus::Ok)
        reply.insert(reply.end(), g_NetRxBuffer, g_NetRxBuffer + length);
    EXPECT_EQ(CompactHex(ToHex(reply.data(), reply.size())),
              CompactHex("72 72 72 EE 53 01 00 09 04 00 00 00 0B 00 4B 52 51 56 2D 54 42 31 2E 30 30 6E AA"));

    // The module drops the link: the receive says so; a reconnect is answered.
    server.DropClient();
    EXPECT_EQ(socket.Receive(length), NetStatus::Closed);
    ASSERT_TRUE(socket.Close());
    ASSERT_TRUE(socket.Connect());
    std::unique_ptr<CSendData> poll = BuildRecordFrame(BLOCK_POLL, 0, 0);
    ASSERT_TRUE(socket.Send(poll->GetData(), poll->GetLength()));
    ASSERT_EQ(socket.ReceiveShort(length), NetStatus::Ok);
    EXPECT_LE(length, 16);
    // Byte 4 is the first after the 72 72 72 EE header and tells the kind of reply, so the short
    // receive is enough to check it.
    EXPECT_EQ(g_NetRxBuffer[4], REPLY_DATA);
    EXPECT_EQ(server.ClientsAccepted(), 2);

    // The program's parser completes the transaction from whatever pieces arrive.
    device.SetSplitSize(7);
    CKTVCommand command;
    // Zeroed so that the version compared below can only come from the parser; the first reply was
    // gathered raw and never parsed.
    std::memset(g_DeviceVersion, 0, sizeof g_DeviceVersion);
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        command.AddCommand(BuildSystemRequestFrame(SYS_VERSION, 0));
        // The packet stays at the head of the queue after it is sent. The parser takes it off once
        // its reply is complete, hence the count of 0 below.
        CSendData* head = command.GetHeadCommand();
        ASSERT_TRUE(socket.Send(head->GetData(), head->GetLength()));
    }
    bool complete = false;
    while (!complete && socket.Receive(length) == NetStatus::Ok) complete = command.ParseNetBytes(length);
    EXPECT_TRUE(complete);
    EXPECT_EQ(command.GetCommandCount(), 0);
    EXPECT_EQ(std::memcmp(g_DeviceVersion, "KRQV-TB1.00", 11), 0);

    ASSERT_TRUE(socket.SetReceiveTimeout(20));
    // Drains what is left until a receive fails, so the next one meets an empty stream and must
    // time out. The short limit set above keeps this quick.
    while (socket.Receive(length) == NetStatus::Ok) {
    }
    EXPECT_EQ(socket.Receive(length), NetStatus::Timeout);
    EXPECT_EQ(length, -1);
}

}  // namespace
