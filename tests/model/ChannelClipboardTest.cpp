/*
 * Replays sequences of Select calls on the global g_ChannelClipboard and checks that its source
 * and its six marks move together. The one mark set is that of the source, and source -1 goes with
 * no mark.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/ChannelClipboard.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"

namespace {

class ChannelClipboardTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
};

std::array<int, 6> Marks()
{
    std::array<int, 6> marks{};
    for (int i = 0; i < 6; ++i) marks[i] = g_ChannelClipboard.mark[i];
    return marks;
}

TEST_F(ChannelClipboardTest, SelectSequences)
{
    struct Case {
        const char* name;
        std::vector<int> selects;
        int source;
        std::array<int, 6> marks;
    };
    const Case kCases[] = {
        {"nothing copied", {}, -1, {0, 0, 0, 0, 0, 0}},
        {"copy", {2}, 2, {0, 0, 1, 0, 0, 0}},
        {"a second copy moves the mark", {2, 4}, 4, {0, 0, 0, 0, 1, 0}},
        {"negative clears", {2, -1}, -1, {0, 0, 0, 0, 0, 0}},
        {"last output", {0, 5}, 5, {0, 0, 0, 0, 0, 1}},
        {"an output above 5 changes nothing", {3, 6, 200}, 3, {0, 0, 0, 1, 0, 0}},
    };
    for (const Case& c : kCases) {
        // SetUp runs once for the whole test, so each sequence has to clear what the previous case
        // left.
        g_ChannelClipboard.Clear();
        for (int index : c.selects) {
            // Negative indexes are accepted too, since they clear the copy; 6 and 200 are refused
            // and leave output 3 marked.
            EXPECT_EQ(g_ChannelClipboard.Select(index), index < 6) << c.name << " select " << index;
        }
        EXPECT_EQ(g_ChannelClipboard.source, c.source) << c.name;
        EXPECT_EQ(Marks(), c.marks) << c.name;
    }
}

TEST_F(ChannelClipboardTest, StartsEmpty)
{
    EXPECT_EQ(g_ChannelClipboard.source, -1);
    EXPECT_EQ(Marks(), (std::array<int, 6>{}));
}

}  // namespace
