/*
 * Checks which frames CPresetOps queues for preset, channel and settings operations, and what
 * state the device's replies leave in the program. A test calls an operation through Ops();
 * RunQueue() then passes the queued frames to a DeviceSimulator, hands the replies to the
 * program's parser and returns the frames as short texts to compare with an expected list. Other
 * tests call the handlers directly, after setting the globals they read. Much of the state is
 * global and shared with the program, so SetUp() puts it in order first, and effects of posted
 * messages can be checked once RunQueue() has returned.
 */
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "controls/BitButton.h"
#include "controls/GradientProgressCtrl.h"
#include "devsim/DeviceSimulator.h"
#include "link/Frames.h"
#include "link/ui/DisplayDlg.h"
#include "model/Bytes.h"
#include "model/ChannelClipboard.h"
#include "model/InputSourceTable.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/ModeFile.h"
#include "model/NameFields.h"
#include "model/SpeakerMap.h"
#include "model/SpeakerPair.h"
#include "model/Tables.h"

namespace {

// One frame as the device got it: "W sys5 b0", "R out5 b2 m0 #11 last-read".
std::string Describe(const CSendData& packet)
{
    // The text holds what the tests compare: direction, block type, channel, bank and the batch
    // marks. A block type without a short name appears as its number, so an unexpected frame still
    // gives a readable difference.
    const uint8_t* f = packet.GetData();
    std::string text = f[kFrameCommand] == CMD_WRITE ? "W " : "R ";
    switch (f[kFrameBlockType]) {
    case BLOCK_MUSIC: text += "mus"; break;
    case BLOCK_OUTPUT: text += "out"; break;
    case BLOCK_SYSTEM: text += "sys"; break;
    default: text += "blk" + std::to_string(f[kFrameBlockType]); break;
    }
    text += std::to_string(f[kFrameChannel]) + " b" + std::to_string(f[kFrameBank]);
    // The record tells a recall (m0) from the other block reads (m119). It is left out for writes
    // and system frames, so a changed record there would not show in a comparison.
    if (f[kFrameCommand] == CMD_REQUEST && f[kFrameBlockType] != BLOCK_SYSTEM)
        text += " m" + std::to_string(f[kFrameRecord]);
    // A frame outside a batch, such as the W sys5 b0 before and after a live write, shows no
    // number.
    if (packet.GetInBatch()) text += " #" + std::to_string(packet.GetSequence());
    if (packet.GetLastOfWrite()) text += " last-write";
    if (packet.GetLastOfRead()) text += " last-read";
    return text;
}

// The twelve blocks of a bank, numbered from first: "W mus0 b3 #3" .. "W out5 b3 #14 last-write".
std::vector<std::string> Blocks(const std::string& head, int bank, const std::string& mark, int first,
                                const char* lastFlag = nullptr)
{
    std::vector<std::string> blocks;
    int seq = first;
    for (const char* type : {"mus", "out"}) {
        for (int c = 0; c < kChannelCount; ++c) {
            std::string text = head + " " + type + std::to_string(c) + " b" + std::to_string(bank) + mark + " #" +
                               std::to_string(seq++);
            // The music blocks are built first, so the last output ends the bank and is the one
            // block to carry the flag. With first = 3 that is out5, numbered 3 + 11 = 14.
            if (lastFlag && std::string(type) == "out" && c == kChannelCount - 1) text += std::string(" ") + lastFlag;
            blocks.push_back(text);
        }
    }
    return blocks;
}

// Strings the parts together in order and renumbers nothing, so the caller gives each Blocks() its
// own first number, such as 13 after "W sys0 b1 #12".
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A master of 0 or 1 gives one character, so a position in m_Masters corresponds to a position in
// the list of frames.
std::string MasterOf(const DeviceSimulator& device)
{
    return std::to_string(device.GetDeviceSettings()[kDevMasterOn]);
}

// Joins the program to a simulated device by hand: no frame reaches m_pDevice until a test calls
// RunQueue(), so the queue and the progress display can be inspected before that.
class PresetOpsTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_pDevice = std::make_unique<DeviceSimulator>();
        ASSERT_TRUE(Start());
        QCoreApplication::processEvents();
        // Starting the program and running its posted messages may already have called the
        // services. The notes are cleared after that, so that the counts in a test cover its own
        // operations.
        m_pServices->calls.clear();
        m_pServices->connected = true;
        g_LinkType = LINK_USB;
        // The master starts at 1, so that the closing frame of a muted transfer has a 1 to bring
        // back for the m_Masters checks.
        g_DeviceSettings[kDevMasterOn] = 1;
        g_DeviceSettings[kDevNoiseThresholdCopy] = 1;
    }

    CPresetOps& Ops() { return View().PresetOps(); }
    CKTVCommand& Command() { return View().Command(); }

    // Feeds the queued frames one by one to the simulated device and its replies to the program's
    // parser, as the worker does; notes the device's master byte after each frame. Then lets the
    // posted messages run.
    std::vector<std::string> RunQueue()
    {
        std::vector<std::string> seen;
        m_Masters.clear();
        // The bound ends the loop if the queue never drains; the longest batch here, all presets,
        // takes 94 frames. The loop removes no frame itself but relies on the parser to do so once
        // an answer is complete.
        for (int guard = 0; guard < 200; ++guard) {
            std::vector<std::vector<uint8_t>> replies;
            {
                // The head belongs to the queue, so it is described and sent under the lock. The
                // pointer is not used after this block, because the parser may take the frame
                // away.
                std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
                const CSendData* head = Command().GetHeadCommand();
                if (!head) break;
                seen.push_back(Describe(*head));
                replies = m_pDevice->OnHostBytes(head->GetData(), head->GetLength());
            }
            // Noted after the device has handled the frame, so a frame that changes the master
            // shows its effect at its own position.
            m_Masters += MasterOf(*m_pDevice);
            bool complete = false;
            for (const auto& piece : replies) {
                std::memcpy(g_NetRxBuffer, piece.data(), piece.size());
                // The call stands to the left of || so that later pieces are still parsed once
                // complete is true. Each piece overwrites the buffer from its start, so it must be
                // parsed before the next copy.
                complete = Command().ParseNetBytes(static_cast<int>(piece.size())) || complete;
            }
            if (!complete) {
                // Without a complete answer the same frame would be sent again on the next round,
                // so the test fails and the loop stops here.
                ADD_FAILURE() << "no answer completed " << seen.back();
                break;
            }
        }
        // The loop is over by now, so a frame queued by one of these messages is not in the
        // returned list and waits for the next RunQueue().
        QCoreApplication::processEvents();
        return seen;
    }

    std::unique_ptr<DeviceSimulator> m_pDevice;
    std::string m_Masters;  // the device's master byte after each frame
};

TEST_F(PresetOpsTest, EachBatchReachesTheDeviceInItsOrderAndNumbering)
{
    struct Case {
        const char* name;
        std::function<void(CPresetOps&)> run;
        std::vector<std::string> frames;
        int progressUpper;
    };
    // The bar's range is the last sequence number for four cases (12, 14, 11 and 22), but the
    // count of numbered frames for the two that move all presets: 12 + 6 * 13 = 90 written and 6 *
    // 12 = 72 read. In the recall, W sys0 b0 repeats number 11 of the last block read instead of
    // taking 12.
    const Case cases[] = {
        {"single preset file into the live scene", [](CPresetOps& o) { o.SendPreset(0, 0); },
         Join({{"W sys5 b0", "W sys0 b0 #0"}, Blocks("W", 0, "", 1, "last-write"), {"W sys5 b0"}}), 12},
        {"store the live scene as preset 3", [](CPresetOps& o) { o.SendPreset(3, 1); },
         Join({{"W sys0 b3 #0", "W sys0 b0 #1", "W sys52 b0 #2"}, Blocks("W", 3, "", 3, "last-write")}), 14},
        {"recall preset 2", [](CPresetOps& o) { o.ReadPreset(2, 0); },
         Join({{"W sys5 b0"}, Blocks("R", 2, " m0", 0, "last-read"), {"W sys0 b0 #11", "W sys5 b0"}}), 11},
        {"all presets file", [](CPresetOps& o) { o.SendAllPresets(); },
         Join({{"W sys5 b0", "W sys6 b0"},
               Blocks("W", 0, "", 0),
               {"W sys0 b1 #12"},
               Blocks("W", 1, "", 13),
               {"W sys0 b2 #25"},
               Blocks("W", 2, "", 26),
               {"W sys0 b3 #38"},
               Blocks("W", 3, "", 39),
               {"W sys0 b4 #51"},
               Blocks("W", 4, "", 52),
               {"W sys0 b5 #64"},
               Blocks("W", 5, "", 65),
               {"W sys0 b6 #77"},
               Blocks("W", 6, "", 78, "last-write"),
               {"W sys2 b0", "W sys5 b0"}}),
         90},
        {"read all presets", [](CPresetOps& o) { o.ReadAllPresets(); },
         Join({Blocks("R", 1, " m119", 0), Blocks("R", 2, " m119", 12), Blocks("R", 3, " m119", 24),
               Blocks("R", 4, " m119", 36), Blocks("R", 5, " m119", 48), Blocks("R", 6, " m119", 60, "last-read")}),
         72},
        {"full read after the handshake",
         [](CPresetOps& o) {
             // The two calls form one batch: the state requests take numbers 0 to 10, and the
             // twelve blocks go on from 11 to 22 with last-read on the final one. Their order is
             // therefore part of the expected result.
             o.RequestDeviceState(1);
             o.ReadPreset(0, 1);
         },
         Join({{"R sys0 b1 #0", "R sys0 b2 #1", "R sys0 b3 #2", "R sys0 b4 #3", "R sys0 b5 #4", "R sys0 b6 #5",
                "R sys0 b0 #6", "R sys52 b0 #7", "R sys2 b0 #8", "R sys5 b0 #9", "R sys6 b0 #10"},
               Blocks("R", 0, " m119", 11, "last-read"),
               {"W sys0 b0"}}),
         22},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        // The framework runs SetUp() before the test and TearDown() after it. Tearing down first
        // and setting up second keeps the pairs matched and gives each case a new device and a
        // restarted program.
        TearDown();
        SetUp();
        m_pDialogs->names.push_back(folder.filePath("all.qvba"));  // for the read of all presets
        c.run(Ops());
        // These checks come before RunQueue(), since queueing alone must start the transfer and
        // show the progress, while the replies end it.
        EXPECT_EQ(g_bTransferActive, 1) << c.name;
        EXPECT_EQ(g_pProgressBar->GetRangeUpper(), c.progressUpper) << c.name;
        EXPECT_EQ(View().Progress()->GetRangeUpper(), c.progressUpper) << c.name;
        EXPECT_TRUE(View().ProgressDlg()->isVisible()) << c.name;
        const std::vector<std::string> frames = RunQueue();
        EXPECT_EQ(frames, c.frames) << c.name;
        // The reply of the last numbered packet ends the transfer; the bar followed the replies.
        EXPECT_GE(m_pServices->Count("OnTransferDone"), 1) << c.name;
        EXPECT_GT(g_pProgressBar->GetPos(), 0) << c.name;
    }
}

TEST_F(PresetOpsTest, TheMasterIsOffWhileLiveBlocksArriveAndBackAfterThem)
{
    // The live write has 15 frames. W sys5, W sys0 and the twelve blocks each leave the master at
    // 0, which makes 14 zeros, and the closing W sys5 gives the 1.
    Ops().SendPreset(0, 0);
    RunQueue();
    // Muted from the first frame to the last block, restored by the last frame.
    EXPECT_EQ(m_Masters, std::string(14, '0') + "1");
    EXPECT_EQ(g_DeviceSettings[kDevMasterOn], 1);

    // All presets take 94 frames: two at the start, 12 live blocks, 6 * 13 for the stored banks
    // and W sys2 make 93 zeros, then W sys5 brings the master back.
    Ops().SendAllPresets();
    RunQueue();
    EXPECT_EQ(m_Masters, std::string(93, '0') + "1");
}

TEST_F(PresetOpsTest, StoringAndRecallingMoveWholeScenesBetweenProgramAndDevice)
{
    // Store: the model's live scene becomes device preset 3, which is then the current one.
    View().Data()->GetOutput(2)->SetLevel(321);
    Ops().SendPreset(3, 1);
    RunQueue();
    const DeviceSimulator::Scene stored = m_pDevice->GetScene(3);
    EXPECT_EQ(m_pDevice->GetCurrentBank(), 3);
    // The comparison starts at the music blocks, so the bytes before them, which include the scene
    // name, are not compared.
    EXPECT_EQ(std::memcmp(stored.data() + kMusicBlockOffset, g_LiveScene.data() + kMusicBlockOffset,
                          kSceneSize - kMusicBlockOffset),
              0);

    // Recall: device preset 5 arrives (no tweeter whose crossover the program would correct) in the live image and the
    // model, and the link is online again.
    std::memset(g_SpeakerMap.channelType, 0, sizeof g_SpeakerMap.channelType);
    Ops().ReadPreset(5, 0);
    // Queueing the recall takes the program offline at once, before a frame has moved; it has to
    // be online again after the last block.
    EXPECT_EQ(g_bOnline, 0);
    RunQueue();
    // The live image holds the device's blocks; only the crossover slopes are clamped by position.
    const DeviceSimulator::Scene recalled = m_pDevice->GetScene(5);
    EXPECT_EQ(std::memcmp(recalled.data() + kMusicBlockOffset, g_LiveScene.data() + kMusicBlockOffset,
                          kMusicBlockSize * kChannelCount),
              0);
    // Each output is compared from its start up to its crossover record; what follows from there
    // is left out.
    for (int c = 0; c < kChannelCount; ++c)
        EXPECT_EQ(std::memcmp(recalled.data() + OutputBlockOffset(c), g_LiveScene.data() + OutputBlockOffset(c),
                              CKTV_OutData::kCrossoverRecord * kRecordSize),
                  0)
            << c;
    EXPECT_EQ(g_bOnline, 1);
    EXPECT_EQ(g_bTransferActive, 0);
    EXPECT_EQ(g_CurrentBank, 5);
}

TEST_F(PresetOpsTest, ReadingAllPresetsFillsTheStoredScenesAndWritesTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("whole car.qvba");
    m_pDialogs->names.push_back(path);
    Ops().ReadAllPresets();
    RunQueue();
    // Stored banks count from 1 and g_SceneBanks from 0, so bank 1 is element 0. Bank 0 is the
    // live scene and has no part in this read.
    for (int bank = 1; bank <= kBankCount; ++bank) {
        const DeviceSimulator::Scene scene = m_pDevice->GetScene(bank);
        EXPECT_EQ(std::memcmp(scene.data() + kMusicBlockOffset, g_SceneBanks[bank - 1].data() + kMusicBlockOffset,
                              kSceneSize - kMusicBlockOffset),
                  0)
            << bank;
    }
    // The size is a literal, so a change to the file's layout fails here even if the program's own
    // constants change with it.
    EXPECT_EQ(QFileInfo(path).size(), 26645);
    EXPECT_EQ(g_bTransferActive, 0);

    // A cancelled file choice queues nothing.
    EXPECT_FALSE(Ops().ReadAllPresets());
    // The dialog was given one file name and the first read used it, so the second call counts as
    // cancelled.
    EXPECT_EQ(Command().GetCommandCount(), 0);
}

TEST_F(PresetOpsTest, WithoutALinkOnlyTheUsersPresetOperationsComplain)
{
    m_pServices->connected = false;
    struct Case {
        const char* name;
        std::function<void(CPresetOps&)> run;
        int complaints;
    };
    // One method can fall on both sides: SendPreset(2, 1), a store, complains once, while
    // SendPreset(0, 0), the live write, gives up silently. In either case the queue must stay
    // empty.
    const Case cases[] = {
        {"store", [](CPresetOps& o) { o.SendPreset(2, 1); }, 1},
        {"live scene", [](CPresetOps& o) { o.SendPreset(0, 0); }, 0},
        {"recall", [](CPresetOps& o) { o.ReadPreset(2, 0); }, 1},
        {"read all", [](CPresetOps& o) { o.ReadAllPresets(); }, 1},
        {"send all", [](CPresetOps& o) { o.SendAllPresets(); }, 0},
        {"system record", [](CPresetOps& o) { o.SendSystemRecord(SYS_INPUT_SETTINGS, 0); }, 0},
        {"channel resend", [](CPresetOps& o) { o.ResendOutputChannel(1); }, 0},
        {"bank select", [](CPresetOps& o) { o.SendBankSelect(2); }, 0},
    };
    for (const Case& c : cases) {
        m_pServices->calls.clear();
        c.run(Ops());
        EXPECT_EQ(m_pServices->Count("ShowConnectFailed"), c.complaints) << c.name;
        EXPECT_EQ(Command().GetCommandCount(), 0) << c.name;
    }
}

TEST_F(PresetOpsTest, SmallBulkWritesQueueTheirFrames)
{
    // These values decide which outputs the linked cases write. g_LinkGroups[4] = 1 ties output 4
    // to the current output 1, so the EQ reset writes out1 and out4. Of the pairs, those with 1 as
    // third value are applied, so left into right writes out1 and out5 but not out3.
    g_CurOutput = 1;
    g_LinkGroups[4] = 1;
    g_LRPairs = {{{0, 1, 1}, {2, 3, 0}, {4, 5, 1}, {0, 0, 0}}};
    g_DeviceSettings[kDevAltInputLook] = 1;
    struct Case {
        const char* name;
        std::function<void(CPresetOps&)> run;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"one speaker type",
         [](CPresetOps& o) { o.SendChannelType(2, 0); },
         {"W sys5 b0", "W sys6 b0", "W out2 b0", "W sys5 b0"}},
        {"all speaker types",
         [](CPresetOps& o) { o.SendChannelType(0, 1); },
         {"W sys5 b0", "W sys6 b0", "W out0 b0", "W out1 b0", "W out2 b0", "W out3 b0", "W out4 b0", "W out5 b0",
          "W sys5 b0"}},
        {"bank select", [](CPresetOps& o) { o.SendBankSelect(4); }, {"W sys0 b4", "W sys52 b0"}},
        {"input channel again",
         [](CPresetOps& o) { o.ResendInputChannel(3); },
         {"W sys5 b0", "W mus3 b0", "W mus3 b0", "W mus3 b0", "W sys5 b0"}},
        {"output channel again",
         [](CPresetOps& o) { o.ResendOutputChannel(5); },
         {"W out5 b0", "W out5 b0", "W out5 b0"}},
        {"pasted channel", [](CPresetOps& o) { o.CopyOutputChannel(0, 3); }, {"W sys5 b0", "W out3 b0", "W sys5 b0"}},
        {"linked output EQ reset",
         [](CPresetOps& o) { o.ResetLinkedOutputEq(); },
         {"W sys5 b0", "W out1 b0", "W out4 b0", "W sys5 b0"}},
        {"left into right",
         [](CPresetOps& o) { EXPECT_TRUE(o.ApplyLinkPairs(0)); },
         {"W sys5 b0", "W out1 b0", "W out5 b0", "W sys5 b0"}},
        {"input EQ reset", [](CPresetOps& o) { o.ResetInputEq(2); }, {"W sys5 b0", "W mus2 b0", "W sys5 b0"}},
        {"input selection", [](CPresetOps& o) { o.SelectInput(2, 1); }, {"W sys5 b0", "W sys2 b0"}},
        {"mode button", [](CPresetOps& o) { o.OnModeButton(2); }, {"W sys64 b0"}},
    };
    for (const Case& c : cases) {
        // Nothing is reset between cases, so a new or moved case has to allow for the groups,
        // input and settings that earlier ones changed. RunQueue() empties the queue before the
        // next case.
        c.run(Ops());
        EXPECT_EQ(RunQueue(), c.frames) << c.name;
    }
    // The input is selected on the device as well, and the alternative look is off.
    EXPECT_EQ(m_pDevice->GetInputSettings()[kInputSelected], 2);
    EXPECT_EQ(m_pDevice->GetDeviceSettings()[kDevAltInputLook], 0);
    EXPECT_EQ(g_ModeTable[kModeCurrent], 2);
    // Applying the pair {4, 5, 1} puts output 5 into the group numbered after its left partner, 4.
    EXPECT_EQ(g_LinkGroups[5], 4);
}

TEST_F(PresetOpsTest, APasteOntoATweeterKeepsItsCrossoverSafe)
{
    CKTV_OutData& source = *View().Data()->GetOutput(0);
    source.GetHighPass()->SetFrequency(500, false);
    source.GetHighPass()->SetSlope(8, false);
    source.GetLowPass()->SetFrequency(800, false);
    // The type of the target decides, so it is set before the paste. On the tweeter the high pass
    // goes from 500 to 1000, the low pass from 800 to 20000 and slope 8 is replaced; output 5
    // takes the same source and keeps 500.
    g_SpeakerMap.channelType[4] = SPK_CENTER_TWEETER;
    Ops().CopyOutputChannel(0, 4);
    Ops().CopyOutputChannel(0, 5);  // not a tweeter
    const CKTV_OutData& tweeter = *View().Data()->GetOutput(4);
    EXPECT_EQ(tweeter.GetHighPass()->GetFrequency(), 1000);
    EXPECT_NE(tweeter.GetHighPass()->GetSlope(), 8);
    EXPECT_EQ(tweeter.GetLowPass()->GetFrequency(), 20000);
    EXPECT_EQ(View().Data()->GetOutput(5)->GetHighPass()->GetFrequency(), 500);
}

TEST_F(PresetOpsTest, TheFactoryResetIsALongOperationShownInItsOwnMode)
{
    Ops().SendSystemRecord(SYS_WIFI_DEFAULTS, 0);
    // RunQueue() is not called, so the frame is still queued and its flag can be read. The lock
    // covers the use of the head pointer.
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    ASSERT_EQ(Command().GetCommandCount(), 1);
    EXPECT_EQ(Command().GetHeadCommand()->GetLongOperation(), 1);
    EXPECT_EQ(g_bTransferActive, 1);
    // The range is a fixed number of steps and does not follow the queue, which holds a single
    // frame.
    EXPECT_EQ(g_pProgressBar->GetRangeUpper(), CDisplayDlg::kFactoryResetSteps);
    EXPECT_EQ(View().ProgressDlg()->windowTitle(), QString("Advanced"));
}

TEST_F(PresetOpsTest, PresetNamesAreCutForTheBoxAndTheDevice)
{
    struct Case {
        QString name;
        const char* shown;
        const char* device;
    };
    // The box and the device cut at different lengths: 14 letters become 12 in the box and 13 on
    // the device. The device name also loses the Chinese characters, so the mixed name becomes AB,
    // and a name with nothing left becomes Custom, just as the empty one does.
    const Case cases[] = {
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKL", "ABCDEFGHIJKLM"},
        {"Rock", "Rock", "Rock"},
        {QString::fromUtf8("摇滚音乐"), "摇滚音乐", "Custom"},
        {QString::fromUtf8("A摇B"), "A摇B", "AB"},
        {"", "", "Custom"},
    };
    for (const Case& c : cases) {
        Ops().SetPresetName(c.name);
        EXPECT_EQ(View().Button(IDC_NAME_BOX)->text(), QString::fromUtf8(c.shown)) << c.device;
        EXPECT_EQ(static_cast<QLineEdit*>(View().Control(IDC_NAME_EDIT))->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(View().Button(IDC_NAME_BOX)->GetCheck(), *c.shown != 0);
        EXPECT_EQ(BufferToString(g_LiveScene.data(), kSceneNameSize), c.device);
        EXPECT_EQ(g_LastPresetName, c.shown);
        EXPECT_EQ(g_bNameChanged, 1);
        // Cleared so that the next case has to set it again, and so that the display calls after
        // the loop start from 0.
        g_bNameChanged = 0;
    }

    // A live scene named "Custom" is shown in the present language while no bank is current.
    StringToBuffer(g_LiveScene.data(), kSceneNameSize, "Custom");
    g_bChinese = 1;
    Ops().ShowLoadedPresetName();
    EXPECT_EQ(View().Button(IDC_NAME_BOX)->text(), QString::fromUtf8("自定义"));
    g_CurrentBank = 2;
    Ops().RefreshPresetName();
    EXPECT_EQ(View().Button(IDC_NAME_BOX)->text(), QString("Custom"));
    Ops().ShowPresetName(0);
    // Showing a name is not an edit: none of the three display calls since the loop may set the
    // mark.
    EXPECT_EQ(g_bNameChanged, 0);
}

TEST_F(PresetOpsTest, TheSystemTablesSetTheSpeakerMapAndSendBackACorrectedOne)
{
    // SPK_FRONT_L_TWEETER stands at indexes 0 and 2. The first keeps it, and index 2 has to become
    // 0 in both the speaker map and the device table.
    g_DeviceChannelTypes = {SPK_FRONT_L_TWEETER, SPK_FRONT_R_TWEETER, SPK_FRONT_L_TWEETER, SPK_SUB, 0, 0, 0, 0};
    g_InputSettings[kInputSelected] = 2;
    g_InputSettings[kInputMode] = 1;
    g_OutputMapLocked = 1;
    Ops().OnSystemTablesRead(0, 0);
    EXPECT_EQ(g_SpeakerMap.channelType[2], 0);  // a repeated type is cleared
    EXPECT_EQ(g_DeviceChannelTypes[2], 0);
    EXPECT_EQ(View().Data()->GetOutput(3)->GetSpeakerType(), SPK_SUB);
    EXPECT_EQ(g_OutputMapLocked, 0);
    EXPECT_EQ(g_CurInput, 2);
    EXPECT_EQ(g_InputMode, 1);
    EXPECT_TRUE(View().Button(IDC_INPUT_2)->GetCheck());
    // Because the map was corrected, the types go back to the device in W sys6, and the simulator
    // then holds 0 at index 2 too.
    EXPECT_EQ(RunQueue(), std::vector<std::string>({"W sys6 b0", "W sys0 b0"}));
    EXPECT_EQ(m_pDevice->GetChannelTypes()[2], 0);

    // After a file only the map changes: nothing is sent and a kept lock stays.
    g_DeviceChannelTypes = {SPK_SUB, SPK_SUB, 0, 0, 0, 0, 0, 0};
    g_OutputMapLocked = 1;
    Ops().RestoreChannelTypes(1);
    EXPECT_EQ(g_SpeakerMap.channelType[1], 0);
    EXPECT_EQ(g_OutputMapLocked, 1);
    EXPECT_EQ(Command().GetCommandCount(), 0);
}

TEST_F(PresetOpsTest, AStatusPollWithAnotherInputSelectsItsSources)
{
    g_CurInput = 1;
    g_DeviceSettings[kDevAltInputLook] = 1;
    // Byte 14 holds the input and byte 15 its source. Input 1 is already current, so this poll
    // must leave the alternative look on.
    g_DeviceStatus[14] = 1;
    g_DeviceStatus[15] = 3;
    Ops().OnDeviceStatus(0, 16);
    EXPECT_EQ(g_DeviceSettings[kDevAltInputLook], 1);  // the input already current: lamps only

    // Input 2 differs from the current one, so the look is cleared and source 3 goes into both the
    // input settings and the source table.
    g_DeviceStatus[14] = 2;
    Ops().OnDeviceStatus(0, 16);
    EXPECT_EQ(g_DeviceSettings[kDevAltInputLook], 0);
    EXPECT_EQ(g_InputSettings[kInputSource], 3);
    EXPECT_EQ(g_InputSources.current, 3);
    EXPECT_EQ(g_CurInput, 1);  // left to the pages

    // A source of 255 in the status has to come out as kInputSourceOff, not as a table index.
    g_DeviceStatus[15] = 255;
    g_DeviceStatus[14] = 3;
    Ops().OnDeviceStatus(0, 16);
    EXPECT_EQ(g_InputSources.current, kInputSourceOff);
}

TEST_F(PresetOpsTest, TheOutputsReadHandlerAppliesTheLiveSceneAndClearsTheLinks)
{
    g_SpeakerMap.channelType[0] = SPK_FRONT_L_TWEETER;
    uint8_t* crossover = g_LiveScene.data() + OutputBlockOffset(0) + CKTV_OutData::kCrossoverRecord * kRecordSize;
    // 400 is too low for the tweeter type set above. The handler has to raise it to 1000 in the
    // live image, where crossover still points, and in the model.
    PutU16(crossover, 0, 400);
    // The start values differ from the expected ones, so each check shows a change made by the
    // handler. An unlinked output is its own group, hence 3 for output 3.
    g_LinkGroups[3] = 0;
    g_LRLinkActive = 1;
    g_ChannelClipboard.Select(2);
    g_bTransferActive = 1;
    Ops().OnOutputsRead(0, 0);
    EXPECT_EQ(GetU16(crossover, 0), 1000);
    EXPECT_EQ(View().Data()->GetOutput(0)->GetHighPass()->GetFrequency(), 1000);
    EXPECT_EQ(g_LinkGroups[3], 3);
    EXPECT_EQ(g_LRLinkActive, 0);
    EXPECT_EQ(g_ChannelClipboard.source, -1);
    EXPECT_EQ(g_bOnline, 1);
    EXPECT_EQ(g_bTransferActive, 0);

    // A bank the device cannot have changes nothing.
    g_bOnline = 0;
    Ops().OnOutputsRead(7, 0);
    EXPECT_EQ(g_bOnline, 0);
}

TEST_F(PresetOpsTest, SettingsMarksNeedALink)
{
    Ops().MarkDeviceSettingsChanged(1);
    Ops().MarkInputSettingsChanged(1);
    // Both marks are 1 when the link goes away, so the zeros below show that marking without a
    // link clears an earlier mark and does not merely leave it unset.
    EXPECT_EQ(g_bDeviceSettingsPending, 1);
    EXPECT_EQ(g_bInputSettingsPending, 1);
    m_pServices->connected = false;
    Ops().MarkDeviceSettingsChanged(1);
    Ops().MarkInputSettingsChanged(1);
    EXPECT_EQ(g_bDeviceSettingsPending, 0);
    EXPECT_EQ(g_bInputSettingsPending, 0);
}

}  // namespace
