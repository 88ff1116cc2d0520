/*
 * Checks the byte layout of a scene image and the state that initialisation leaves in the model
 * globals. The fixture resets the model before each test, so a test may edit those globals without
 * affecting the next one. Expected offsets, sizes and default bytes are mostly written out as
 * literals, so a wrong layout constant cannot confirm itself. One test runs InitData over edited
 * values, which shows that it overwrites state and does not rely on a fresh start.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/SpeakerMap.h"

namespace {

class SceneImageTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
};

TEST_F(SceneImageTest, BlocksLieAtTheirOffsets)
{
    struct Case {
        int blockType;
        int channel;
        size_t offset;
        size_t size;
    };
    // The blocks are packed, so later offsets can be worked out: music 5 starts at 296 + 5 * 288 =
    // 1736 and output 3 at 2024 + 3 * 296 = 2912.
    const Case kCases[] = {
        {BLOCK_EFFECT, 0, 32, 152},   {BLOCK_MIC, 0, 184, 112},     {BLOCK_MUSIC, 0, 296, 288},
        {BLOCK_MUSIC, 5, 1736, 288},  {BLOCK_OUTPUT, 0, 2024, 296}, {BLOCK_OUTPUT, 3, 2912, 296},
        {BLOCK_OUTPUT, 5, 3504, 296},
    };
    for (const Case& c : kCases) {
        size_t offset = 0, size = 0;
        ASSERT_TRUE(SceneBlockSpan(c.blockType, c.channel, &offset, &size)) << c.blockType << "/" << c.channel;
        EXPECT_EQ(offset, c.offset) << c.blockType << "/" << c.channel;
        EXPECT_EQ(size, c.size) << c.blockType << "/" << c.channel;
    }
    // There is no gap between blocks: 1736 + 288 = 2024 is where the outputs begin, and 3504 + 296
    // = 3800 is the end of the scene.
    EXPECT_EQ(MusicBlockOffset(5) + kMusicBlockSize, kOutputBlockOffset);
    EXPECT_EQ(OutputBlockOffset(5) + kOutputBlockSize, kSceneSize);
    EXPECT_EQ(OutputBlockOffset(3) + 31 * kRecordSize, 3160u);
}

TEST_F(SceneImageTest, BadBlockOrChannelHasNoSpan)
{
    // The 7 is a marker: a refused call has to leave the caller's offset as it was.
    size_t offset = 7, size = 7;
    EXPECT_FALSE(SceneBlockSpan(BLOCK_OUTPUT, 6, &offset, &size));
    EXPECT_FALSE(SceneBlockSpan(BLOCK_MUSIC, -1, &offset, &size));
    EXPECT_FALSE(SceneBlockSpan(BLOCK_SYSTEM, 0, &offset, &size));
    EXPECT_FALSE(SceneBlockSpan(0, 0, &offset, &size));
    EXPECT_EQ(offset, 7u);
}

TEST_F(SceneImageTest, BanksAddressTheSevenScenes)
{
    EXPECT_EQ(SceneOfBank(0), &g_LiveScene);
    for (int b = 1; b <= 6; ++b) EXPECT_EQ(SceneOfBank(b), &g_SceneBanks[b - 1]);
    EXPECT_EQ(SceneOfBank(7), nullptr);
    EXPECT_EQ(SceneOfBank(-1), nullptr);
}

TEST_F(SceneImageTest, InitDataNamesStoredScenesBlankAndLiveEmpty)
{
    for (const SceneImage& bank : g_SceneBanks) {
        for (int i = 0; i < 15; ++i) EXPECT_EQ(bank[i], ' ');
        EXPECT_EQ(bank[15], 0);
    }
    for (int i = 0; i < 16; ++i) EXPECT_EQ(g_LiveScene[i], 0);
}

TEST_F(SceneImageTest, InitDataWritesDefaultBandRecords)
{
    const uint8_t kDefaultBand[8] = {0xE8, 0x03, 0x58, 0x02, 0, 0, 0, 0};
    struct Case {
        size_t blockOffset;
        int defaultRecords;
    };
    const Case kCases[] = {
        {MusicBlockOffset(0), 31}, {MusicBlockOffset(5), 31}, {kMicBlockOffset, 9},
        {OutputBlockOffset(0), 9}, {OutputBlockOffset(5), 9}, {kEffectBlockOffset, 8},
    };
    for (const Case& c : kCases) {
        for (int k = 0; k < c.defaultRecords; ++k) {
            EXPECT_EQ(0, std::memcmp(g_LiveScene.data() + c.blockOffset + 8 * k, kDefaultBand, 8))
                << "block at " << c.blockOffset << " record " << k;
        }
    }
    // Output band records 9..30 stay zero until the block is first written.
    const uint8_t* out0 = g_LiveScene.data() + OutputBlockOffset(0);
    for (int k = 9; k <= 30; ++k) EXPECT_EQ(GetU16(out0, 8 * k), 0) << k;
    // Music inputs start in graphic-equaliser mode.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g_LiveScene[MusicBlockOffset(i) + 31 * 8 + 2], 1) << i;
}

TEST_F(SceneImageTest, InitDataSetsSystemRecords)
{
    EXPECT_EQ(g_InputSettings, (std::array<uint8_t, 8>{1, 0, 3, 0, 255, 0, 0, 2}));
    EXPECT_EQ(g_DeviceSettings, (std::array<uint8_t, 8>{60, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(g_DeviceChannelTypes, (std::array<uint8_t, 8>{6, 12, 15, 18, 22, 23, 0, 0}));
    // The same six types are held in the device record, the working map and the default map, and
    // all three must agree after initialisation.
    EXPECT_EQ(0, std::memcmp(g_DeviceChannelTypes.data(), g_SpeakerMap.channelType, 8));
    EXPECT_EQ(0, std::memcmp(g_DeviceChannelTypes.data(), g_DefaultSpeakerMap.channelType, 8));
    for (int t = 0; t < 26; ++t) EXPECT_EQ(g_DefaultSpeakerMap.state[t], SPK_STATE_FREE) << t;
    EXPECT_EQ(g_StateRequestOrder, (std::array<uint8_t, 6>{0, 52, 2, 5, 6, 4}));
    EXPECT_EQ(g_CurrentBank, 0);
    EXPECT_EQ(g_CurrentPage, 1);
    for (uint8_t b : g_ModeTable) EXPECT_EQ(b, 0);
    for (int s : g_DeviceStatus) EXPECT_EQ(s, 0);
}

TEST_F(SceneImageTest, InitDataRunsAgainOverEditedState)
{
    // Each value written here differs from the one InitData stores, so a field it skipped would
    // show below.
    g_LiveScene[OutputBlockOffset(2) + 3] = 0x55;
    g_InputSettings[4] = 3;
    g_DeviceStatus[6] = 9;
    g_bNetLinkUp = 1;
    InitData();
    // Byte 3 of the block is byte 3 of its first default band record, which is 0x02.
    EXPECT_EQ(g_LiveScene[OutputBlockOffset(2) + 3], 0x02);
    EXPECT_EQ(g_InputSettings[4], 255);
    EXPECT_EQ(g_DeviceStatus[6], 0);
    EXPECT_EQ(g_bNetLinkUp, 0);
}

TEST_F(SceneImageTest, LittleEndianHelpers)
{
    uint8_t buf[4] = {};
    // The two bytes differ, which exposes a swapped order, and the top bit is set, so the signed
    // read gives -16657.
    PutU16(buf, 1, 0xBEEF);
    EXPECT_EQ(buf[1], 0xEF);
    EXPECT_EQ(buf[2], 0xBE);
    EXPECT_EQ(GetU16(buf, 1), 0xBEEF);
    EXPECT_EQ(GetS16(buf, 1), static_cast<int16_t>(0xBEEF));
}

}  // namespace
