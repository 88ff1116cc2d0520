/*
 * Checks the frame builders, the parser and the command queue against a simulated device, with no
 * real link between them. A test queues packets with Add, and Transact sends the head packet and
 * feeds each reply piece to the parser through the global receive buffers. RunQueue repeats that
 * until the queue is empty. The results are then read from the global model, the device's own
 * memory and the list of posted notifications. The globals carry over between tests, so SetUp
 * resets them before anything is queued.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "RecordingLink.h"
#include "devsim/DeviceSimulator.h"
#include "link/Frames.h"
#include "link/KTVCommand.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "model/AllPresetsFile.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/ModelState.h"
#include "model/PresetFile.h"

namespace {

// The program's builders, the simulated processor and the program's parser in one loop: the
// head goes out as 64-byte reports, the device's reply pieces come back as TCP receives or as
// 64-byte input reports.
class DeviceLoopTest : public testing::Test {
protected:
    // Also called by hand to start afresh within one test, so it replaces the device and the queue
    // and clears the recorded notifications.
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        m_pDevice = std::make_unique<DeviceSimulator>();
        m_pCommand = std::make_unique<CKTVCommand>();
        m_Notify.posted.clear();
        Command().SetNotifyWnd(&m_Notify);
        g_pLinkProgress = &m_Progress;
        g_LinkType = LINK_USB;
    }

    // Takes over the packet. A builder that returned null fails the test here and nothing is
    // queued.
    void Add(std::unique_ptr<CSendData> packet)
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        ASSERT_TRUE(packet);
        Command().AddCommand(std::move(packet));
    }

    // One transaction for the head packet; true when its reply completed it.
    bool Transact(bool overHid)
    {
        // Replies are gathered first and parsed after the lock is released, so the whole request
        // is out before the parser can remove the head packet.
        std::vector<std::vector<uint8_t>> replies;
        {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            CSendData* head = Command().GetHeadCommand();
            if (!head) return false;
            // A packet that was refused or left unanswered has already been sent to its end;
            // rewinding makes the next attempt start with its first chunk.
            head->Rewind();
            while (head->NextReportChunk()) {
                // NextReportChunk leaves the chunk in g_HidOutReport, where byte 0 is the report
                // id and not part of the frame.
                for (auto& piece : Device().OnHostBytes(g_HidOutReport + 1, kHidReportSize - 1)) {
                    replies.push_back(std::move(piece));
                }
            }
        }
        bool complete = false;
        for (const auto& piece : replies) {
            if (!overHid) {
                std::memcpy(g_NetRxBuffer, piece.data(), piece.size());
                // The parser is called on the left of the ||, so it still sees the later pieces
                // after one has completed the packet.
                complete = Command().ParseNetBytes(static_cast<int>(piece.size())) || complete;
                continue;
            }
            // A piece longer than one report's payload is cut into several reports, each with its
            // id byte in front.
            for (size_t at = 0; at < piece.size(); at += kHidReportSize - 1) {
                // A short slice would otherwise be followed by bytes of the report before it; the
                // parser is given the full report size and has to cope with the zero padding.
                std::memset(g_HidInReport, 0, sizeof g_HidInReport);
                std::memcpy(g_HidInReport + 1, piece.data() + at,
                            std::min<size_t>(kHidReportSize - 1, piece.size() - at));
                complete = Command().ParseHidReport(kHidReportSize) || complete;
            }
        }
        return complete;
    }

    // Runs the queue empty; false at the first transaction that does not complete.
    bool RunQueue(bool overHid)
    {
        // This ends only if a completed transaction also removes its packet. An empty-data reply
        // completes without doing so, which is why that test calls Transact directly.
        while (Command().GetCommandCount() > 0) {
            if (!Transact(overHid)) return false;
        }
        return true;
    }

    void QueueFullRead()
    {
        for (int bank = 1; bank <= kBankCount; ++bank) Add(BuildSystemRequestFrame(SYS_NAME, bank));
        for (int subId : {SYS_NAME, SYS_BANK, SYS_INPUT_SETTINGS, SYS_DEVICE_SETTINGS, SYS_CHANNEL_TYPES}) {
            Add(BuildSystemRequestFrame(subId, 0));
        }
        for (int bank = 0; bank <= kBankCount; ++bank) {
            for (int type : {BLOCK_MUSIC, BLOCK_OUTPUT}) {
                // The flag bank == 0 is true for the live scene alone. The recall test passes true
                // for bank 3, and that makes the bank live.
                for (int ch = 0; ch < kChannelCount; ++ch) Add(BuildRequestFrame(bank, type, ch, bank == 0, true));
            }
        }
    }

    DeviceSimulator& Device() { return *m_pDevice; }
    CKTVCommand& Command() { return *m_pCommand; }

    std::unique_ptr<DeviceSimulator> m_pDevice;
    std::unique_ptr<CKTVCommand> m_pCommand;
    RecordingNotify m_Notify;
    RecordingProgress m_Progress;
};

// The blocks a read carries: the music and the output blocks.
void ExpectSameBlocks(const SceneImage& program, const DeviceSimulator::Scene& device, const char* what)
{
    const size_t from = MusicBlockOffset(0);
    // The offset one past the last channel is the end of the last output block, so the range runs
    // from the first music block to there. The scene name in front is left out and compared
    // separately.
    const size_t to = OutputBlockOffset(kChannelCount);
    EXPECT_TRUE(std::equal(program.begin() + from, program.begin() + to, device.begin() + from)) << what;
}

// A splitSize of 0 sends each reply whole.
struct LoopCase {
    const char* name;
    bool overHid;
    size_t splitSize;
};

const LoopCase kLoopCases[] = {
    {"TCP, whole replies", false, 0},
    {"TCP, replies in pieces of 5", false, 5},
    {"USB, whole replies", true, 0},
    {"USB, replies in report-sized pieces", true, 64},
};

TEST_F(DeviceLoopTest, FullReadFillsScenesAndRecordsWithTheDeviceMemory)
{
    for (const LoopCase& c : kLoopCases) {
        // The framework runs SetUp once for the test, so without this call a later case could pass
        // on data that an earlier one had read.
        SetUp();
        // This has to follow SetUp, which puts a new simulator in place of the old one.
        Device().SetSplitSize(c.splitSize);
        QueueFullRead();
        ASSERT_TRUE(RunQueue(c.overHid)) << c.name;

        for (int bank = 0; bank <= kBankCount; ++bank) {
            const DeviceSimulator::Scene device = Device().GetScene(bank);
            const SceneImage& program = *SceneOfBank(bank);
            ExpectSameBlocks(program, device, c.name);
            EXPECT_TRUE(std::equal(program.begin(), program.begin() + kSceneNameSize, device.begin())) << c.name;
        }
        const auto input = Device().GetInputSettings();
        EXPECT_TRUE(std::equal(input.begin(), input.end(), g_InputSettings.begin())) << c.name;
        auto settings = Device().GetDeviceSettings();
        // The program keeps the noise threshold in a second place as well, so the expected bytes
        // get that copy before they are compared.
        settings[kDevNoiseThresholdCopy] = settings[kDevNoiseThreshold];
        EXPECT_TRUE(std::equal(settings.begin(), settings.end(), g_DeviceSettings.begin())) << c.name;
        const auto types = Device().GetChannelTypes();
        EXPECT_TRUE(std::equal(types.begin(), types.end(), g_DeviceChannelTypes.begin())) << c.name;
        // The text lists every notification in order, so a repeated or an extra one fails as well.
        EXPECT_EQ(m_Notify.Text(), "470!(0,0) 46E(0,0) 46F(6,0)") << c.name;
    }
}

// Every value of a device scene at an end of its range: band codes, variants, slopes and types,
// crossovers, speaker types; numbers that index nothing at their largest; names without a zero.
DeviceSimulator::Scene ExtremeScene(const DeviceSimulator::Scene& from)
{
    DeviceSimulator::Scene scene = from;
    // Fields not set below keep 0xFF, the largest value of a byte.
    std::fill(scene.begin(), scene.end(), 0xFF);
    // Counts on through all blocks: the effect bands take 0 to 2, the mic bands 3 to 11, and the
    // first music channel starts at 12.
    int n = 0;
    auto bands = [&](size_t block, int count) {
        for (int k = 0; k < count; ++k, ++n) {
            uint8_t* r = scene.data() + block + kRecordSize * k;
            // Gain and bandwidth alternate with n while the type repeats every five, so ten bands
            // pair each type with both ends. Type 3 comes at n = 3 with gain offset + 400 and
            // bandwidth 0, and at n = 8 with the bare offset and 295.
            PutU16(r, kBandRecGain, static_cast<uint16_t>(n % 2 ? kBandGainFieldOffset + 400 : kBandGainFieldOffset));
            PutU16(r, kBandRecBandwidth, static_cast<uint16_t>(n % 2 ? 0 : 295));
            r[kBandRecType] = static_cast<uint8_t>(n % 5);
            // Types from FILTER_HPF on take slope 8; for the types below it the field is only 0 or
            // 1.
            r[kBandRecSlope] = static_cast<uint8_t>(r[kBandRecType] >= FILTER_HPF ? 8 : n % 2);
        }
    };
    auto crossover = [&](size_t record) {
        uint8_t* r = scene.data() + record;
        // One record holds both ends: the HPF fields get their high values and the LPF fields
        // their low ones.
        r[kXoHpfFamily] = 2;
        r[kXoHpfSlope] = 8;
        r[kXoLpfFamily] = 0;
        r[kXoLpfSlope] = 0;
    };
    bands(kEffectBlockOffset, 3);
    crossover(kEffectBlockOffset + 15 * kRecordSize);
    bands(kMicBlockOffset, 9);
    crossover(kMicBlockOffset + 10 * kRecordSize);
    for (int c = 0; c < kChannelCount; ++c) {
        bands(MusicBlockOffset(c), 31);
        crossover(MusicBlockOffset(c) + 32 * kRecordSize);
        bands(OutputBlockOffset(c), 31);
        crossover(OutputBlockOffset(c) + 32 * kRecordSize);
        // Even channels get 0 and odd ones 24, in the record between the 31 bands and the
        // crossover.
        scene[OutputBlockOffset(c) + 31 * kRecordSize + 7] = static_cast<uint8_t>(c % 2 ? 24 : 0);
    }
    // The name fills its field without a closing zero, so a reader has to stop at kSceneNameSize.
    std::fill(scene.begin(), scene.begin() + kSceneNameSize, 'Z');
    return scene;
}

// What the program saves it loads again: scenes read from the device with every value at an end
// of its range go into both preset files, and both files load.
TEST_F(DeviceLoopTest, ScenesReadWithExtremeValuesAreSavedAndLoadAgain)
{
    for (int bank = 0; bank <= kBankCount; ++bank) Device().SetScene(bank, ExtremeScene(Device().GetScene(bank)));
    QueueFullRead();
    ASSERT_TRUE(RunQueue(false));

    CKTV_Data model;
    model.LoadFromScene(g_LiveScene, 0);
    // Encode takes no arguments and works from the global state, so the model is written back to
    // the live image first.
    model.WriteLiveImage();
    const std::vector<uint8_t> preset = PresetFile::Encode();
    const std::vector<uint8_t> all = AllPresetsFile::Encode();
    const std::optional<PresetFile> presetBack = PresetFile::Decode(preset.data(), preset.size());
    const std::optional<AllPresetsFile> allBack = AllPresetsFile::Decode(all.data(), all.size());
    ASSERT_TRUE(presetBack);
    ASSERT_TRUE(allBack);

    // Loaded into the model and saved again, the preset file comes out the same.
    presetBack->Apply();
    model.LoadFromScene(g_LiveScene, -1);
    model.WriteLiveImage();
    // Comparing whole files also catches a value that loads without complaint but is changed on
    // the way.
    EXPECT_EQ(PresetFile::Encode(), preset);
}

TEST_F(DeviceLoopTest, HandshakeTakesTheModeAnswerAndTheVersion)
{
    // Set before the exchange, as the mode answer is what clears it.
    g_bAwaitModeReply = 1;
    Add(BuildSystemRequestFrame(SYS_DEVICE_MODE, 0));
    Add(BuildSystemRequestFrame(SYS_VERSION, 0));
    ASSERT_TRUE(RunQueue(true));
    EXPECT_EQ(g_bAwaitModeReply.load(), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_DeviceVersion)), "KRQV-TB1.00");
    EXPECT_EQ(m_Notify.Text(), "4A1(0,0)");
}

TEST_F(DeviceLoopTest, DeviceInItsLoaderNeverCompletesTheModeRequest)
{
    Device().SetModeByte(1);
    g_bAwaitModeReply = 1;
    Add(BuildSystemRequestFrame(SYS_DEVICE_MODE, 0));
    Add(BuildSystemRequestFrame(SYS_VERSION, 0));
    EXPECT_FALSE(Transact(true));
    EXPECT_FALSE(Transact(false));
    // The unanswered mode request stays at the head, so the version request behind it is never
    // sent.
    EXPECT_EQ(Command().GetCommandCount(), 2);
    EXPECT_EQ(g_bAwaitModeReply.load(), 1);
}

TEST_F(DeviceLoopTest, EmptyDataAsksForFirmware)
{
    Device().SetEmptyDataReplies(true);
    Add(BuildSystemRequestFrame(SYS_VERSION, 0));
    EXPECT_TRUE(Transact(true));
    EXPECT_EQ(g_bDeviceNeedsFirmware.load(), 1);
    // The transaction counts as complete, yet the request stays queued while the firmware flag is
    // raised.
    EXPECT_EQ(Command().GetCommandCount(), 1);
    EXPECT_EQ(m_Notify.Text(), "4A0(0,0)");
}

TEST_F(DeviceLoopTest, RecallMakesTheBankLiveInBothImages)
{
    for (int type : {BLOCK_MUSIC, BLOCK_OUTPUT}) {
        for (int ch = 0; ch < kChannelCount; ++ch) Add(BuildRequestFrame(3, type, ch, true, true));
    }
    ASSERT_TRUE(RunQueue(false));
    ExpectSameBlocks(g_LiveScene, Device().GetScene(0), "live");
    // The device copies the bank as a whole: the scenes are equal in full, beyond the blocks that
    // were requested.
    EXPECT_EQ(Device().GetScene(0), Device().GetScene(3));
    EXPECT_EQ(Device().GetCurrentBank(), 3);
    // The many requests of one recall post a single notification.
    EXPECT_EQ(m_Notify.Text(), "46E(3,0)");
}

TEST_F(DeviceLoopTest, StoreWritesTheLiveBlocksIntoTheBank)
{
    // Since 7 and 256 have no common factor, the pattern repeats only after 256 bytes, which
    // exposes most misplaced blocks. Values wrap: i = 36 gives 253 and i = 37 gives 4.
    for (size_t i = 0; i < kSceneSize; ++i) g_LiveScene[i] = static_cast<uint8_t>(i * 7 + 1);
    // Bank 4 is at index 3, as bank 0, the live scene, is kept apart. The 10 bytes are nine
    // letters and spaces and the closing zero.
    std::memcpy(g_SceneBanks[3].data(), "MY PRESET", 10);
    Add(BuildSystemFrame(SYS_NAME, 4));
    for (int type : {BLOCK_MUSIC, BLOCK_OUTPUT}) {
        for (int ch = 0; ch < kChannelCount; ++ch) Add(BuildBlockFrame(4, type, ch, true, false));
    }
    // The frame's own argument is 0, so the bank number reaches the device through this global,
    // set before the frame is built.
    g_CurrentBank = 4;
    Add(BuildSystemFrame(SYS_BANK, 0));
    ASSERT_TRUE(RunQueue(true));
    const DeviceSimulator::Scene stored = Device().GetScene(4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.data())), "MY PRESET");
    const size_t from = MusicBlockOffset(0), to = OutputBlockOffset(kChannelCount);
    EXPECT_TRUE(std::equal(g_LiveScene.begin() + from, g_LiveScene.begin() + to, stored.begin() + from));
    EXPECT_EQ(Device().GetCurrentBank(), 4);
}

TEST_F(DeviceLoopTest, RefusedFrameIsKeptAndItsResendAccepted)
{
    Device().RefuseNext(1);
    Add(BuildRecordFrame(BLOCK_OUTPUT, 2, 31));
    EXPECT_FALSE(Transact(false));
    ASSERT_EQ(Command().GetCommandCount(), 1);
    // The refusal is counted on the packet itself, which stays at the head for the resend.
    EXPECT_EQ(Command().GetHeadCommand()->GetRejected(), 1);
    EXPECT_TRUE(Transact(false));
    EXPECT_EQ(Command().GetCommandCount(), 0);
}

TEST_F(DeviceLoopTest, CorruptedReplyIsDroppedAndTheStatusPollMovesTheMeters)
{
    Device().CorruptNextChecksums(1);
    Add(BuildRecordFrame(BLOCK_POLL, 0, 0));
    EXPECT_FALSE(Transact(true));
    // Taken before the second exchange, so the meters are compared with what the device held when
    // it was polled again.
    const auto status = Device().GetStatus();
    EXPECT_TRUE(Transact(true));
    for (int i = 0; i < kDeviceStatusCount; ++i) EXPECT_EQ(g_DeviceStatus[i], status[i]) << i;
    // Only the good reply posts a notification; the corrupted one leaves no trace but the poll
    // still queued.
    EXPECT_EQ(m_Notify.Text(), "471(0,16)");
}

}  // namespace
