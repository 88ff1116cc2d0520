/*
 * Checks how the table of group ids decides which outputs are linked. Two outputs belong together
 * when their slots hold the same id, and the lookups derive partners from that table on each call,
 * so the tests edit ids directly and ask again. The tables are global, so the fixture resets them
 * before every test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/DataDefine.h"
#include "model/LinkGroups.h"
#include "model/ModelState.h"

namespace {

class LinkGroupsTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
};

TEST_F(LinkGroupsTest, EveryOutputItsOwnGroupAfterReset)
{
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(g_LinkGroups[c], c);
        EXPECT_EQ(InSameLinkGroup(c), 0) << c;
        EXPECT_EQ(HasLinkPartner(c), 0) << c;
        EXPECT_EQ(g_LinkedOutputs[c], nullptr);
    }
    EXPECT_EQ(g_LRLinkActive, 0);
}

TEST_F(LinkGroupsTest, OutputsWithTheSameIdAreLinked)
{
    g_LinkGroups[1] = 0;  // the left/right link gives the destination the source's number
    g_LinkGroups[5] = 4;
    // The ids are now 0, 0, 2, 3, 4, 4: outputs 0 and 1 form one pair, 4 and 5 another, and 2 and
    // 3 stay alone.
    const int kLinked[6] = {1, 1, 0, 0, 1, 1};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(InSameLinkGroup(c), kLinked[c]) << c;
        EXPECT_EQ(HasLinkPartner(c), kLinked[c]) << c;
    }
    // Slots 6 and 7 are no outputs: an id there links nothing.
    g_LinkGroups[6] = 2;
    g_LinkGroups[7] = 3;
    EXPECT_EQ(InSameLinkGroup(2), 0);
    EXPECT_EQ(InSameLinkGroup(3), 0);
    EXPECT_EQ(InSameLinkGroup(6), 0);
    EXPECT_EQ(InSameLinkGroup(-1), 0);
    EXPECT_EQ(HasLinkPartner(99), 0);
}

TEST_F(LinkGroupsTest, LinkedOutputsOfAreTheOtherMembersInOrder)
{
    // One byte per output gives six distinct addresses to compare; nothing may be read through
    // these pointers.
    alignas(8) char outputs[6];
    CKTV_OutData* pointers[6];
    for (int i = 0; i < 6; ++i) pointers[i] = reinterpret_cast<CKTV_OutData*>(&outputs[i]);
    // The reset has to come before the ids are edited, because it puts each output back into its
    // own group.
    ResetLinkGroups(pointers);
    g_LinkGroups[1] = 0;
    g_LinkGroups[3] = 0;
    EXPECT_EQ(LinkedOutputsOf(0), (std::vector<CKTV_OutData*>{pointers[1], pointers[3]}));
    // The output asked about is left out and the rest come in index order: group 0, 1, 3 asked for
    // 3 gives 0 and 1.
    EXPECT_EQ(LinkedOutputsOf(3), (std::vector<CKTV_OutData*>{pointers[0], pointers[1]}));
    EXPECT_TRUE(LinkedOutputsOf(2).empty());
    EXPECT_TRUE(LinkedOutputsOf(6).empty());
    EXPECT_TRUE(LinkedOutputsOf(-1).empty());
}

TEST_F(LinkGroupsTest, LinkedChannelsOfAreTheOtherMembersInOrder)
{
    g_LinkGroups[1] = 0;
    g_LinkGroups[3] = 0;
    g_LinkGroups[6] = 4;  // slot 6 is no output
    EXPECT_EQ(LinkedChannelsOf(0), (std::vector<int>{1, 3}));
    EXPECT_EQ(LinkedChannelsOf(3), (std::vector<int>{0, 1}));
    EXPECT_TRUE(LinkedChannelsOf(4).empty());
    EXPECT_TRUE(LinkedChannelsOf(6).empty());
    EXPECT_TRUE(LinkedChannelsOf(-1).empty());
}

TEST_F(LinkGroupsTest, ResetLinkGroupsPointsAtTheModelsOutputs)
{
    // Stand-ins for the six output objects: only their addresses are stored.
    alignas(8) char outputs[6];
    CKTV_OutData* pointers[6];
    for (int i = 0; i < 6; ++i) pointers[i] = reinterpret_cast<CKTV_OutData*>(&outputs[i]);
    // Spoils both values first, so that the reset has something to undo.
    g_LinkGroups[2] = 0;
    g_LRLinkActive = 1;
    ResetLinkGroups(pointers);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(g_LinkGroups[i], i);
        EXPECT_EQ(g_LinkedOutputs[i], pointers[i]);
    }
    EXPECT_EQ(g_LinkedOutputs[6], nullptr);
    EXPECT_EQ(g_LRLinkActive, 0);
}

}  // namespace
