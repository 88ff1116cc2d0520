/*
 * Checks how the speaker types of the output channels are matched into left/right pairs. The
 * fixture resets the model before each test. The pairing tests then write channel types into the
 * shared speaker map and run a scan, which returns whether it found a pair and leaves its result
 * in g_PairScan or g_LRPairs. UsedPairs turns such a table into plain channel index pairs for
 * comparison.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ChannelTypes.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/SpeakerMap.h"
#include "model/SpeakerPair.h"

namespace {

class SpeakerPairTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
};

// Keeps the table's order and skips entries not in use, so channel numbers standing in an unused
// entry cannot fail a comparison.
std::vector<std::pair<int, int>> UsedPairs(const SpeakerPairs& pairs)
{
    std::vector<std::pair<int, int>> used;
    for (const SpeakerPair& pair : pairs) {
        if (pair.used) used.emplace_back(pair.leftChannel, pair.rightChannel);
    }
    return used;
}

TEST_F(SpeakerPairTest, PairsOfMirroredTypes)
{
    using Pairs = std::vector<std::pair<int, int>>;
    struct Case {
        const char* name;
        std::vector<int> types;
        Pairs found;
        Pairs lr;
    };
    // In the swapped row channel 1 has type 9 and channel 2 has type 3. The scan lists them in
    // channel order, {1, 2}, while the LR table puts type 3 on the left, {2, 1}.
    const Case kCases[] = {
        {"default map", {6, 12, 15, 18, 22, 23}, {{0, 1}, {2, 3}, {4, 5}}, {{0, 1}, {2, 3}, {4, 5}}},
        {"right type first is stored swapped", {0, 9, 3, 0, 16, 13}, {{1, 2}, {4, 5}}, {{2, 1}, {5, 4}}},
        {"first later mirror only", {22, 23, 23, 0, 0, 0}, {{0, 1}}, {{0, 1}}},
        {"no mirror for centre and single subwoofer", {19, 20, 21, 24, 0, 0}, {}, {}},
        {"different ways do not pair", {1, 8, 13, 17, 0, 0}, {}, {}},
        {"types from the device above 24", {25, 31, 200, 206, 0, 0}, {}, {}},
    };
    // The model is not reset between rows, so pairs found for one row must be gone in the next.
    for (const Case& c : kCases) {
        SetChannelTypes(c.types);
        EXPECT_EQ(FindMirroredPairs(), !c.found.empty()) << c.name;
        EXPECT_EQ(UsedPairs(g_PairScan), c.found) << c.name;
        EXPECT_EQ(BuildLRPairs(), !c.lr.empty()) << c.name;
        EXPECT_EQ(UsedPairs(g_LRPairs), c.lr) << c.name;
    }
}

TEST_F(SpeakerPairTest, TwoSubwoofersLeftAndOneRightAfterDuplicatesAreCleared)
{
    // The second 22, on channel 2, is the duplicate that gets cleared, which leaves channel 0 to
    // pair with channel 3.
    SetChannelTypes({22, 0, 22, 23, 0, 0});
    EXPECT_TRUE(ClearDuplicateTypes());
    EXPECT_EQ(g_SpeakerMap.channelType[2], 0);
    EXPECT_TRUE(BuildLRPairs());
    EXPECT_EQ(UsedPairs(g_LRPairs), (std::vector<std::pair<int, int>>{{0, 3}}));
}

TEST_F(SpeakerPairTest, OutputsSixAndSevenNeverPair)
{
    // Types 6 and 12 mirror each other, so channel 5 would match if indexes 6 and 7 were scanned.
    SetChannelTypes({0, 0, 0, 0, 0, 6});
    g_SpeakerMap.channelType[6] = 12;
    g_SpeakerMap.channelType[7] = 12;
    EXPECT_FALSE(BuildLRPairs());
    EXPECT_FALSE(FindMirroredPairs());
}

TEST_F(SpeakerPairTest, MirrorTypes)
{
    // -1 means no mirror. The others point at each other, as 1 to 7 and 7 to 1.
    const int kMirror[kSpeakerTypeCount] = {-1, 7,  8,  9,  10, 11, 12, 1,  2,  3,  4,  5, 6,
                                            16, 17, 18, 13, 14, 15, -1, -1, -1, 23, 22, -1};
    for (int t = 0; t < kSpeakerTypeCount; ++t) EXPECT_EQ(MirrorType(t), kMirror[t]) << t;
    EXPECT_EQ(MirrorType(25), -1);
    EXPECT_EQ(MirrorType(-3), -1);
}

TEST_F(SpeakerPairTest, InitDataLeavesNoPairInUse)
{
    EXPECT_TRUE(UsedPairs(g_LRPairs).empty());
}

}  // namespace
