/*
 * Pins the exact bytes of the frames that pending edits turn into. A case changes the model and
 * the link globals, then each NextFrame call scans for the next pending item and packs it, falling
 * back to a poll when nothing waits. State carries over from one cycle to the next, so the order
 * of the expected frames matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "HexText.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "link/PendingFrame.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/ModelState.h"
#include "model/NameFields.h"

namespace {

class PendingFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        m_pModel = std::make_unique<CKTV_Data>();
    }

    // One link cycle's packing: the scan and the frame under one hold of the lock.
    std::string NextFrame()
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        const std::unique_ptr<CSendData> packet = BuildPendingFrame(m_pModel->SendNextPending());
        // A missing packet becomes plain text, so the comparison fails with a readable message
        // instead of a null access.
        return packet ? ToHex(packet->GetData(), packet->GetLength()) : "null";
    }

    std::unique_ptr<CKTV_Data> m_pModel;
};

struct PendingCase {
    const char* name;
    std::function<void(CKTV_Data&)> arrange;
    std::vector<const char*> frames;  // the frames of consecutive cycles
};

// Byte 4 is A2 for a poll and A1 for a write, and bytes 12 and 13 hold the payload length, low
// byte first. The byte before the closing AA is the XOR from byte 4 on: A2^01^09^03^08 = A1.
const char* const kPoll = "72 72 72 EE A2 01 00 09 03 00 00 00 08 00 00 00 00 00 00 00 00 00 A1 AA";
const char* const kCustomName =
    "72 72 72 EE A1 01 00 09 00 00 00 00 10 00 43 75 73 74 6F 6D 00 00 00 00 00 00 00 00 00 00 8A AA";

// The live scene already carries "Custom": edits go out without name frames.
void CustomLive()
{
    StringToBuffer(g_LiveScene.data(), kSceneNameSize, g_CustomName);
    g_LastPresetName = g_CustomName;
    g_bChangeSent = 1;
}

const PendingCase kCases[] = {
    {"idle poll", [](CKTV_Data&) {}, {kPoll, kPoll}},
    {"device settings",
     [](CKTV_Data&) { g_bDeviceSettingsPending = 1; },
     {"72 72 72 EE A1 01 00 09 05 00 00 00 08 00 3C 00 00 00 00 00 01 00 99 AA",
      // the poll repeats the previous frame's payload
      "72 72 72 EE A2 01 00 09 03 00 00 00 08 00 3C 00 00 00 00 00 01 00 9C AA"}},
    {"muted output and its link partner, with the rename between",
     [](CKTV_Data& m) {
         // Links output 3 to output 2, so one edit on output 2 gives a frame for 02 and, after the
         // two name frames, one for 03.
         g_LinkGroups[3] = 2;
         g_bOnline = 1;
         m.GetOutput(2)->SetLevel(0);
     },
     {"72 72 72 EE A1 01 00 04 02 1F 00 00 08 00 01 00 00 00 00 00 00 0F BF AA", kCustomName, kCustomName,
      "72 72 72 EE A1 01 00 04 03 1F 00 00 08 00 01 00 00 00 00 00 00 12 A3 AA",
      "72 72 72 EE A2 01 00 09 03 00 00 00 08 00 01 00 00 00 00 00 00 12 B2 AA"}},
    {"band of a linked output carries the link flag",
     [](CKTV_Data& m) {
         CustomLive();
         // Output 1 joins output 0, which sets byte 10 of the band's frame to 01; it is 00 in the
         // other cases.
         g_LinkGroups[1] = 0;
         g_bOnline = 1;
         m.GetOutput(0)->GetBand(3)->SetGainCode(230);
     },
     {"72 72 72 EE A1 01 00 04 00 03 01 00 08 00 FA 00 76 02 73 00 00 00 53 AA"}},
    {"music gate",
     [](CKTV_Data& m) {
         CustomLive();
         g_bOnline = 1;
         m.GetMusic(1)->SetGateThreshold(0);
     },
     {"72 72 72 EE A1 01 00 03 01 21 00 00 08 00 00 00 00 00 00 00 00 00 8B AA"}},
};

TEST_F(PendingFrameTest, ScanDescriptorsBecomeTheDevicesFrames)
{
    for (const PendingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The framework has run this once already; running it again gives each case a fresh model
        // and globals, so no edit leaks from the case before.
        SetUp();
        c.arrange(*m_pModel);
        for (const char* frame : c.frames) EXPECT_EQ(NextFrame(), CompactHex(frame));
    }
}

TEST_F(PendingFrameTest, EffectBlockGoesOutAsItsFirstTwelveRecords)
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    const std::unique_ptr<CSendData> packet = BuildPendingFrame(m_pModel->GetEffect().WriteBlock());
    ASSERT_TRUE(packet);
    // Twelve records of 8 bytes make 96, which is the 60 in the length field, and the frame adds
    // 14 bytes before them and 2 after. The 22 bytes compared next are those 14 and the first
    // record.
    EXPECT_EQ(packet->GetLength(), 96 + 16);
    EXPECT_EQ(ToHex(packet->GetData(), 22),
              CompactHex("72 72 72 EE A1 01 00 02 00 00 00 00 60 00 64 00 58 02 73 00 00 00"));
}

}  // namespace
