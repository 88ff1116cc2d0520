/*
 * Runs the serial link against a simulated device: the test thread calls SerialTransact itself, as
 * the link worker would, and the frames cross a SimSerialEndpoint to a DeviceSimulator that
 * answers, refuses or stays silent as told. Packets wait in CKTVCommand's queue, and the results
 * are read from the model globals, the simulator and the posted messages. Those globals outlive a
 * test, so SetUp resets them before it builds new objects. The port must be opened through the
 * link before a packet can be answered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CoreApplication.h"
#include "ScaledSerialTimings.h"
#include "devsim/DeviceSimulator.h"
#include "devsim/SimSerialEndpoint.h"
#include "link/Frames.h"
#include "link/KTVCommand.h"
#include "link/LinkNotify.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "link/SerialLink.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/ModelState.h"

namespace {

// The comm worker posts from its own thread.
class ThreadSafeNotify : public ILinkNotify {
public:
    void PostLinkMessage(unsigned message, uintptr_t, intptr_t lParam) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Posted.push_back({message, lParam});
    }
    // Must not take m_Mutex itself: PostLinkMessage locks it, and locking a std::mutex twice in
    // one thread is undefined behaviour.
    intptr_t SendLinkMessage(unsigned message, uintptr_t, intptr_t lParam) override
    {
        PostLinkMessage(message, 0, lParam);
        return 0;
    }
    int Count(unsigned message, intptr_t lParam) const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return static_cast<int>(
            std::count(m_Posted.begin(), m_Posted.end(), std::pair<unsigned, intptr_t>{message, lParam}));
    }
    int LinkFailures() const { return Count(WM_LINK_FAILED, LINK_FAILED_SERIAL); }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Posted.clear();
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<std::pair<unsigned, intptr_t>> m_Posted;
};

class StubView : public ISerialLinkView {
public:
    void SetConnected(bool connected) override { m_bConnected = connected; }
    void ClearLinkDisplay() override { ++m_nDisplayCleared; }
    bool m_bConnected = false;
    int m_nDisplayCleared = 0;
};

class RecordingErrorBox : public ISystemErrorBox {
public:
    void ShowSystemError(const std::string& caption, const std::string& text) override
    {
        m_Shown.push_back(caption + "|" + text);
    }
    std::vector<std::string> m_Shown;
};

// "Qt" in the suite's name keeps it out of the thread-sanitizer run: the comm worker is a Qt
// thread, whose start and end that run cannot follow.
class SerialLinkQtTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureCoreApplication(); }

    void SetUp() override
    {
        // The loss test calls SetUp again for each case, the first time while the objects from
        // gtest's own call are still alive. Releasing the link and the endpoint first keeps them
        // from outliving the device, queue and model that are replaced below.
        TearDown();
        ResetModelState();
        ResetLinkState();
        m_pDevice = std::make_unique<DeviceSimulator>();
        m_pEndpoint = std::make_unique<SimSerialEndpoint>(*m_pDevice);
        ASSERT_TRUE(m_pEndpoint->Start());
        m_pCommand = std::make_unique<CKTVCommand>();
        m_Notify.Clear();
        m_pCommand->SetNotifyWnd(&m_Notify);
        m_pModel = std::make_unique<CKTV_Data>();
        m_pLink = std::make_unique<CSerialLink>(*m_pCommand, *m_pModel, m_View, ScaledSerialTimings());
        m_pLink->Port().SetErrorBox(&m_ErrorBox);
        g_LinkType = LINK_SERIAL;
        // OpenSerialLink takes its port from this global; the argument it is given makes no
        // difference to these tests.
        g_SerialPortName = m_pEndpoint->PortPath();
    }

    void TearDown() override
    {
        // The link goes first, while the view and the error box it was given still exist. They are
        // declared after m_pLink and would otherwise be destroyed before it, since members go in
        // reverse order.
        m_pLink.reset();
        m_pEndpoint.reset();
        g_pLinkNotifyWnd = nullptr;
    }

    // A failed ASSERT_TRUE leaves only this function, not the calling test, which then runs on
    // without the packet.
    void Add(std::unique_ptr<CSendData> packet)
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        ASSERT_TRUE(packet);
        m_pCommand->AddCommand(std::move(packet));
    }

    // The link worker's serial branch, until the queue is empty; the last result.
    SerialTransactResult RunQueue()
    {
        SerialTransactResult result = SerialTransactResult::NothingToSend;
        // The limit of 200 turns a queue that never empties into a failed comparison instead of a
        // hang: the loop then ends with Answered, while the callers expect NothingToSend.
        for (int i = 0; i < 200; ++i) {
            // Without a model there is no change scan, so an empty queue yields NothingToSend
            // rather than a poll.
            result = m_pLink->Port().SerialTransact(nullptr, {});
            if (result != SerialTransactResult::Answered) break;
        }
        return result;
    }

    void QueueHandshake()
    {
        g_bAwaitModeReply = 1;
        Add(BuildSystemRequestFrame(SYS_DEVICE_MODE, 0));
        Add(BuildSystemRequestFrame(SYS_VERSION, 0));
    }

    void QueueFullRead()
    {
        // Asks for the names of banks 1 to kBankCount; SYS_NAME in the next loop adds bank 0, so
        // kBankCount + 1 names are read.
        for (int bank = 1; bank <= kBankCount; ++bank) Add(BuildSystemRequestFrame(SYS_NAME, bank));
        for (int subId : {SYS_NAME, SYS_BANK, SYS_INPUT_SETTINGS, SYS_DEVICE_SETTINGS, SYS_CHANNEL_TYPES}) {
            Add(BuildSystemRequestFrame(subId, 0));
        }
        for (int type : {BLOCK_MUSIC, BLOCK_OUTPUT}) {
            for (int ch = 0; ch < kChannelCount; ++ch) Add(BuildRequestFrame(0, type, ch, true, false));
        }
    }

    // Returns null when the queue is empty. The packet still belongs to the queue and the lock is
    // gone on return, so the pointer holds only until the packet is popped; the tests call this
    // after SerialTransact has come back.
    CSendData* Head()
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        return m_pCommand->GetHeadCommand();
    }

    DeviceSimulator& Device() { return *m_pDevice; }

    std::unique_ptr<DeviceSimulator> m_pDevice;
    std::unique_ptr<SimSerialEndpoint> m_pEndpoint;
    std::unique_ptr<CKTVCommand> m_pCommand;
    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<CSerialLink> m_pLink;
    ThreadSafeNotify m_Notify;
    StubView m_View;
    RecordingErrorBox m_ErrorBox;
};

TEST_F(SerialLinkQtTest, HandshakeAndFullReadLeaveTheScenesEqualToTheDevice)
{
    ASSERT_TRUE(m_pLink->OpenSerialLink("ignored"));
    EXPECT_TRUE(m_View.m_bConnected);
    EXPECT_TRUE(m_ErrorBox.m_Shown.empty());

    QueueHandshake();
    ASSERT_EQ(RunQueue(), SerialTransactResult::NothingToSend);
    EXPECT_EQ(g_bAwaitModeReply.load(), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_DeviceVersion)), "KRQV-TB1.00");
    EXPECT_EQ(m_Notify.Count(WM_VERSION_READ, 0), 1);

    QueueFullRead();
    ASSERT_EQ(RunQueue(), SerialTransactResult::NothingToSend);
    // Names are compared for the live scene, bank 0, and for every stored bank. The music and
    // output blocks are compared for the live scene alone, further down.
    for (int bank = 0; bank <= kBankCount; ++bank) {
        const auto device = Device().GetScene(bank);
        EXPECT_TRUE(std::equal(SceneOfBank(bank)->begin(), SceneOfBank(bank)->begin() + kSceneNameSize, device.begin()))
            << bank;
    }
    const auto live = Device().GetScene(0);
    // OutputBlockOffset(kChannelCount) lies one past the last output block, so a single range
    // spans the music and output blocks.
    EXPECT_TRUE(std::equal(g_LiveScene.begin() + MusicBlockOffset(0),
                           g_LiveScene.begin() + OutputBlockOffset(kChannelCount), live.begin() + MusicBlockOffset(0)));
    const auto types = Device().GetChannelTypes();
    EXPECT_TRUE(std::equal(types.begin(), types.end(), g_DeviceChannelTypes.begin()));
    EXPECT_EQ(m_Notify.Count(WM_OUTPUTS_READ, 0), 1);
    EXPECT_EQ(m_Notify.LinkFailures(), 0);
}

TEST_F(SerialLinkQtTest, AnEditReachesTheDeviceThroughTheChangeScan)
{
    ASSERT_TRUE(m_pLink->OpenSerialLink(""));
    g_bOnline = 1;
    m_pModel->ClearChangeMarks(0);
    m_pModel->GetOutput(2)->SetLevel(123);
    const size_t record = OutputBlockOffset(2) + 31 * kRecordSize;
    bool arrived = false;
    // The scan may send something else first, so the edit gets up to 20 transactions. Passing the
    // model is what lets SerialTransact look for changes; each round must still be answered.
    for (int i = 0; i < 20 && !arrived; ++i) {
        ASSERT_EQ(m_pLink->Port().SerialTransact(m_pModel.get(), {}), SerialTransactResult::Answered);
        const auto device = Device().GetScene(0);
        arrived =
            std::equal(device.begin() + record, device.begin() + record + kRecordSize, g_LiveScene.begin() + record);
    }
    EXPECT_TRUE(arrived);
    // With nothing left to send the scan polls.
    for (int i = 0; i < 20 && Device().PollCount() == 0; ++i) m_pLink->Port().SerialTransact(m_pModel.get(), {});
    EXPECT_GT(Device().PollCount(), 0);
}

TEST_F(SerialLinkQtTest, RefusedFrameIsSentAgainAndAccepted)
{
    ASSERT_TRUE(m_pLink->OpenSerialLink(""));
    Device().RefuseNext(1);
    Add(BuildRecordFrame(BLOCK_OUTPUT, 1, 31));
    // One call covers both tries: the first frame is refused, the packet goes out again and is
    // accepted. So the simulator counts 2 frames and the queue ends empty, without a reported
    // failure.
    EXPECT_EQ(m_pLink->Port().SerialTransact(nullptr, {}), SerialTransactResult::Answered);
    EXPECT_EQ(Head(), nullptr);
    EXPECT_EQ(Device().FramesReceived(), 2);
    EXPECT_EQ(m_Notify.LinkFailures(), 0);
}

struct LossCase {
    const char* name;
    void (*fault)(DeviceSimulator&, SimSerialEndpoint&);
};

const LossCase kLossCases[] = {
    {"a device that refuses every time",
     [](DeviceSimulator& device, SimSerialEndpoint&) { device.RefuseMatching({}); }},
    {"a silent device", [](DeviceSimulator& device, SimSerialEndpoint&) { device.SetSilent(true); }},
    {"replies that always fail their checksum",
     [](DeviceSimulator& device, SimSerialEndpoint&) { device.CorruptNextChecksums(100); }},
    {"a dropped line", [](DeviceSimulator&, SimSerialEndpoint& endpoint) { endpoint.DropLine(); }},
};

TEST_F(SerialLinkQtTest, LostLinkIsReportedOnceWithTheSerialReason)
{
    for (const LossCase& c : kLossCases) {
        SetUp();
        ASSERT_TRUE(m_pLink->OpenSerialLink("")) << c.name;
        // Set only after opening, so each case loses a link that was up.
        c.fault(Device(), *m_pEndpoint);
        Add(BuildRecordFrame(BLOCK_POLL, 0, 0));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(m_pLink->Port().SerialTransact(nullptr, {}), SerialTransactResult::LinkLost) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.name;
        EXPECT_EQ(m_Notify.LinkFailures(), 1) << c.name;
        // The packet stays queued; the view's loss handling clears the queue.
        ASSERT_NE(Head(), nullptr) << c.name;
        // A second transaction on the lost link fails again but posts nothing: the failure count
        // stays at 1.
        EXPECT_EQ(m_pLink->Port().SerialTransact(nullptr, {}), SerialTransactResult::LinkLost) << c.name;
        EXPECT_EQ(m_Notify.LinkFailures(), 1) << c.name;
        EXPECT_TRUE(m_pLink->CloseSerialLink()) << c.name;
        TearDown();
    }
}

TEST_F(SerialLinkQtTest, SilentDeviceGetsTheResendThenFourTimeOutsEndTheLink)
{
    ASSERT_TRUE(m_pLink->OpenSerialLink(""));
    Device().SetSilent(true);
    Add(BuildRecordFrame(BLOCK_POLL, 0, 0));
    EXPECT_EQ(m_pLink->Port().SerialTransact(nullptr, {}), SerialTransactResult::LinkLost);
    // The lost packet is still at the head, so its attempt count can be read; if it had been
    // popped, Head() would be null here.
    EXPECT_EQ(Head()->GetAttempts(), 3);
}

TEST_F(SerialLinkQtTest, StopEndsTheWaitForTheReply)
{
    ASSERT_TRUE(m_pLink->OpenSerialLink(""));
    // The reply is held back for 5 s, so the stop request after 20 ms has to be what ends the
    // wait. If it were ignored, the call would end with an answer or a lost link, not with
    // Stopped.
    Device().SetReplyDelayMs(5000);
    Add(BuildRecordFrame(BLOCK_POLL, 0, 0));
    std::stop_source stop;
    // Declared after the stop_source it refers to, so the jthread is joined before the source is
    // destroyed.
    std::jthread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop.request_stop();
    });
    EXPECT_EQ(m_pLink->Port().SerialTransact(nullptr, stop.get_token()), SerialTransactResult::Stopped);
    // Started after the transaction has returned, so it times the close alone, which must not sit
    // out the rest of the 5 s.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(m_pLink->CloseSerialLink());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(SerialLinkQtTest, OpeningNullFailsAndLeavesTheViewUnconnected)
{
    g_SerialPortName = kNoSerialPort;
    EXPECT_FALSE(m_pLink->OpenSerialLink(""));
    EXPECT_FALSE(m_View.m_bConnected);
    EXPECT_FALSE(m_pLink->Port().IsOpen());
    // The queue is empty, yet a port that is not open gives LinkLost, not NothingToSend.
    EXPECT_EQ(m_pLink->Port().SerialTransact(nullptr, {}), SerialTransactResult::LinkLost);
}

TEST_F(SerialLinkQtTest, CloseTakesTheViewOffline)
{
    ASSERT_TRUE(m_pLink->OpenSerialLink(""));
    g_bOnline = 1;
    g_bTransferActive = 1;
    // Leaves a change waiting to be sent, which the close has to discard for the last check to
    // find only a poll.
    m_pModel->GetOutput(0)->SetLevel(10);
    EXPECT_TRUE(m_pLink->CloseSerialLink());
    EXPECT_FALSE(m_View.m_bConnected);
    EXPECT_EQ(m_View.m_nDisplayCleared, 1);
    EXPECT_EQ(g_bOnline.load(), 0);
    EXPECT_EQ(g_bTransferActive.load(), 0);
    EXPECT_EQ(g_LinkType.load(), LINK_SERIAL);
    EXPECT_FALSE(m_pLink->Port().IsOpen());
    // Nothing marked is left to go out when a link comes up again.
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    EXPECT_EQ(m_pModel->SendNextPending(), PendingSend::Poll());
}

TEST_F(SerialLinkQtTest, PortCanBeOpenedAgainAfterItWasClosed)
{
    ASSERT_TRUE(m_pLink->OpenSerialLink(""));
    CSerialPort other(*m_pCommand);
    EXPECT_FALSE(other.OpenPort(0, g_SerialPortName, 57600, 'N', 8, 1, EV_RXCHAR, 512));  // held exclusively
    EXPECT_TRUE(m_pLink->CloseSerialLink());
    ASSERT_TRUE(m_pLink->OpenSerialLink(""));
    Add(BuildRecordFrame(BLOCK_POLL, 0, 0));
    EXPECT_EQ(m_pLink->Port().SerialTransact(nullptr, {}), SerialTransactResult::Answered);
    const SerialLineSettings line = m_pLink->Port().GetDCB();
    EXPECT_EQ(line.baud, 57600);
    EXPECT_EQ(line.parity, 'N');
    EXPECT_EQ(m_pLink->Port().GetCommEvents(), unsigned{EV_RXCHAR | EV_CTS});
    EXPECT_EQ(m_pLink->Port().GetWriteBufferSize(), 512);
}

}  // namespace
