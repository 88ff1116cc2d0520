/*
 * Checks how the group table is derived from the speaker types of the six outputs. Each test
 * stores types in the map and calls Rebuild, because the groups are not expected to follow the map
 * until then. A rebuilt group holds its member outputs and a state, which is 0 when its ways can
 * be linked and -1 when they cannot; front groups also hold a kind and up to three slot types. The
 * last test covers the callback that Rebuild runs when the groups are ready.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ChannelTypes.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/SpeakerGroupTable.h"

namespace {

class SpeakerGroupTableTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
};

// Turns a group's ch array into the list of its outputs. An entry is either negative or equal to
// its own index, so {0, -1, 2, -1, -1, -1, -1, -1} gives {0, 2}. An entry that names another
// output fails the calling test, but the list still gets the index.
std::vector<int> Members(const int (&ch)[8])
{
    std::vector<int> members;
    for (int k = 0; k < 8; ++k) {
        if (ch[k] >= 0) {
            EXPECT_EQ(ch[k], k);
            members.push_back(k);
        }
    }
    return members;
}

TEST_F(SpeakerGroupTableTest, FrontGroupsByMembersAndKind)
{
    struct Case {
        const char* name;
        std::vector<int> types;
        int state;
        int kind;
        std::vector<int> members;
        std::vector<int> slotTypes;
    };
    // Two or three ways give state 0; a single way, or more than three, gives -1. The kind tells
    // the mix: 1 for types 1 and 2, 2 for types 1 and 3, 3 for two ways without type 1, and 4 for
    // three ways. Slots follow output order and not type order, so {0, 2, 0, 1, 0, 0} fills them
    // with 2 and then 1.
    const Case kCases[] = {
        {"tweeter and woofer", {1, 3, 0, 0, 0, 0}, 0, 2, {0, 1}, {1, 3, -1}},
        {"tweeter and midrange", {0, 2, 0, 1, 0, 0}, 0, 1, {1, 3}, {2, 1, -1}},
        {"two ways without tweeter", {4, 0, 3, 0, 0, 0}, 0, 3, {0, 2}, {4, 3, -1}},
        {"three ways", {3, 2, 1, 0, 0, 0}, 0, 4, {0, 1, 2}, {3, 2, 1}},
        {"one way", {0, 0, 5, 0, 0, 0}, -1, -1, {2}, {5, -1, -1}},
        {"full range is no member", {6, 0, 0, 0, 0, 0}, -1, -1, {}, {-1, -1, -1}},
        // A map from the device may hold more ways than the rules allow: no slot beyond the third.
        {"five ways from the device", {1, 2, 3, 4, 5, 0}, -1, -1, {0, 1, 2, 3, 4}, {1, 2, 3, -1, -1}},
        {"four ways from the device", {5, 4, 0, 3, 2, 6}, -1, -1, {0, 1, 3, 4}, {5, 4, 3, -1, -1}},
    };
    for (const Case& c : kCases) {
        // The same case on the right side: types 1..5 become 7..11.
        for (int side = 0; side < 2; ++side) {
            std::vector<int> types = c.types;
            for (int& t : types) {
                // Type 6 moves to 12 as well, while 0 stays 0 because an untyped output has no
                // side.
                if (side == 1 && t >= 1 && t <= 6) t += 6;
            }
            SetChannelTypes(types);
            g_SpeakerGroups.Rebuild();
            const FrontSpeakerGroup& group = side == 0 ? g_SpeakerGroups.frontLeft : g_SpeakerGroups.frontRight;
            const FrontSpeakerGroup& other = side == 0 ? g_SpeakerGroups.frontRight : g_SpeakerGroups.frontLeft;
            EXPECT_EQ(group.state, c.state) << c.name << " side " << side;
            EXPECT_EQ(group.kind, c.kind) << c.name << " side " << side;
            EXPECT_EQ(Members(group.ch), c.members) << c.name << " side " << side;
            for (int slot = 0; slot < 3; ++slot) {
                // An unused slot stays -1 on both sides; a 5 is expected as 11 on the right.
                const int want = c.slotTypes[slot] > 0 && side == 1 ? c.slotTypes[slot] + 6 : c.slotTypes[slot];
                EXPECT_EQ(group.type[slot], want) << c.name << " side " << side << " slot " << slot;
            }
            EXPECT_EQ(other.state, -1) << c.name;
            EXPECT_TRUE(Members(other.ch).empty()) << c.name;
        }
    }
}

TEST_F(SpeakerGroupTableTest, OtherGroups)
{
    SetChannelTypes({19, 20, 13, 17, 22, 23});
    g_SpeakerGroups.center.state = 1;  // a linked group is unlinked by the rebuild
    g_SpeakerGroups.Rebuild();
    EXPECT_EQ(g_SpeakerGroups.center.state, 0);
    EXPECT_EQ(Members(g_SpeakerGroups.center.ch), (std::vector<int>{0, 1}));
    EXPECT_EQ(g_SpeakerGroups.rearLeft.state, -1);
    EXPECT_EQ(Members(g_SpeakerGroups.rearLeft.ch), (std::vector<int>{2}));
    EXPECT_EQ(g_SpeakerGroups.rearRight.state, -1);
    EXPECT_EQ(Members(g_SpeakerGroups.rearRight.ch), (std::vector<int>{3}));
    EXPECT_EQ(g_SpeakerGroups.sub.state, 0);
    EXPECT_EQ(Members(g_SpeakerGroups.sub.ch), (std::vector<int>{4, 5}));

    // Two ways on each rear side give state 0, while 21 and 24 are complete speakers and so no
    // members of the centre or subwoofer group.
    SetChannelTypes({13, 14, 16, 17, 21, 24});
    g_SpeakerGroups.Rebuild();
    EXPECT_EQ(g_SpeakerGroups.rearLeft.state, 0);
    EXPECT_EQ(g_SpeakerGroups.rearRight.state, 0);
    EXPECT_EQ(Members(g_SpeakerGroups.rearRight.ch), (std::vector<int>{2, 3}));
    EXPECT_EQ(g_SpeakerGroups.center.state, -1);
    EXPECT_TRUE(Members(g_SpeakerGroups.center.ch).empty());
    EXPECT_TRUE(Members(g_SpeakerGroups.sub.ch).empty());
}

TEST_F(SpeakerGroupTableTest, InitDataGroupsOnlyTheDefaultSubwoofers)
{
    for (const SpeakerGroup* group : {&g_SpeakerGroups.center, &g_SpeakerGroups.rearLeft, &g_SpeakerGroups.rearRight}) {
        EXPECT_EQ(group->state, -1);
        EXPECT_TRUE(Members(group->ch).empty());
    }
    EXPECT_EQ(g_SpeakerGroups.frontLeft.state, -1);
    EXPECT_EQ(g_SpeakerGroups.frontLeft.kind, -1);
    EXPECT_EQ(g_SpeakerGroups.sub.state, 0);
    EXPECT_EQ(Members(g_SpeakerGroups.sub.ch), (std::vector<int>{4, 5}));
}

TEST_F(SpeakerGroupTableTest, TypesOutsideTheTableAndOutputsSixAndSevenBelongNowhere)
{
    SetChannelTypes({25, 200, 255, 0, 0, 0});
    g_SpeakerMap.channelType[6] = 1;  // not a channel of this device
    g_SpeakerMap.channelType[7] = 19;
    g_SpeakerGroups.Rebuild();
    EXPECT_TRUE(Members(g_SpeakerGroups.frontLeft.ch).empty());
    EXPECT_TRUE(Members(g_SpeakerGroups.center.ch).empty());
    for (int t : {-1, 25, 26, 255}) EXPECT_EQ(SpeakerGroupOfType(t), SPK_GROUP_NONE) << t;
}

TEST_F(SpeakerGroupTableTest, RebuildHidesTheGivenWindowAfterwards)
{
    SetChannelTypes({1, 3, 0, 0, 0, 0});
    int hidden = 0;
    // No state in these tests is -2, so a callback that did not run cannot pass. It must see 0,
    // the rebuilt state, and not the -1 left by the reset.
    int stateWhenHidden = -2;
    g_SpeakerGroups.Rebuild([&] {
        ++hidden;
        stateWhenHidden = g_SpeakerGroups.frontLeft.state;
    });
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(stateWhenHidden, 0);
}

}  // namespace
