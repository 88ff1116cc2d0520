/*
 * Tests the global table that says which sources an input may take and which one it currently has.
 * SelectRow loads the allowed flags for an input (row) and mode, then checks the current source
 * against them and falls back to off if it isn't permitted. Since the table is one shared object,
 * the fixture and the case loops put it into a known state before each check.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "model/DataDefine.h"
#include "model/InputSourceTable.h"
#include "model/ModelState.h"

namespace {

class InputSourceTableTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
};

std::array<int, 7> Allowed()
{
    std::array<int, 7> allowed{};
    // The byte count comes from the table's own field, so the array here must keep the same layout
    // of seven ints. Change both together.
    std::memcpy(allowed.data(), g_InputSources.allowed, sizeof g_InputSources.allowed);
    return allowed;
}

TEST_F(InputSourceTableTest, ResetChoosesNoneAndAllowsRowZeroOfModeZero)
{
    EXPECT_EQ(g_InputSources.current, kInputSourceOff);
    EXPECT_EQ(Allowed(), (std::array<int, 7>{0, 1, 1, 1, 1, 1, 1}));
}

TEST_F(InputSourceTableTest, SelectRow)
{
    using Row = std::array<int, 7>;
    struct Case {
        const char* name;
        int current;
        int row;
        int mode;
        bool result;
        int currentAfter;
        Row allowed;
    };
    // The result says whether the current source survived; when it is false, current has become 6,
    // which is off. A row or mode without a matrix entry still runs the check, but against the
    // flags loaded earlier. That is why row 5 of mode 1 rejects source 0, whose flag is 0 after a
    // reset, while mode 3 accepts source 1.
    const Case kCases[] = {
        {"Hi.Level not allowed on input 1", 1, 1, 0, false, 6, {1, 0, 1, 1, 0, 0, 1}},
        {"Hi.Level allowed on input 0", 1, 0, 0, true, 1, {0, 1, 1, 1, 1, 1, 1}},
        {"none is allowed everywhere", 6, 3, 1, true, 6, {1, 0, 0, 0, 1, 0, 1}},
        {"mode 0 last row", 4, 5, 0, true, 4, {1, 0, 1, 1, 1, 0, 1}},
        {"mode 1 last row", 3, 4, 1, true, 3, {1, 0, 1, 1, 0, 0, 1}},
        {"mode 2 first row", 4, 0, 2, false, 6, {0, 1, 1, 1, 0, 0, 1}},
        {"mode 2 last row", 0, 3, 2, true, 0, {1, 0, 0, 0, 0, 0, 1}},
        // Rows and modes the matrices lack leave allowed as it was (row 0 of mode 0 after reset).
        {"row 5 of mode 1", 0, 5, 1, false, 6, {0, 1, 1, 1, 1, 1, 1}},
        {"row 4 of mode 2", 2, 4, 2, true, 2, {0, 1, 1, 1, 1, 1, 1}},
        {"mode 3", 1, 0, 3, true, 1, {0, 1, 1, 1, 1, 1, 1}},
        {"negative row", 1, -1, 0, true, 1, {0, 1, 1, 1, 1, 1, 1}},
        {"row from the device above 5", 1, 200, 0, true, 1, {0, 1, 1, 1, 1, 1, 1}},
        // A current source that is no source is never allowed.
        {"current above 6", 9, 0, 0, false, 6, {0, 1, 1, 1, 1, 1, 1}},
        {"current negative", -1, 0, 0, false, 6, {0, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : kCases) {
        // The cases with no matrix entry rely on the flags of a fresh reset, so the previous case
        // must not leave its row behind.
        g_InputSources.Reset();
        g_InputSources.current = c.current;
        EXPECT_EQ(g_InputSources.SelectRow(c.row, c.mode), c.result) << c.name;
        EXPECT_EQ(g_InputSources.current, c.currentAfter) << c.name;
        EXPECT_EQ(Allowed(), c.allowed) << c.name;
    }
}

TEST_F(InputSourceTableTest, EveryRowAllowsOff)
{
    // Number of inputs in modes 0, 1 and 2. Off has to be allowed in all of these rows, because it
    // is the fallback when a source is refused.
    const int kRows[3] = {6, 5, 4};
    for (int mode = 0; mode < 3; ++mode) {
        for (int row = 0; row < kRows[mode]; ++row) {
            g_InputSources.current = kInputSourceOff;
            EXPECT_TRUE(g_InputSources.SelectRow(row, mode)) << mode << "/" << row;
            EXPECT_EQ(g_InputSources.allowed[kInputSourceOff], 1) << mode << "/" << row;
            EXPECT_EQ(g_InputSources.allowed[row], 0) << "an input is no source for itself " << mode << "/" << row;
        }
    }
}

TEST_F(InputSourceTableTest, CurrentFromTheSettingByte)
{
    struct Case {
        int setting;
        int current;
    };
    // Only 0 to 5 name a real source. The rest, from 6 up to 255 and also -1, become 6.
    const Case kCases[] = {{0, 0}, {5, 5}, {255, 6}, {6, 6}, {7, 6}, {128, 6}, {-1, 6}};
    for (const Case& c : kCases) {
        // No case expects 3, so a call that failed to write current would be noticed.
        g_InputSources.current = 3;
        g_InputSources.SetCurrentFromSetting(c.setting);
        EXPECT_EQ(g_InputSources.current, c.current) << c.setting;
    }
}

TEST_F(InputSourceTableTest, SourceTexts)
{
    // The texts are indexed by source number, so their order has to match the columns of the
    // allowed flags, with off last.
    EXPECT_STREQ(kInputSourceTexts[0].en, "S/PDIF");
    EXPECT_STREQ(kInputSourceTexts[1].cn, "高电平");
    EXPECT_STREQ(kInputSourceTexts[5].en, "AUX3");
    EXPECT_STREQ(kInputSourceTexts[6].en, "OFF");
    EXPECT_STREQ(kInputSourceTexts[6].cn, "关闭");
}

}  // namespace
