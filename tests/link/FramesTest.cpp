/*
 * Checks the frames the builders make, byte for byte or by field, with no link open. Each test
 * sets the global model state, calls a builder and looks at the packet it returns. The builders
 * also share link state: a poll repeats the payload of the frame built before it, and a live block
 * write sets g_bChangeSent. The state is therefore reset before each test and before each row of
 * the golden table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "HexText.h"
#include "link/Frames.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/LinkGroups.h"
#include "model/ModelState.h"

namespace {

// A builder that returns nothing gives the text "null", so the comparison fails with a readable
// message instead of a crash.
std::string FrameHex(const std::unique_ptr<CSendData>& packet)
{
    return packet ? ToHex(packet->GetData(), packet->GetLength()) : "null";
}

class FramesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
    }
};

// One golden frame. Both steps are functions because the table is made before any test runs, while
// the state they touch is reset just before each row.
struct FrameCase {
    const char* name;
    std::function<void()> arrange;
    std::function<std::unique_ptr<CSendData>()> build;
    const char* hex;
};

// Stands in for an empty std::function, which would throw when called.
void NoArrangement() {}

// A frame is 14 header bytes, the data, a checksum and AA, with the data length low byte first at
// offset 12. The first row has 08 00, so 14 + 8 + 2 = 24 bytes. The second differs in the link
// flag alone, 00 to 01, which moves the checksum from 1F to 1E.
const FrameCase kFrameCases[] = {
    {"output band record, no link", NoArrangement, [] { return BuildRecordFrame(BLOCK_OUTPUT, 2, 0); },
     "72 72 72 EE A1 01 00 04 02 00 00 00 08 00 E8 03 58 02 00 00 00 00 1F AA"},
    {"output band record of a linked output", [] { g_LinkGroups[3] = 2; },
     [] { return BuildRecordFrame(BLOCK_OUTPUT, 2, 0); },
     "72 72 72 EE A1 01 00 04 02 00 01 00 08 00 E8 03 58 02 00 00 00 00 1E AA"},
    {"music basic record", NoArrangement, [] { return BuildRecordFrame(BLOCK_MUSIC, 1, 31); },
     "72 72 72 EE A1 01 00 03 01 1F 00 00 08 00 00 00 01 00 00 00 00 00 B4 AA"},
    {"idle poll repeats the previous payload", [] { BuildRecordFrame(BLOCK_OUTPUT, 2, 0); },
     [] { return BuildRecordFrame(BLOCK_POLL, 0, 0); },
     "72 72 72 EE A2 01 00 09 03 00 00 00 08 00 E8 03 58 02 00 00 00 00 10 AA"},
    {"idle poll after a request carries its zeros", [] { BuildSystemRequestFrame(SYS_VERSION, 0); },
     [] { return BuildRecordFrame(BLOCK_POLL, 5, 9); },
     "72 72 72 EE A2 01 00 09 03 00 00 00 08 00 00 00 00 00 00 00 00 00 A1 AA"},
    {"name write drops the 16th character", [] { std::memcpy(g_SceneBanks[1].data(), "ABCDEFGHIJKLMNOP", 16); },
     [] { return BuildSystemFrame(SYS_NAME, 2); },
     "72 72 72 EE A1 01 02 09 00 00 00 00 10 00 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 00 FB AA"},
    {"bank write is one byte", [] { g_CurrentBank = 3; }, [] { return BuildSystemFrame(SYS_BANK, 0); },
     "72 72 72 EE A1 01 00 09 34 00 00 00 01 00 03 9F AA"},
    {"device settings hide the noise threshold until its copy is set", [] { g_DeviceSettings[3] = 5; },
     [] { return BuildSystemFrame(SYS_DEVICE_SETTINGS, 0); },
     "72 72 72 EE A1 01 00 09 05 00 00 00 08 00 3C 00 00 00 00 00 01 00 99 AA"},
    {"device settings send the noise threshold with its copy",
     [] {
         // Byte 3 goes out only when byte 7 matches it; in the row above byte 7 is 0 and byte 3 is
         // sent as 0. Both rows end in checksum 99 because two equal bytes cancel out in an XOR.
         g_DeviceSettings[3] = 5;
         g_DeviceSettings[7] = 5;
     },
     [] { return BuildSystemFrame(SYS_DEVICE_SETTINGS, 0); },
     "72 72 72 EE A1 01 00 09 05 00 00 00 08 00 3C 00 00 05 00 00 01 05 99 AA"},
    {"channel types", NoArrangement, [] { return BuildSystemFrame(SYS_CHANNEL_TYPES, 0); },
     "72 72 72 EE A1 01 00 09 06 00 00 00 08 00 06 0C 0F 12 16 17 00 00 B1 AA"},
    {"input settings", NoArrangement, [] { return BuildSystemFrame(SYS_INPUT_SETTINGS, 0); },
     "72 72 72 EE A1 01 00 09 02 00 00 00 08 00 01 00 03 00 FF 00 00 02 5C AA"},
    {"network module factory reset", NoArrangement, [] { return BuildSystemFrame(SYS_WIFI_DEFAULTS, 0); },
     "72 72 72 EE A1 01 00 09 41 00 00 00 08 00 00 00 00 00 00 00 00 00 E0 AA"},
    {"live block read of bank 0 is marked", NoArrangement,
     [] { return BuildRequestFrame(0, BLOCK_OUTPUT, 5, true, false); },
     "72 72 72 EE A2 01 00 04 05 77 00 00 08 00 00 00 00 00 00 00 00 00 DD AA"},
    {"live read of bank 3 recalls it unmarked", NoArrangement,
     [] { return BuildRequestFrame(3, BLOCK_OUTPUT, 5, true, false); },
     "72 72 72 EE A2 01 03 04 05 00 00 00 08 00 00 00 00 00 00 00 00 00 A9 AA"},
    {"stored read is marked", NoArrangement, [] { return BuildRequestFrame(3, BLOCK_MUSIC, 1, false, true); },
     "72 72 72 EE A2 01 03 03 01 77 00 00 08 00 00 00 00 00 00 00 00 00 DD AA"},
    {"version request", NoArrangement, [] { return BuildSystemRequestFrame(SYS_VERSION, 0); },
     "72 72 72 EE A2 01 00 09 04 00 00 00 08 00 00 00 00 00 00 00 00 00 A6 AA"},
};

TEST_F(FramesTest, GoldenFrames)
{
    for (const FrameCase& c : kFrameCases) {
        // The fixture resets once per test, not per row. Without this, one row's settings and last
        // payload would leak into the next, and the poll rows depend on that payload.
        SetUp();
        c.arrange();
        EXPECT_EQ(FrameHex(c.build()), CompactHex(c.hex)) << c.name;
    }
}

TEST_F(FramesTest, RecordLinkFlagFollowsRecordKind)
{
    // The value names the output, not the index: entry 4 holding 1 links output 1.
    g_LinkGroups[4] = 1;
    for (int record = 0; record <= 36; ++record) {
        // Records 0 to 30, 32 and 33 carry the flag; 31 and 34 to 36 don't, even for a linked
        // output. Output 0 is in no group and stays at 0 throughout.
        const int expected = (record <= 33 && record != 31) ? 1 : 0;
        EXPECT_EQ(BuildRecordFrame(BLOCK_OUTPUT, 1, record)->GetData()[kFrameLinkFlag], expected) << record;
        EXPECT_EQ(BuildRecordFrame(BLOCK_OUTPUT, 0, record)->GetData()[kFrameLinkFlag], 0) << record;
    }
    EXPECT_EQ(BuildRecordFrame(BLOCK_MUSIC, 1, 0)->GetData()[kFrameLinkFlag], 0);
}

TEST_F(FramesTest, BlockFramesHaveTheirSizesAndLinkFlag)
{
    g_LinkGroups[0] = 5;
    struct Case {
        int blockType;
        int channel;
        int length;
        int linkFlag;
    };
    // Each length is the data plus 16 bytes of frame, so an output block of 312 carries 296.
    // Output 5 is linked and output 2 is not; music 5 shows that a matching channel number alone
    // sets no flag.
    const Case kCases[] = {
        {BLOCK_MIC, 0, 128, 0},    {BLOCK_EFFECT, 0, 112, 0}, {BLOCK_MUSIC, 5, 304, 0},
        {BLOCK_OUTPUT, 5, 312, 1}, {BLOCK_OUTPUT, 2, 312, 0},
    };
    for (const Case& c : kCases) {
        auto packet = BuildBlockFrame(1, c.blockType, c.channel, true, false);
        ASSERT_TRUE(packet);
        EXPECT_EQ(packet->GetLength(), c.length) << c.blockType;
        EXPECT_EQ(GetU16(packet->GetData(), kFrameLength), c.length - 16) << c.blockType;
        EXPECT_EQ(packet->GetData()[kFrameLinkFlag], c.linkFlag) << c.blockType << "/" << c.channel;
        EXPECT_EQ(packet->GetData()[c.length - 1], 0xAA);
    }
}

TEST_F(FramesTest, LiveBlockStoredToBankFourCarriesTheLiveData)
{
    // Steps of 7 make neighbouring bytes differ, so data taken from a shifted offset would not
    // match.
    for (size_t i = 0; i < kOutputBlockSize; ++i) g_LiveScene[OutputBlockOffset(1) + i] = static_cast<uint8_t>(i * 7);
    // Bank 4 is stored at index 3. The filler shows up in the frame if the builder reads the
    // target bank instead of the live scene.
    g_SceneBanks[3].fill(0xCC);
    auto packet = BuildBlockFrame(4, BLOCK_OUTPUT, 1, true, false);
    const uint8_t* frame = packet->GetData();
    EXPECT_EQ(ToHex(frame, 14), CompactHex("72 72 72 EE A1 01 04 04 01 00 00 00 28 01"));
    EXPECT_EQ(0, std::memcmp(frame + 14, g_LiveScene.data() + OutputBlockOffset(1), kOutputBlockSize));
    EXPECT_EQ(g_bChangeSent, 1);
}

TEST_F(FramesTest, StoredBlockComesFromItsBank)
{
    g_SceneBanks[2].fill(0x11);
    auto packet = BuildBlockFrame(3, BLOCK_MUSIC, 0, false, false);
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->GetData()[kFrameBank], 3);
    EXPECT_EQ(packet->GetData()[14], 0x11);
    EXPECT_EQ(g_bChangeSent, 0);
    // The effect block of a stored scene needs fromStore; without it the bank is an effect preset id.
    g_SceneBanks[2][kEffectBlockOffset] = 0x22;
    EXPECT_EQ(BuildBlockFrame(3, BLOCK_EFFECT, 0, false, true)->GetData()[14], 0x22);
    EXPECT_EQ(BuildBlockFrame(3, BLOCK_EFFECT, 0, false, false), nullptr);
    // Preset ids share the bank argument: 21 is the first preset, whose effect data starts at byte
    // 16 of its record. Id 41 is past the last one.
    g_EffectPresets[0][16] = 0x33;
    EXPECT_EQ(BuildBlockFrame(21, BLOCK_EFFECT, 0, false, false)->GetData()[14], 0x33);
    EXPECT_EQ(BuildBlockFrame(41, BLOCK_EFFECT, 0, false, false), nullptr);
}

TEST_F(FramesTest, ModeTableWriteCarriesFiftyBytes)
{
    for (size_t i = 0; i < kModeTableSize; ++i) g_ModeTable[i] = static_cast<uint8_t>(i + 1);
    auto packet = BuildSystemFrame(SYS_MODE_TABLE, 0);
    ASSERT_EQ(packet->GetLength(), 66);
    EXPECT_EQ(packet->GetData()[14], 1);
    // Offsets 14 to 63 hold the 50 bytes, and checksum and trailer make it 14 + 50 + 2 = 66.
    EXPECT_EQ(packet->GetData()[63], 50);
}

TEST_F(FramesTest, DeviceSettingsWriteLeavesTheRecordAlone)
{
    // Byte 7 is not 9, so the frame hides the threshold. That must happen in a copy, or building a
    // frame would wipe the setting itself.
    g_DeviceSettings[3] = 9;
    BuildSystemFrame(SYS_DEVICE_SETTINGS, 0);
    EXPECT_EQ(g_DeviceSettings[3], 9);
}

TEST_F(FramesTest, ChecksumCoversCommandThroughData)
{
    auto packet = BuildRecordFrame(BLOCK_OUTPUT, 0, 0);
    std::vector<uint8_t> frame(packet->GetData(), packet->GetData() + packet->GetLength());
    // Changing the preamble or the trailer must not change what FinishFrame computes.
    g_FrameHeader[0] = 0x00;
    auto again = BuildRecordFrame(BLOCK_OUTPUT, 0, 0);
    EXPECT_EQ(again->GetData()[22], frame[22]);
    uint8_t x = 0;
    // In this 24-byte frame the XOR runs over offsets 4 to 21, from the command to the last data
    // byte; its result is stored at 22.
    for (int i = 4; i < 22; ++i) x ^= frame[i];
    EXPECT_EQ(frame[22], x);
}

TEST_F(FramesTest, OutOfRangeArgumentsBuildNothing)
{
    // Output 5 and record 36 are still built in the tests above, so 6 and 37 are the first values
    // refused. SYS_STATUS is refused for its kind, as its index 0 is in range.
    EXPECT_EQ(BuildRecordFrame(BLOCK_OUTPUT, 6, 0), nullptr);
    EXPECT_EQ(BuildRecordFrame(BLOCK_OUTPUT, 0, 37), nullptr);
    EXPECT_EQ(BuildRecordFrame(BLOCK_MIC, 0, 14), nullptr);
    EXPECT_EQ(BuildBlockFrame(7, BLOCK_MUSIC, 0, false, false), nullptr);
    EXPECT_EQ(BuildSystemFrame(SYS_NAME, 7), nullptr);
    EXPECT_EQ(BuildSystemFrame(SYS_STATUS, 0), nullptr);
}

}  // namespace
