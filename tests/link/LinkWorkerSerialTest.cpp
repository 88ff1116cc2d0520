/*
 * Runs the link worker over the serial line against a simulated device and checks how a device
 * that falls silent is reported and how fast a stop returns while a reply is outstanding. Each
 * test gets a connected rig and starts the worker itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include "LinkWorkerRig.h"
#include "ScaledSerialTimings.h"
#include "link/LinkState.h"

namespace {

// The link worker's serial branch where it differs from the other transports.
class LinkWorkerSerialQtTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_Rig.Connect(LINK_SERIAL);
        ASSERT_TRUE(m_Rig.IsReady());
    }
    void TearDown() override { m_Rig.Stop(); }

    LinkWorkerRig m_Rig{ScaledLinkTimings(25), ScaledSerialTimings()};
};

TEST_F(LinkWorkerSerialQtTest, ASilentDeviceIsLostWithTheSerialReasonAndNothingMoreGoesOut)
{
    m_Rig.Start();
    // Three more polls prove the link works first, so the loss can only come from the silence that
    // follows.
    ASSERT_TRUE(m_Rig.WaitForPolls(m_Rig.Device().PollCount() + 3));
    m_Rig.Device().SetSilent(true);
    ASSERT_TRUE(m_Rig.Notify().WaitFor(WM_LINK_FAILED));
    EXPECT_EQ(m_Rig.Notify().ParamOf(WM_LINK_FAILED), LINK_FAILED_SERIAL);
    EXPECT_TRUE(m_Rig.WaitUntil([&] { return !m_Rig.Worker().IsWorkerAwake(); }));
    EXPECT_EQ(m_Rig.Notify().Count(WM_LINK_FAILED), 1);
}

TEST_F(LinkWorkerSerialQtTest, StoppingIsPromptWhileAReplyIsAwaited)
{
    // A 5000 ms reply is ten times the 500 ms limit below, so a stop that waited for it would
    // fail.
    m_Rig.Device().SetReplyDelayMs(5000);
    m_Rig.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto start = std::chrono::steady_clock::now();
    m_Rig.Worker().StopTransfers(1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

}  // namespace
