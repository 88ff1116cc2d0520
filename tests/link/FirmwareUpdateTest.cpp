/*
 * Runs whole firmware updates against the simulated processor, over USB and TCP, and checks the
 * images it puts together, the messages posted and the frames it counted. A test connects the rig,
 * loads an update file and starts the worker, which sends on its own thread while the test waits
 * for a message or polls the device. Update mode, abort and the last opcode pass through globals
 * that both threads use. The worker has to stop before the progress sink is taken away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FirmwareFiles.h"
#include "LinkWorkerRig.h"
#include "link/LinkProgress.h"
#include "link/LinkState.h"
#include "link/UpdateFile.h"
#include "model/FirmwareTexts.h"

namespace {

using namespace std::chrono_literals;

// The upgrade dialog's bar and status line as the worker and the parser move them.
class RecordingProgress : public ILinkProgress {
public:
    void SetTransferPosition(int) override {}
    int GetUpdatePosition() const override { return m_nPosition; }
    int GetUpdateUpperBound() const override { return g_UpdateProgressMax; }
    void SetUpdatePosition(int position) override { m_nPosition = position; }
    void SetUpdateStatusText(const char* text) override
    {
        // The worker adds texts while the test thread may be searching them, so both sides take
        // the mutex.
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Only a repeat of the latest text is dropped, so A, A, B, A is kept as A, B, A.
        if (m_Texts.empty() || m_Texts.back() != text) m_Texts.emplace_back(text);
    }
    // Searches the whole history, so a text counts even after later ones replaced it. Only the
    // English half of the pair is compared.
    bool Showed(const TextPair& text) const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return std::find(m_Texts.begin(), m_Texts.end(), std::string(text.en)) != m_Texts.end();
    }

private:
    // Atomic because the position is read and written without the mutex.
    std::atomic<int> m_nPosition{0};
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Texts;
};

// An MCU image of several HEXData blocks, the last one padded.
const std::string kLongMcuHex = [] {
    std::string hex = HexRecord(4, 0, {0x08, 0x00});
    // 32 records of 16 bytes, 45 characters each with CR LF. With the address record (17) and the
    // end record (13) the text is 1470 characters long. The start value is cut to a byte, so the
    // data of 0x100 to 0x1FF repeats that of 0x00 to 0xFF.
    for (uint16_t address = 0; address < 0x200; address += 16)
        hex += HexRecord(0, address, Counting(static_cast<uint8_t>(address), 16));
    return hex + HexRecord(1, 0, {});
}();

// The part of a DSP file the device should hold: the tag in front is skipped, and the unused byte
// and any MCU part behind are left off. The file must hold a full image, or the end iterator runs
// past it.
Bytes DspImageOf(const Bytes& file)
{
    return Bytes(file.begin() + kFirmwareTagSize, file.begin() + kFirmwareTagSize + kDspImageSize);
}

class FirmwareUpdateTest : public testing::Test {
protected:
    void Connect(LinkType link)
    {
        m_Rig.Connect(link);
        // A failed assertion leaves only this helper; the calling test runs on, with the sink and
        // the restart delay not set.
        ASSERT_TRUE(m_Rig.IsReady());
        g_pLinkProgress = &m_Progress;
        m_Rig.Bus().SetRestartDelayMs(60);
    }
    void Load(const Bytes& file) { ASSERT_TRUE(m_Rig.UpdateFile().LoadFirmwareImage(file.data(), file.size()).loaded); }
    // As the update's link steps leave it: the queue cleared, firmware mode, the worker started.
    void StartUpdate()
    {
        {
            // The lock covers only the clearing and is released at the end of the block, before
            // the worker starts.
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            m_Rig.Command().ClearCommands();
        }
        // Set before the start so that the worker finds update mode on from its first pass.
        g_bFirmwareUpdating = 1;
        m_Rig.Start();
    }
    void TearDown() override
    {
        // Stopped first, because a running worker could still call through the sink pointer. It
        // can't wait for the destructors either: m_Progress is declared after m_Rig and so is
        // destroyed before it.
        m_Rig.Stop();
        g_pLinkProgress = nullptr;
    }
    DeviceSimulator& Device() { return m_Rig.Device(); }
    WorkerNotify& Notify() { return m_Rig.Notify(); }

    LinkWorkerRig m_Rig{ScaledLinkTimings(25)};
    RecordingProgress m_Progress;
};

// One update by link and file content. At least one of withDsp and withMcu must be true: with
// neither, the test would still load an MCU file but expect no image. answerApply false makes the
// device restart without answering HEXApply.
struct FullUpdateCase {
    const char* name;
    LinkType link;
    bool withDsp;
    bool withMcu;
    bool answerApply;
};

const FullUpdateCase kFullUpdates[] = {
    {"UsbDspAndMcuAnswered", LINK_USB, true, true, true},
    {"UsbDspAndMcuRestartSilently", LINK_USB, true, true, false},
    {"UsbMcuAnswered", LINK_USB, false, true, true},
    {"UsbMcuRestartSilently", LINK_USB, false, true, false},
    {"UsbDspOnly", LINK_USB, true, false, true},
    {"TcpDspAndMcu", LINK_NET, true, true, true},
    {"TcpMcu", LINK_NET, false, true, true},
    {"TcpDspOnly", LINK_NET, true, false, true},
};

class FullUpdateTest : public FirmwareUpdateTest, public testing::WithParamInterface<FullUpdateCase> {};

INSTANTIATE_TEST_SUITE_P(Files, FullUpdateTest, testing::ValuesIn(kFullUpdates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(FullUpdateTest, TheDeviceReassemblesTheFilesImages)
{
    const FullUpdateCase& c = GetParam();
    Connect(c.link);
    Device().SetAnswerHexApply(c.answerApply);
    const Bytes file = c.withDsp ? (c.withMcu ? DspMcuFile(kLongMcuHex) : DspFile()) : McuFile(kLongMcuHex);
    Load(file);
    // Read before the start, so that the loader's return during the update shows as a higher
    // count.
    const int arrivals = m_Rig.Bus().Arrivals();
    StartUpdate();

    ASSERT_TRUE(Notify().WaitFor(WM_FIRMWARE_DONE, 20s));
    EXPECT_EQ(Notify().ParamOf(WM_FIRMWARE_DONE), 57);
    EXPECT_EQ(Notify().Count(WM_LINK_FAILED), 0);
    EXPECT_EQ(Device().HexApplyCount(), 1);
    if (c.link == LINK_USB) {
        EXPECT_EQ(Device().HexEndCount(), 1);
    } else {
        // Not waited for over TCP: the module takes it after the update has ended.
        EXPECT_TRUE(m_Rig.WaitUntil([&] { return Device().HexEndCount() == 1; }));
    }
    EXPECT_GE(Device().BootEntryReports(), 2);
    // A part the file lacks must leave its image empty. The MCU image is compared as HEX text
    // without the tag, since the device receives the records as characters.
    EXPECT_EQ(Device().GetDspImage(), c.withDsp ? DspImageOf(file) : Bytes{});
    EXPECT_EQ(Device().GetMcuImage(), c.withMcu ? Text(kLongMcuHex) : Bytes{});
    EXPECT_EQ(Device().EraseCount(), c.withDsp ? 1 : 0);
    // Polled, because the event may still be set for a moment after the done message was posted.
    EXPECT_TRUE(m_Rig.WaitUntil([&] { return !m_Rig.Worker().IsEventSet(EVT_FIRMWARE); }));
    EXPECT_TRUE(m_Progress.Showed(kTextUpdateDone));
    EXPECT_TRUE(m_Progress.Showed(c.link == LINK_USB ? kTextConnectedUsb : kTextConnectedNet));
    EXPECT_EQ(m_Progress.Showed(kTextErasing), c.withDsp);
    if (c.link == LINK_USB) {
        // The loader came back under a new path and was taken.
        EXPECT_GT(m_Rig.Bus().Arrivals(), arrivals);
        EXPECT_NE(m_Rig.HidLink().GetHidPath(), m_Rig.Path());
        EXPECT_EQ(g_LastFirmwareOpcode, FW_HEX_END);
    }
}

// A refused erase request is waited out within its attempts; any other refused packet ends the
// link over USB, and over TCP after its second send.
struct RefusalCase {
    const char* name;
    LinkType link;
    int opcode;
    int framesSent;  // HEXApply included
};

// The sums read as HEXApply once, then for HEXData one HEXStart, then the sends of the refused
// packet. A refused erase over USB gives 1 + 4 = 5 frames, refused HEXData over TCP 1 + 1 + 2 = 4.
const RefusalCase kRefusals[] = {
    {"UsbEraseSentFourTimes", LINK_USB, FW_IAP_DSP_REQUEST_INFO, 1 + 4},
    {"TcpEraseSentTwice", LINK_NET, FW_IAP_DSP_REQUEST_INFO, 1 + 2},
    {"UsbHexDataEndsAtOnce", LINK_USB, FW_HEX_DATA, 1 + 1 + 1},
    {"TcpHexDataSentTwice", LINK_NET, FW_HEX_DATA, 1 + 1 + 2},
};

class RefusalTest : public FirmwareUpdateTest, public testing::WithParamInterface<RefusalCase> {};

INSTANTIATE_TEST_SUITE_P(Packets, RefusalTest, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(RefusalTest, EndsTheLinkAfterTheAttemptsAllowed)
{
    const RefusalCase& c = GetParam();
    Connect(c.link);
    // The file is picked so that the refused packet comes early: an MCU file has no DSP packets
    // ahead of its HEXData, and only a DSP file brings an erase request.
    Load(c.opcode == FW_HEX_DATA ? McuFile(kLongMcuHex) : DspFile());
    Device().RefuseMatching({0xA1, -1, BLOCK_SYSTEM, c.opcode});
    StartUpdate();

    ASSERT_TRUE(Notify().WaitFor(WM_LINK_FAILED));
    EXPECT_EQ(Device().FramesReceived(), c.framesSent);
    EXPECT_EQ(Notify().Count(WM_LINK_FAILED), 1);
    EXPECT_EQ(Notify().Count(WM_FIRMWARE_DONE), 0);
    EXPECT_TRUE(m_Rig.WaitUntil([&] { return !m_Rig.Worker().IsWorkerAwake(); }));
    // Counted again once the worker sleeps, to show that nothing more was sent after the failure
    // was reported.
    EXPECT_EQ(Device().FramesReceived(), c.framesSent);
}

TEST_F(FirmwareUpdateTest, AUsbDeviceThatDoesNotComeBackFailsTheUpdate)
{
    Connect(LINK_USB);
    m_Rig.Bus().SetRestartDelayMs(-1);
    Load(McuFile(kMcuHex));
    StartUpdate();
    // The clock starts ahead of HEXApply's answer, so boot entry time is included and the measured
    // span can only be longer than the return limit.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Notify().WaitFor(WM_LINK_FAILED));
    // Looked for until the loader's return limit, from HEXApply's answer.
    EXPECT_GE(Notify().PostedAt(WM_LINK_FAILED) - start, std::chrono::milliseconds(m_Rig.Timings().usbLoaderReturnMs));
    EXPECT_EQ(Device().HexApplyCount(), 1);
    EXPECT_EQ(Device().HexEndCount(), 0);
    EXPECT_EQ(g_bUsbOpen, 0);
    EXPECT_EQ(Notify().Count(WM_LINK_FAILED), 1);
}

TEST_F(FirmwareUpdateTest, AUsbLoaderBackAfterThePauseIsStillTaken)
{
    Connect(LINK_USB);
    // Away longer than the pause after HEXApply, shorter than the return limit.
    m_Rig.Bus().SetRestartDelayMs((m_Rig.Timings().usbLoaderPauseMs + m_Rig.Timings().usbLoaderReturnMs) / 2);
    Load(McuFile(kMcuHex));
    StartUpdate();
    ASSERT_TRUE(Notify().WaitFor(WM_FIRMWARE_DONE));
    EXPECT_EQ(Notify().Count(WM_LINK_FAILED), 0);
    EXPECT_EQ(Device().GetMcuImage(), Text(kMcuHex));
}

TEST_F(FirmwareUpdateTest, AnUnansweredUsbPacketEndsTheLinkAtItsLimit)
{
    Connect(LINK_USB);
    Load(McuFile(kMcuHex));
    StartUpdate();
    // HEXApply is answered; the loader stays silent for HEXStart.
    ASSERT_TRUE(m_Rig.WaitUntil([&] { return Device().IsInLoader(); }));
    // Silenced only once the loader runs; any earlier and HEXApply itself would go unanswered,
    // which is a different failure.
    Device().SetSilent(true);
    ASSERT_TRUE(Notify().WaitFor(WM_LINK_FAILED));
    EXPECT_EQ(g_LastFirmwareOpcode, FW_HEX_START);
    EXPECT_EQ(Device().HexEndCount(), 0);
    EXPECT_EQ(Notify().Count(WM_FIRMWARE_DONE), 0);
}

TEST_F(FirmwareUpdateTest, ASilentModuleGetsHexApplyTwiceThenTheLinkEnds)
{
    Connect(LINK_NET);
    Device().SetSilent(true);
    Load(McuFile(kMcuHex));
    // The module accepts on its own thread, so the first connection is awaited before it is taken
    // as the baseline. Two sends that time out then bring the count from 1 to 3.
    ASSERT_TRUE(m_Rig.WaitUntil([&] { return m_Rig.ClientsAccepted() == 1; }));
    const int connections = m_Rig.ClientsAccepted();
    StartUpdate();
    ASSERT_TRUE(Notify().WaitFor(WM_LINK_FAILED));
    EXPECT_EQ(g_LastFirmwareOpcode, FW_HEX_APPLY);
    // A new connection after each time-out; the module takes it on its own thread.
    EXPECT_TRUE(m_Rig.WaitUntil([&] { return m_Rig.ClientsAccepted() >= connections + 2; }));
    EXPECT_EQ(m_Rig.ClientsAccepted(), connections + 2);
    EXPECT_EQ(g_bNetLinkUp, 0);
}

TEST_F(FirmwareUpdateTest, AnAbortLeavesTheDeviceAlone)
{
    Connect(LINK_USB);
    // Answered at once, the whole image goes out before a loaded machine wakes this thread to
    // abort; slowed this way it takes seconds, well within each packet's reply limit.
    Device().SetReplyDelayMs(2);
    Load(DspFile());
    StartUpdate();
    // More than ten blocks have arrived, so the abort falls in the middle of the image.
    ASSERT_TRUE(m_Rig.WaitUntil([&] { return Device().GetDspImage().size() > 10 * kDspBlockDataSize; }));
    g_bUpdateAborting = 1;
    // Read after the abort flag is set, so at most the one frame already under way can still add
    // to it.
    const int frames = Device().FramesReceived();
    std::this_thread::sleep_for(50ms);
    EXPECT_LE(Device().FramesReceived(), frames + 1);  // only a transaction already under way
    EXPECT_EQ(m_Rig.Worker().StopTransfers(1), 1);
    EXPECT_EQ(Notify().Count(WM_FIRMWARE_DONE), 0);
    EXPECT_EQ(Notify().Count(WM_LINK_FAILED), 0);
}

TEST_F(FirmwareUpdateTest, BootEntryReportsGoOutForTheirTimeAndAreNotAnswered)
{
    for (LinkType link : {LINK_USB, LINK_NET}) {
        SCOPED_TRACE(link == LINK_USB ? "USB" : "TCP");
        Connect(link);
        Device().SetSilent(true);  // so nothing after the boot entry is answered
        Load(McuFile(kMcuHex));
        // Taken before the worker starts, so the span measured can't come out shorter than the
        // boot entry itself.
        const auto start = std::chrono::steady_clock::now();
        StartUpdate();
        const int limitMs = link == LINK_USB ? m_Rig.Timings().usbBootEntryMs : m_Rig.Timings().netBootEntryMs;
        // The boot entry is dropped at its limit, and HEXApply follows.
        ASSERT_TRUE(m_Rig.WaitUntil([&] { return g_LastFirmwareOpcode == FW_HEX_APPLY; }));
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(limitMs));
        EXPECT_GE(Device().BootEntryReports(), 2);
        // The same rig serves both links, so each pass ends as TearDown does, before the next
        // Connect.
        m_Rig.Stop();
        g_pLinkProgress = nullptr;
    }
}

// Builds its own rig because the fixture's timings are fixed when it is constructed, and this test
// needs a long pause. It sets no progress sink.
TEST(FirmwareStopTest, AStopInTheLoaderPauseIsPrompt)
{
    LinkTimings timings = ScaledLinkTimings(25);
    timings.usbLoaderPauseMs = 5000;  // the program's own pause after HEXApply
    LinkWorkerRig rig(timings);
    rig.Connect(LINK_USB);
    ASSERT_TRUE(rig.IsReady());
    const Bytes file = McuFile(kMcuHex);
    ASSERT_TRUE(rig.UpdateFile().LoadFirmwareImage(file.data(), file.size()).loaded);
    g_bFirmwareUpdating = 1;
    rig.Start();
    ASSERT_TRUE(rig.WaitUntil([&] { return rig.Device().IsInLoader(); }));
    // Gives the worker time to get from HEXApply into the pause.
    std::this_thread::sleep_for(20ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(rig.Worker().StopTransfers(1), 1);
    // A worker that slept the pause out would need close to 5000 ms, so 500 ms tells a woken one
    // apart even on a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    EXPECT_EQ(rig.Notify().Count(WM_LINK_FAILED), 0);
    rig.Stop();
}

}  // namespace
