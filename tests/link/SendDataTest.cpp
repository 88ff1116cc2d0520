/*
 * Checks the sending half of the link without a device: how a CSendData packet is cut into HID
 * reports, and how the CKTVCommand queue hands out, rewinds, marks and drops its head.
 * NextReportChunk writes to the global g_HidOutReport and moves the packet's offset, so each chunk
 * has to be read before the next call overwrites it. Link type, current packet and reply state are
 * globals too, which is why the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "RecordingLink.h"
#include "link/Frames.h"
#include "link/KTVCommand.h"
#include "link/LinkNotify.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"

namespace {

class SendDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
    }
};

TEST_F(SendDataTest, ShortFrameGoesOutInOneReport)
{
    auto packet = BuildRecordFrame(BLOCK_OUTPUT, 0, 0);
    // Filled with a value other than 0, so that bytes 25 to 64 can be 0 just if the call wrote
    // them.
    std::memset(g_HidOutReport, 0xEE, sizeof g_HidOutReport);
    ASSERT_TRUE(packet->NextReportChunk());
    EXPECT_EQ(g_HidOutReport[0], 0);
    // The frame is 24 bytes long and starts behind the report number in byte 0.
    EXPECT_EQ(0, std::memcmp(g_HidOutReport + 1, packet->GetData(), 24));
    for (int i = 25; i < 65; ++i) EXPECT_EQ(g_HidOutReport[i], 0) << i;
    EXPECT_FALSE(packet->NextReportChunk());
}

TEST_F(SendDataTest, OutputBlockGoesOutInFiveReports)
{
    auto packet = BuildBlockFrame(0, BLOCK_OUTPUT, 0, true, false);
    std::vector<uint8_t> sent;
    int reports = 0;
    while (packet->NextReportChunk()) {
        ++reports;
        sent.insert(sent.end(), g_HidOutReport + 1, g_HidOutReport + 65);
    }
    EXPECT_EQ(reports, 5);
    // Five reports of 64 bytes make 320; the frame has 14 bytes of preamble and header, 296 of
    // data and 2 of checksum and trailer, 312 in all, which leaves 8 bytes of padding.
    ASSERT_EQ(sent.size(), 320u);
    EXPECT_EQ(0, std::memcmp(sent.data(), packet->GetData(), 312));
    for (size_t i = 312; i < 320; ++i) EXPECT_EQ(sent[i], 0) << i;
}

TEST_F(SendDataTest, RewindStartsAgainAtTheFirstByte)
{
    CKTVCommand command;
    command.AddCommand(BuildBlockFrame(0, BLOCK_OUTPUT, 0, true, false));
    CSendData* head = command.GetHeadCommand();
    head->NextReportChunk();
    head->NextReportChunk();
    // Two chunks have moved the offset to 128; the rewind has to bring it back to 0, or a resend
    // would start in the middle of the frame.
    command.RewindHead();
    ASSERT_TRUE(head->NextReportChunk());
    EXPECT_EQ(0, std::memcmp(g_HidOutReport + 1, head->GetData(), 64));
}

TEST_F(SendDataTest, LastOfBatchCountsOnceLinkedOrFullySent)
{
    CSendData packet;
    packet.SetData(std::make_unique<uint8_t[]>(24));
    packet.SetLength(24);
    packet.SetLastOfRead(1);
    packet.SetLastOfWrite(1);
    // Both flags are set but read as 0, since no link is up and no byte has gone out.
    EXPECT_EQ(packet.GetLastOfRead(), 0);
    EXPECT_EQ(packet.GetLastOfWrite(), 0);
    // All 24 bytes fit into this one report, so the packet is now fully sent.
    packet.NextReportChunk();
    EXPECT_EQ(packet.GetLastOfRead(), 1);
    EXPECT_EQ(packet.GetLastOfWrite(), 1);
    // Takes back the fully sent state, so that the link type alone has to make the flags count
    // below.
    packet.Rewind();
    g_LinkType = LINK_USB;
    EXPECT_EQ(packet.GetLastOfRead(), 1);
    EXPECT_EQ(packet.GetLastOfWrite(), 1);
}

TEST_F(SendDataTest, QueueKeepsOrderAndOwnsPackets)
{
    CKTVCommand command;
    for (int ch = 0; ch < 3; ++ch) command.AddCommand(BuildRecordFrame(BLOCK_OUTPUT, ch, 0));
    EXPECT_EQ(command.GetCommandCount(), 3);
    for (int ch = 0; ch < 3; ++ch) {
        // The channel byte in the frame serves as the mark of order: packets leave as 0, 1, 2.
        EXPECT_EQ(command.GetHeadCommand()->GetData()[kFrameChannel], ch);
        command.PopCommand();
    }
    EXPECT_EQ(command.GetHeadCommand(), nullptr);
}

TEST_F(SendDataTest, HeadOperationsOnAnEmptyQueueChangeNothing)
{
    CKTVCommand command;
    command.PopCommand();
    command.RewindHead();
    command.MarkHeadRejected();
    // False says that no long operation was ended, here because there is no head.
    EXPECT_FALSE(command.FinishLongCommand(true));
    EXPECT_EQ(command.GetCommandCount(), 0);
    EXPECT_EQ(command.GetHeadCommandCode(), 0);
    EXPECT_FALSE(command.IsHeadHexApplyRetry());
}

TEST_F(SendDataTest, PopClearsTheSerialReplyState)
{
    CKTVCommand command;
    command.AddCommand(BuildRecordFrame(BLOCK_OUTPUT, 0, 0));
    // This points into a packet that the queue owns, so it must not outlive the pop, which clears
    // it along with the reply state.
    g_pCurrentPacket = command.GetHeadCommand();
    g_SerialReplyState[3] = 1;
    command.PopCommand();
    EXPECT_EQ(g_pCurrentPacket, nullptr);
    EXPECT_EQ(g_SerialReplyState[3], 0);
}

TEST_F(SendDataTest, RejectedHeadIsMarkedAndKept)
{
    CKTVCommand command;
    command.AddCommand(BuildRecordFrame(BLOCK_OUTPUT, 0, 0));
    command.MarkHeadRejected();
    EXPECT_EQ(command.GetHeadCommand()->GetRejected(), 1);
    EXPECT_EQ(command.GetCommandCount(), 1);
}

TEST_F(SendDataTest, HeadQueriesReadTheHeadPacketOnly)
{
    CKTVCommand command;
    command.AddCommand(BuildRecordFrame(BLOCK_OUTPUT, 0, 0));
    // A frame without a command code reads as 0, the same as an empty queue.
    EXPECT_EQ(command.GetHeadCommandCode(), 0);
    EXPECT_FALSE(command.IsHeadHexApplyRetry());

    CKTVCommand update;
    auto apply = BuildRecordFrame(BLOCK_OUTPUT, 0, 0);
    apply->SetCommandCode(FW_HEX_APPLY);
    update.AddCommand(std::move(apply));
    // A second packet with code 0, so an answer taken from anywhere but the head would show.
    update.AddCommand(BuildRecordFrame(BLOCK_OUTPUT, 0, 0));
    EXPECT_EQ(update.GetHeadCommandCode(), FW_HEX_APPLY);
    // Attempts 0 and 1 still count as a retry; from 2 on the answer is no.
    for (int attempts : {0, 1, 2}) {
        update.GetHeadCommand()->SetAttempts(attempts);
        EXPECT_EQ(update.IsHeadHexApplyRetry(), attempts < 2) << attempts;
    }
}

TEST_F(SendDataTest, TheChannelKeepsItsTableFlagAndSecondWindowFromConstruction)
{
    CKTVCommand command;
    // Entry i holds i + 1 for 0 to 249; an index outside that range gives 0.
    EXPECT_EQ(command.GetValueTableEntry(0), 1);
    EXPECT_EQ(command.GetValueTableEntry(249), 250);
    EXPECT_EQ(command.GetValueTableEntry(-1), 0);
    EXPECT_EQ(command.GetValueTableEntry(250), 0);
    EXPECT_EQ(command.GetEnabledFlag(), 1);

    RecordingNotify second;
    EXPECT_EQ(command.GetSecondNotifyWnd(), nullptr);
    command.SetSecondNotifyWnd(&second);
    EXPECT_EQ(command.GetSecondNotifyWnd(), &second);
    EXPECT_EQ(g_pLinkNotifyWnd, nullptr);  // the parser's receiver is not changed by it
}

TEST_F(SendDataTest, LongCommandEndsWithItsMessage)
{
    RecordingNotify notify;
    CKTVCommand command;
    command.SetNotifyWnd(&notify);

    command.AddCommand(BuildSystemFrame(SYS_WIFI_DEFAULTS, 0));
    command.GetHeadCommand()->SetLongOperation(1);
    // With false the packet is taken out and the message carries 0.
    EXPECT_TRUE(command.FinishLongCommand(false));
    EXPECT_EQ(command.GetCommandCount(), 0);

    command.AddCommand(BuildSystemFrame(SYS_WIFI_DEFAULTS, 0));
    command.GetHeadCommand()->SetLongOperation(1);
    // With true the packet stays queued and the message carries 1.
    EXPECT_TRUE(command.FinishLongCommand(true));
    EXPECT_EQ(command.GetCommandCount(), 1);

    // ASSERT stops the test here, since the lines below index both entries.
    ASSERT_EQ(notify.posted.size(), 2u);
    EXPECT_EQ(notify.posted[0].message, WM_WIFI_DEFAULTS_DONE);
    EXPECT_EQ(notify.posted[0].lParam, 0);
    EXPECT_EQ(notify.posted[1].lParam, 1);

    command.AddCommand(BuildRecordFrame(BLOCK_OUTPUT, 0, 0));
    // Removes the long operation kept above, so the ordinary record becomes the head.
    command.PopCommand();
    EXPECT_FALSE(command.FinishLongCommand(false));  // head is not a long operation
    EXPECT_EQ(notify.posted.size(), 2u);
}

TEST_F(SendDataTest, ClearEmptiesTheQueue)
{
    CKTVCommand command;
    command.AddCommand(BuildRecordFrame(BLOCK_OUTPUT, 0, 0));
    command.AddCommand(BuildRecordFrame(BLOCK_OUTPUT, 1, 0));
    command.ClearCommands();
    EXPECT_EQ(command.GetCommandCount(), 0);
    // Clearing an already empty queue has to be harmless as well.
    command.ClearCommands();
    EXPECT_EQ(command.GetCommandCount(), 0);
}

}  // namespace
