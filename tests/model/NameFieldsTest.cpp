/*
 * Checks the conversion between text and fixed-size name fields, and the search for a preset name
 * already in use. Reading ends at the first NUL or at the field's limit and trims spaces; writing
 * fills the rest with NULs or refuses without touching the field. The name search compares raw
 * bytes in the global scene banks, which the fixture resets before each test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/NameFields.h"

namespace {

class NameFieldsTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
};

TEST_F(NameFieldsTest, ReadingStopsAtNulAndTrims)
{
    const uint8_t letters[16] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P'};
    // The two readers differ on a field without a NUL: BufferToString stops after 15 of the 16
    // bytes, ReadNameField takes all 16.
    EXPECT_EQ(BufferToString(letters, 16), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(ReadNameField(letters, 16), "ABCDEFGHIJKLMNOP");

    const uint8_t padded[8] = {' ', ' ', 'R', 'o', 'c', 'k', ' ', 0};
    EXPECT_EQ(BufferToString(padded, 8), "Rock");
    const uint8_t early[8] = {'P', 'o', 'p', 0, 'x', 'y', 'z', 0};
    EXPECT_EQ(ReadNameField(early, 8), "Pop");
    const uint8_t latin1[4] = {0xE9, 't', 0xE9, 0};  // device names are bytes, kept as they are
    EXPECT_EQ(BufferToString(latin1, 4), "\xE9t\xE9");
    EXPECT_EQ(BufferToString(letters, 0), "");
}

TEST_F(NameFieldsTest, WritingPadsOrRefuses)
{
    uint8_t field[16];
    // The 0xAA fill proves that the NUL at byte 15 is written and was not there by chance.
    std::memset(field, 0xAA, sizeof field);
    EXPECT_TRUE(StringToBuffer(field, 16, "ABCDEFGHIJKLMNO"));
    EXPECT_EQ(0, std::memcmp(field, "ABCDEFGHIJKLMNO", 15));
    EXPECT_EQ(field[15], 0);

    uint8_t before[16];
    std::memcpy(before, field, 16);
    EXPECT_FALSE(StringToBuffer(field, 16, "ABCDEFGHIJKLMNOP"));
    EXPECT_FALSE(WriteNameField(field, "ABCDEFGHIJKLMNOPQ", 16));
    EXPECT_EQ(0, std::memcmp(field, before, 16));

    EXPECT_TRUE(WriteNameField(field, "Jazz", 16));
    EXPECT_EQ(0, std::memcmp(field, "Jazz\0\0\0\0\0\0\0\0\0\0\0\0", 16));
    EXPECT_STREQ(g_MsgCharLenError.en, "Char len error!");
}

TEST_F(NameFieldsTest, PresetNameTakenBySomeOtherScene)
{
    ASSERT_TRUE(StringToBuffer(g_SceneBanks[2].data(), 16, "Rock"));  // scene 3
    ASSERT_TRUE(StringToBuffer(g_NameScratch, 16, "Rock"));
    EXPECT_TRUE(IsPresetNameTaken(0, g_NameScratch, true, 13));
    // The first argument is the zero-based index of the scene left out of the search, so 2 skips
    // scene 3.
    EXPECT_FALSE(IsPresetNameTaken(2, g_NameScratch, true, 13));  // storing over scene 3 itself
    ASSERT_TRUE(StringToBuffer(g_NameScratch, 16, "Rocks"));
    // Comparing 4 bytes, "Rocks" equals "Rock"; with 13 the fifth byte tells them apart.
    EXPECT_TRUE(IsPresetNameTaken(0, g_NameScratch, true, 4));
    EXPECT_FALSE(IsPresetNameTaken(0, g_NameScratch, true, 13));

    // The effect presets are never filled: every other one holds the empty name.
    uint8_t empty[16] = {};
    EXPECT_TRUE(IsPresetNameTaken(0, empty, false, 13));
    EXPECT_FALSE(IsPresetNameTaken(0, g_NameScratch, false, 13));
}

TEST_F(NameFieldsTest, BlankText)
{
    EXPECT_TRUE(IsBlankText(""));
    EXPECT_TRUE(IsBlankText("   \t"));
    EXPECT_FALSE(IsBlankText(" a "));
}

}  // namespace
