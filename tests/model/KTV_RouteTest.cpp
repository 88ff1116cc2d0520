/*
 * Checks that the route container owns its channels and hands block loads, image writes and mark
 * changes on to them. A recording channel notes what it receives, and its destructor adds its
 * index to a list that outlives the route, so ownership shows once the inner scope ends. A second
 * test sends the real model through a write and a reload of the live scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ModelFixture.h"
#include "model/KTV_Route.h"

namespace {

// A channel that records what its collection does with it.
struct FakeChannel {
    explicit FakeChannel(std::vector<int>* destroyed, int index) : destroyed(destroyed), index(index) {}
    ~FakeChannel() { destroyed->push_back(index); }
    void LoadFromBlock(uint8_t* block) { loadedFrom = block; }
    void WriteImage() { ++written; }
    void SetAllChangeMarks(int flag) { marks = flag; }
    std::vector<int>* destroyed;
    int index;
    uint8_t* loadedFrom = nullptr;
    int written = 0;
    int marks = -1;
};

TEST(KTV_Route, OwnsItsChannelsAndHandlesThemTogether)
{
    std::vector<int> destroyed;
    uint8_t blocks[3][4]{};
    {
        CKTV_Route<FakeChannel, 3> route;
        for (int i = 0; i < 3; ++i) route[i] = std::make_unique<FakeChannel>(&destroyed, i);
        EXPECT_EQ(route.At(2)->index, 2);
        EXPECT_EQ(route.At(-1), nullptr);
        EXPECT_EQ(route.At(3), nullptr);

        route.ApplyBlock(blocks[1], 1);
        EXPECT_EQ(route.At(1)->loadedFrom, blocks[1]);
        EXPECT_EQ(route.At(0)->loadedFrom, nullptr);
        route.WriteImages();
        route.SetAllChangeMarks(0);
        for (const auto& channel : route) {
            EXPECT_EQ(channel->written, 1);
            EXPECT_EQ(channel->marks, 0);
        }
        EXPECT_TRUE(destroyed.empty());
    }
    // Sorted because each channel must be destroyed exactly once, in whatever order.
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_EQ(destroyed, (std::vector<int>{0, 1, 2}));
}

class OutRouteTest : public ModelTest {};

TEST_F(OutRouteTest, AnOutputLoadsWithTheSlopesOfItsPosition)
{
    // With every index at 0 beforehand, a load that left them alone would fail for all outputs but
    // the first.
    for (int i = 0; i < kChannelCount; ++i) Model().GetOutput(i)->SetCrossoverClampIndex(0);
    g_LiveScene.fill(0);
    Model().WriteLiveImage();
    Model().LoadFromScene(g_LiveScene, -1);
    for (int i = 0; i < kChannelCount; ++i) EXPECT_EQ(Model().GetOutput(i)->GetCrossoverClampIndex(), i) << i;
}

}  // namespace
