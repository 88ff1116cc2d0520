#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LinkWorkerRig.h"
#include "ScaledSerialTimings.h"
#include "link/Frames.h"
#include "link/LinkState.h"
#include "link/UpdateFile.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The device-settings write: the one frame besides the polls that these tests send.
const DeviceSimulator::FrameMatch kSettingsWrite{0xA1, 0, BLOCK_SYSTEM, SYS_DEVICE_SETTINGS};

// The long operation's waits read nothing, so they are shortened further than the rest.
LinkTimings TestTimings()
{
    LinkTimings timings = ScaledLinkTimings(25);
    timings.netLongOperationMs = 120;
    timings.netLongSettleMs = 16;
    return timings;
}

class LinkWorkerTest : public testing::TestWithParam<LinkType> {
protected:
    void SetUp() override
    {
        m_Rig.Connect(GetParam());
        ASSERT_TRUE(m_Rig.IsReady());
    }
    void TearDown() override { m_Rig.Stop(); }

    LinkWorkerRig m_Rig{TestTimings(), ScaledSerialTimings()};
};

std::string TransportName(const testing::TestParamInfo<LinkType>& info)
{
    // The serial port's comm worker is a Qt thread, which the thread sanitizer cannot follow.
    return info.param == LINK_USB ? "Usb" : info.param == LINK_NET ? "Tcp" : "SerialQt";
}

INSTANTIATE_TEST_SUITE_P(Transports, LinkWorkerTest, testing::Values(LINK_USB, LINK_NET), TransportName);

// The transfer cycle as every transport carries it, the serial line too.
class LinkWorkerCycleTest : public LinkWorkerTest {};

INSTANTIATE_TEST_SUITE_P(Transports, LinkWorkerCycleTest, testing::Values(LINK_USB, LINK_NET, LINK_SERIAL),
                         TransportName);

TEST_P(LinkWorkerCycleTest, PollsTheDeviceWhileNothingChanges)
{
    m_Rig.Start();
    ASSERT_TRUE(m_Rig.WaitForPolls(m_Rig.Device().PollCount() + 20));
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        EXPECT_LE(m_Rig.Command().GetCommandCount(), 1);  // only the scan's single packet
    }
    EXPECT_EQ(m_Rig.Notify().Count(WM_LINK_FAILED), 0);
    EXPECT_EQ(m_Rig.Device().FramesReceived(), m_Rig.Device().PollCount());
    EXPECT_TRUE(m_Rig.Notify().Count(WM_DEVICE_STATUS) > 0);
}

TEST_P(LinkWorkerCycleTest, AnEditReachesTheDevice)
{
    m_Rig.Start();
    const auto before = m_Rig.DeviceOutputBasic(2);
    m_Rig.EditOutputLevel(2, 123);
    ASSERT_TRUE(m_Rig.WaitUntil([&] { return m_Rig.DeviceOutputBasic(2) == m_Rig.LiveOutputBasic(2); }));
    EXPECT_NE(m_Rig.DeviceOutputBasic(2), before);
    EXPECT_EQ(m_Rig.Notify().Count(WM_LINK_FAILED), 0);
}

TEST_P(LinkWorkerTest, ASilentDeviceEndsInLinkLossAfterTheReadLimit)
{
    m_Rig.Start();
    ASSERT_TRUE(m_Rig.WaitForPolls(m_Rig.Device().PollCount() + 3));
    const Clock::time_point silentFrom = Clock::now();
    m_Rig.Device().SetSilent(true);
    ASSERT_TRUE(m_Rig.Notify().WaitFor(WM_LINK_FAILED));
    const auto lostAfter = m_Rig.Notify().PostedAt(WM_LINK_FAILED) - silentFrom;
    const LinkTimings& t = m_Rig.Timings();
    // USB: one unanswered read. TCP: the first attempt and its resend each wait one receive.
    const auto readLimit = std::chrono::milliseconds(GetParam() == LINK_USB ? t.usbReadMs : 2 * t.netReceiveMs);
    EXPECT_GE(lostAfter, readLimit);
    EXPECT_EQ(m_Rig.Notify().ParamOf(WM_LINK_FAILED), LINK_FAILED);
    EXPECT_TRUE(m_Rig.WaitUntil([&] { return !m_Rig.Worker().IsWorkerAwake(); }));  // nothing more goes out
}

TEST_P(LinkWorkerTest, ARefusedFrameIsResentOnlyOverTcp)
{
    m_Rig.Start();
    ASSERT_TRUE(m_Rig.WaitForPolls(m_Rig.Device().PollCount() + 3));
    m_Rig.Device().RefuseMatching(kSettingsWrite);
    const int connections = m_Rig.ClientsAccepted();
    g_bDeviceSettingsPending = 1;
    ASSERT_TRUE(m_Rig.Notify().WaitFor(WM_LINK_FAILED));
    // Counted by the device when the loss was reported: USB sent it once; TCP once more after a
    // reconnect, and the attempt after that reported the loss instead of sending.
    EXPECT_EQ(m_Rig.Notify().WritesAtLoss(), GetParam() == LINK_USB ? 1 : 2);
    EXPECT_EQ(m_Rig.Notify().ParamOf(WM_LINK_FAILED), LINK_FAILED);
    if (GetParam() == LINK_NET) {
        // A reconnect before each later attempt; the module takes a connection on its own thread.
        EXPECT_TRUE(m_Rig.WaitUntil([&] { return m_Rig.ClientsAccepted() - connections >= 2; }));
        EXPECT_EQ(m_Rig.ClientsAccepted() - connections, 2);
        EXPECT_EQ(g_bNetLinkUp, 0);
    }
}

TEST_P(LinkWorkerTest, ALongOperationIsSentOnce)
{
    m_Rig.Start();
    m_Rig.QueueWifiDefaults();
    ASSERT_TRUE(m_Rig.Notify().WaitFor(WM_WIFI_DEFAULTS_DONE));
    // Over USB the device's answer reports it; over TCP it is not read and reported as not known.
    EXPECT_EQ(m_Rig.Notify().ParamOf(WM_WIFI_DEFAULTS_DONE), GetParam() == LINK_USB ? 1 : 0);
    ASSERT_TRUE(m_Rig.WaitForPolls(m_Rig.Device().PollCount() + 5));
    EXPECT_EQ(m_Rig.Device().FramesReceived() - m_Rig.Device().PollCount(), 1);
    EXPECT_EQ(m_Rig.Notify().Count(WM_LINK_FAILED), 0);
}

TEST_P(LinkWorkerTest, ADeviceThatNeedsFirmwareStopsNormalTransfers)
{
    m_Rig.Start();
    ASSERT_TRUE(m_Rig.WaitForPolls(m_Rig.Device().PollCount() + 2));
    g_bDeviceNeedsFirmware = 1;
    ASSERT_TRUE(m_Rig.WaitUntil([&] { return !m_Rig.Worker().IsEventSet(EVT_TRANSFER); }));
    const int polls = m_Rig.Device().PollCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(10 * m_Rig.Timings().cycleGapMs));
    EXPECT_LE(m_Rig.Device().PollCount(), polls + 1);  // at most the one in flight
    EXPECT_TRUE(m_Rig.Worker().IsWorkerRunning());
}

// One link type each; the worker made, not started.
class LinkWorkerOnLinkTest : public testing::Test {
protected:
    void Connect(LinkType link)
    {
        m_Rig.Connect(link);
        ASSERT_TRUE(m_Rig.IsReady());
    }
    void TearDown() override { m_Rig.Stop(); }

    LinkWorkerRig m_Rig{TestTimings()};
};

TEST_F(LinkWorkerOnLinkTest, AnUnpluggedUsbDeviceEndsInLinkLoss)
{
    Connect(LINK_USB);
    m_Rig.Start();
    ASSERT_TRUE(m_Rig.WaitForPolls(m_Rig.Device().PollCount() + 3));
    m_Rig.Unplug();
    ASSERT_TRUE(m_Rig.Notify().WaitFor(WM_LINK_FAILED));
    EXPECT_EQ(m_Rig.Notify().ParamOf(WM_LINK_FAILED), LINK_FAILED);
    EXPECT_TRUE(m_Rig.WaitUntil([&] { return !m_Rig.Worker().IsWorkerAwake(); }));
    EXPECT_EQ(m_Rig.Notify().Count(WM_LINK_FAILED), 1);
}

TEST_F(LinkWorkerOnLinkTest, WithoutTheSubnetASilentModuleEndsTheLinkAtOnce)
{
    Connect(LINK_NET);
    m_Rig.Start();
    ASSERT_TRUE(m_Rig.WaitForPolls(m_Rig.Device().PollCount() + 3));
    m_Rig.LeaveSubnet();
    const int connections = m_Rig.ClientsAccepted();
    m_Rig.Device().SetSilent(true);
    ASSERT_TRUE(m_Rig.Notify().WaitFor(WM_LINK_FAILED));
    // The first receive that times out ends it: no reconnect, so no second attempt.
    EXPECT_EQ(m_Rig.ClientsAccepted(), connections);
    EXPECT_EQ(m_Rig.Notify().ParamOf(WM_LINK_FAILED), LINK_FAILED);
    EXPECT_EQ(g_bNetLinkUp, 0);
}

// A reply cut short on one connection is not glued to the resend's reply on the next: the full read
// goes on over the new connection and completes.
TEST_F(LinkWorkerOnLinkTest, AReplyCutShortOverTcpIsTakenWholeAfterTheReconnect)
{
    Connect(LINK_NET);
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        for (int bank = 1; bank <= kBankCount; ++bank)
            m_Rig.Command().AddCommand(BuildSystemRequestFrame(SYS_NAME, bank));
        for (int bank = 0; bank <= kBankCount; ++bank) {
            for (int type : {BLOCK_MUSIC, BLOCK_OUTPUT}) {
                for (int ch = 0; ch < kChannelCount; ++ch)
                    m_Rig.Command().AddCommand(BuildRequestFrame(bank, type, ch, bank == 0, true));
            }
        }
    }
    m_Rig.Device().CutReply(3, 16);
    m_Rig.Start();
    ASSERT_TRUE(m_Rig.Notify().WaitFor(WM_ALL_PRESETS_READ));
    EXPECT_EQ(m_Rig.Notify().Count(WM_LINK_FAILED), 0);
    EXPECT_GE(m_Rig.ClientsAccepted(), 2);
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    for (int bank = 1; bank <= kBankCount; ++bank) {
        const DeviceSimulator::Scene device = m_Rig.Device().GetScene(bank);
        const SceneImage& program = *SceneOfBank(bank);
        EXPECT_TRUE(
            std::equal(program.begin() + MusicBlockOffset(0), program.end(), device.begin() + MusicBlockOffset(0)))
            << bank;
        EXPECT_TRUE(std::equal(program.begin(), program.begin() + 13, device.begin())) << bank;
    }
}

// A link taken up again without a new connect reads the unit that answers before anything else
// goes out. The same memory takes the edits that waited; another unit's ends the link, and it gets
// none of them.
struct ReturnCase {
    const char* name;
    int unit;  // 0: the same simulator answers again; 1: a restarted one with the same memory; 2: another unit
};
const ReturnCase kReturnCases[] = {{"SameUnit", 0}, {"SameMemory", 1}, {"OtherUnit", 2}};

class LinkWorkerReturnTest : public testing::TestWithParam<ReturnCase> {
protected:
    void TearDown() override { m_Rig.Stop(); }

    // The link up and the live scene read, as after a connect.
    void ConnectAndRead(LinkType link)
    {
        m_Rig.Connect(link);
        ASSERT_TRUE(m_Rig.IsReady());
        m_Second.TuneAsUnit(GetParam().unit);
        QueueLiveRead(m_Rig.Command());
        m_Rig.Start();
        ASSERT_TRUE(m_Rig.Notify().WaitFor(WM_OUTPUTS_READ));
    }
    DeviceSimulator& Answering() { return GetParam().unit == 0 ? m_Rig.Device() : m_Second; }
    // Two edits the link has not delivered yet.
    void Edit()
    {
        m_Before = Answering().GetScene(0);
        m_Rig.EditOutputLevel(2, 123);
        m_Rig.EditOutputLevel(4, 77);
    }
    void ExpectTheEditsArriveOrTheLinkEnds()
    {
        DeviceSimulator& unit = Answering();
        if (GetParam().unit == 2) {
            ASSERT_TRUE(m_Rig.Notify().WaitFor(WM_LINK_FAILED));
            EXPECT_EQ(m_Rig.Notify().ParamOf(WM_LINK_FAILED), LINK_FAILED);
            EXPECT_TRUE(m_Rig.WaitUntil([&] { return !m_Rig.Worker().IsWorkerAwake(); }));
            EXPECT_GE(unit.FramesReceived(), 18);  // it was asked
            EXPECT_EQ(unit.WritesReceived(), 0);
            EXPECT_EQ(unit.GetScene(0), m_Before);
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            EXPECT_EQ(m_Rig.Command().GetCommandCount(), 0);
            return;
        }
        const auto arrived = [&](int channel, int level) {
            const LinkWorkerRig::Record basic = LinkWorkerRig::OutputBasicOf(unit, channel);
            return (basic[2] | basic[3] << 8) == level && basic == m_Rig.LiveOutputBasic(channel);
        };
        ASSERT_TRUE(m_Rig.WaitUntil([&] { return arrived(2, 123) && arrived(4, 77); }));
        const int polls = unit.PollCount();
        ASSERT_TRUE(m_Rig.WaitUntil([&] { return unit.PollCount() > polls + 3; }));
        EXPECT_EQ(m_Rig.Notify().Count(WM_LINK_FAILED), 0);
    }

    LinkWorkerRig m_Rig{TestTimings()};
    DeviceSimulator m_Second;
    DeviceSimulator::Scene m_Before{};
};

INSTANTIATE_TEST_SUITE_P(Units, LinkWorkerReturnTest, testing::ValuesIn(kReturnCases),
                         [](const testing::TestParamInfo<ReturnCase>& info) { return info.param.name; });

TEST_P(LinkWorkerReturnTest, OverTcpTheUnitThatAnswersTheReconnectIsReadFirst)
{
    ConnectAndRead(LINK_NET);
    if (GetParam().unit) m_Rig.Server().AnswerNewClientsWith(m_Second);
    const int connections = m_Rig.ClientsAccepted();
    m_Rig.Device().CutReply(1, 10);  // the module loses the next reply, so the program reconnects
    Edit();
    ExpectTheEditsArriveOrTheLinkEnds();
    EXPECT_GT(m_Rig.ClientsAccepted(), connections);
}

TEST_P(LinkWorkerReturnTest, TheUsbDeviceOpenedAgainByItsPathIsReadFirst)
{
    ConnectAndRead(LINK_USB);
    // The worker finds the device closed between two transactions and opens it again by its path,
    // which leads to another device when one took the place of the first.
    m_Rig.Worker().StopTransfers(0);
    m_Rig.HidLink().CloseHidHandle();
    if (GetParam().unit) m_Rig.HidLink().SetHidPath(m_Rig.Bus().Plug(&m_Second));
    Edit();
    m_Rig.Start();
    ExpectTheEditsArriveOrTheLinkEnds();
}

TEST_F(LinkWorkerOnLinkTest, AFinishedUpdateEndsFirmwareTransfers)
{
    Connect(LINK_USB);
    g_bFirmwareUpdating = 1;
    m_Rig.Start();
    EXPECT_TRUE(m_Rig.Worker().IsEventSet(EVT_FIRMWARE));
    g_bFirmwareDone = 1;
    EXPECT_TRUE(m_Rig.WaitUntil([&] { return !m_Rig.Worker().IsEventSet(EVT_FIRMWARE); }));
    EXPECT_TRUE(m_Rig.Worker().IsWorkerRunning());
    EXPECT_EQ(m_Rig.Device().FramesReceived(), 0);  // no normal transaction ran meanwhile
}

// Stopping with the program's own time limits: the worker is in the middle of a read or a pause
// that lasts seconds, and the stop must not wait for it.
struct StopCase {
    const char* name;
    LinkType link;
    void (*arrange)(LinkWorkerRig&);
};

void MidRead(LinkWorkerRig& rig)
{
    rig.Device().SetReplyDelayMs(60000);
    rig.Start();
    ASSERT_TRUE(rig.WaitUntil([&] { return rig.Device().FramesReceived() >= 1; }));
}

void LongOperationPause(LinkWorkerRig& rig)
{
    rig.Start();
    rig.QueueWifiDefaults();
    ASSERT_TRUE(rig.WaitUntil([&] { return rig.Device().FramesReceived() > rig.Device().PollCount(); }));
}

void Suspended(LinkWorkerRig& rig)
{
    rig.Start();
    rig.Worker().SuspendLinkThread();
    ASSERT_TRUE(rig.WaitUntil([&] { return !rig.Worker().IsWorkerAwake(); }));
}

const StopCase kStopCases[] = {
    {"UsbMidRead", LINK_USB, MidRead},
    {"TcpMidReceive", LINK_NET, MidRead},
    {"TcpLongOperationPause", LINK_NET, LongOperationPause},
    {"Suspended", LINK_USB, Suspended},
};

class StopTransfersTest : public testing::TestWithParam<StopCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, StopTransfersTest, testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(StopTransfersTest, ReturnsPromptly)
{
    LinkTimings timings;
    timings.watchPeriodMs = 2;  // finds the module at once; the worker keeps its own limits
    LinkWorkerRig rig(timings);
    rig.Connect(GetParam().link);
    ASSERT_TRUE(rig.IsReady());
    GetParam().arrange(rig);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    std::this_thread::sleep_for(20ms);  // well inside the read or the pause
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(rig.Worker().StopTransfers(1), 1);
    EXPECT_LT(Clock::now() - start, 500ms);
    EXPECT_FALSE(rig.Worker().HasWorker());
    EXPECT_FALSE(rig.Worker().IsWorkerRunning());
    EXPECT_EQ(g_bUsbOpen, 0);
    EXPECT_FALSE(rig.View().IsConnected());
    for (LinkEvent event : {EVT_EXIT, EVT_SUSPEND, EVT_FIRMWARE, EVT_TRANSFER})
        EXPECT_FALSE(rig.Worker().IsEventSet(event));
    rig.Stop();
}

// Transfers stopped while the worker waits for an answer: when they start again, the packet goes
// out again instead of waiting for an answer to a frame the device never got whole.
TEST(LinkWorkerRestartTest, APacketLeftWithoutItsAnswerGoesOutAgainWhenTheTransfersStartAgain)
{
    LinkWorkerRig rig(AnsweredLinkTimings());
    rig.Connect(LINK_USB);
    ASSERT_TRUE(rig.IsReady());
    rig.Device().SetSilent(true);
    rig.Start();
    ASSERT_TRUE(rig.WaitUntil([&] { return rig.Bus().ReportsWritten(rig.Path()) > 0; }));
    rig.Worker().StopTransfers(1);

    rig.Device().SetSilent(false);
    const int polls = rig.Device().PollCount();
    rig.Start();
    EXPECT_TRUE(rig.WaitForPolls(polls + 3));
    EXPECT_EQ(rig.Notify().Count(WM_LINK_FAILED), 0);
    rig.Stop();
}

TEST_F(LinkWorkerOnLinkTest, TransfersStartOnceAndAStopForgetsTheWorker)
{
    Connect(LINK_USB);
    EXPECT_EQ(m_Rig.Worker().StartTransfers(), 1);
    EXPECT_TRUE(m_Rig.Worker().HasWorker());
    EXPECT_TRUE(m_Rig.Worker().IsEventSet(EVT_TRANSFER));
    EXPECT_TRUE(m_Rig.View().IsConnected());
    EXPECT_EQ(m_Rig.View().WifiButtonEnabled(), 1);
    ASSERT_TRUE(m_Rig.WaitForPolls(m_Rig.Device().PollCount() + 2));

    // A second start leaves the running worker and its events alone.
    g_bFirmwareUpdating = 1;
    m_Rig.Worker().StartTransfers();
    EXPECT_TRUE(m_Rig.Worker().IsEventSet(EVT_TRANSFER));
    EXPECT_FALSE(m_Rig.Worker().IsEventSet(EVT_FIRMWARE));

    EXPECT_EQ(m_Rig.Worker().StopTransfers(1), 1);
    EXPECT_FALSE(m_Rig.Worker().HasWorker());
    EXPECT_TRUE(m_Rig.Worker().IsWorkerAwake());
    EXPECT_EQ(m_Rig.View().WifiButtonEnabled(), 0);

    // The next start is a new worker in the mode of the moment.
    m_Rig.Worker().StartTransfers();
    EXPECT_TRUE(m_Rig.Worker().IsEventSet(EVT_FIRMWARE));
    EXPECT_FALSE(m_Rig.Worker().IsEventSet(EVT_TRANSFER));
    EXPECT_EQ(m_Rig.Worker().StopTransfers(0), 0);
    EXPECT_FALSE(m_Rig.Worker().HasWorker());
}

}  // namespace
