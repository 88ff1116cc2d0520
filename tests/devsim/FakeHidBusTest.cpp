/*
 * Puts a simulated device on a fake HID bus and checks what a program sees through its handle. A
 * test plugs a DeviceSimulator in, opens the path that Plug returns, writes a request as one
 * report and reads the answer as another. The read status tells a late or held answer (Timeout)
 * from a lost device (Failed), while the counters of the bus and the device show how far a request
 * got. A path ends with its unplugging, so a device that returns has to be enumerated and opened
 * again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "devsim/DeviceSimulator.h"
#include "devsim/FakeHidBus.h"

namespace {

// The version request, as a report: id 0, then the 24-byte frame, the rest zero.
std::vector<uint8_t> VersionRequestReport()
{
    std::vector<uint8_t> report(kHidReportBytes, 0);
    // The 0xA6 before the closing 0xAA is the XOR of frame bytes 4 to 21: A2 ^ 01 ^ 09 ^ 04 ^ 08 =
    // A6.
    const uint8_t frame[] = {0x72, 0x72, 0x72, 0xEE, 0xA2, 0x01, 0x00, 0x09, 0x04, 0x00, 0x00, 0x00,
                             0x08, 0x00, 0,    0,    0,    0,    0,    0,    0,    0,    0xA6, 0xAA};
    // Report byte 0 is the id, so frame byte n sits at report[1 + n], here and in the checks on
    // replies.
    std::copy(std::begin(frame), std::end(frame), report.begin() + 1);
    return report;
}

class FakeHidBusTest : public testing::Test {
protected:
    // Plugs the simulator in and opens it.
    std::string PlugAndOpen()
    {
        const std::string path = bus.Plug(&device);
        EXPECT_EQ(hid.Open(path), HidOpenStatus::Ok);
        return path;
    }

    // hid is built from bus, so bus has to be declared first.
    FakeHidBus bus;
    FakeHid hid{bus};
    DeviceSimulator device;
};

TEST_F(FakeHidBusTest, EnumerationFiltersByIdsAndEveryArrivalHasANewPath)
{
    const std::string first = bus.Plug(&device);
    // An entry with other ids and no simulator behind it: the open filter 0, 0 counts it, the
    // filter by ids leaves it out.
    bus.Plug(nullptr, 0x046D, 0xC52B);
    EXPECT_EQ(hid.Enumerate(0, 0).size(), 2u);
    ASSERT_EQ(hid.Enumerate(0x0483, 0x5750).size(), 1u);
    EXPECT_EQ(hid.Enumerate(0x0483, 0x5750)[0].release, 0x0200);

    bus.Unplug(first);
    const std::string again = bus.Plug(&device);
    EXPECT_NE(again, first);
    EXPECT_EQ(hid.Open(first), HidOpenStatus::NotFound);
    EXPECT_EQ(hid.Open(again), HidOpenStatus::Ok);
}

TEST_F(FakeHidBusTest, RepliesComeBackAsReportsAfterTheDeviceDelay)
{
    const std::string path = PlugAndOpen();
    device.SetReplyDelayMs(40);

    const std::vector<uint8_t> request = VersionRequestReport();
    ASSERT_TRUE(hid.Write(request.data()));
    EXPECT_EQ(bus.ReportsWritten(path), 1);
    uint8_t report[kHidReportBytes];
    // A wait of 5 ms ends well inside the 40 ms delay, and the timeout must not lose the reply
    // that the next read takes.
    EXPECT_EQ(hid.Read(report, 5, {}), HidReadStatus::Timeout);  // not yet
    ASSERT_EQ(hid.Read(report, 2000, {}), HidReadStatus::Report);
    EXPECT_EQ(report[0], 0);
    EXPECT_EQ(report[1 + 4], 0x53);
    EXPECT_EQ(report[1 + 26], 0xAA);  // 27-byte reply, zero padding behind it
    EXPECT_EQ(report[1 + 27], 0x00);
    EXPECT_EQ(hid.Read(report, 5, {}), HidReadStatus::Timeout);
}

TEST_F(FakeHidBusTest, AHeldAnswerIsReadOnlyOnceTheHoldIsReleased)
{
    const std::string path = PlugAndOpen();
    bus.HoldAnswers(true);
    const std::vector<uint8_t> request = VersionRequestReport();
    ASSERT_TRUE(hid.Write(request.data()));
    // The device has handled the frame by the time Write returns; the hold only keeps the finished
    // answer from being read.
    EXPECT_EQ(device.FramesReceived(), 1);  // taken and answered
    EXPECT_EQ(bus.ReportsUnread(path), 1);
    uint8_t report[kHidReportBytes];
    EXPECT_EQ(hid.Read(report, 5, {}), HidReadStatus::Timeout);
    bus.HoldAnswers(false);
    ASSERT_EQ(hid.Read(report, 2000, {}), HidReadStatus::Report);
    EXPECT_EQ(report[1 + 4], 0x53);
    EXPECT_EQ(bus.ReportsUnread(path), 0);
}

TEST_F(FakeHidBusTest, AnUnpluggedDeviceFailsItsOpenHandle)
{
    bus.Unplug(PlugAndOpen());
    uint8_t report[kHidReportBytes]{};
    EXPECT_FALSE(hid.Write(report));
    // The status is Failed and not Timeout, which is how a caller learns that waiting longer is
    // useless.
    EXPECT_EQ(hid.Read(report, 1000, {}), HidReadStatus::Failed);
    bus.Plug(&device);  // back, under another path: the old handle stays dead
    EXPECT_EQ(hid.Read(report, 10, {}), HidReadStatus::Failed);
}

// HEXApply as a report: the device answers, leaves once the answer is read, and comes back
// under a new path after the restart delay.
std::vector<uint8_t> HexApplyReport()
{
    std::vector<uint8_t> report(kHidReportBytes, 0);
    const uint8_t header[] = {0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x00, 0x09, 0x36, 0x00, 0x00, 0x00, 0x10, 0x00};
    std::copy(std::begin(header), std::end(header), report.begin() + 1);
    uint8_t x = 0;
    // The XOR runs over frame bytes 4 to 29, zeros included: A1 ^ 01 ^ 09 ^ 36 ^ 10 = 8F.
    for (size_t i = 4; i < 30; ++i) x ^= report[1 + i];
    report[1 + 30] = x;
    report[1 + 31] = 0xAA;
    return report;
}

TEST_F(FakeHidBusTest, ARestartingDeviceLeavesAndComesBackUnderANewPath)
{
    for (bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "answered" : "unanswered");
        // Each pass has its own bus, handle and device, so the enumeration below can expect
        // exactly one entry.
        FakeHidBus restartBus;
        FakeHid restartHid{restartBus};
        DeviceSimulator loader;
        loader.SetAnswerHexApply(answers);
        // With no delay the device is back by the first enumeration after it has left.
        restartBus.SetRestartDelayMs(0);
        const std::string path = restartBus.Plug(&loader);
        ASSERT_EQ(restartHid.Open(path), HidOpenStatus::Ok);
        ASSERT_TRUE(restartHid.Write(HexApplyReport().data()));
        std::vector<uint8_t> in(kHidReportBytes, 0);
        if (answers) {
            ASSERT_EQ(restartHid.Read(in.data(), 100, {}), HidReadStatus::Report);
            EXPECT_EQ(in[5], 0x51);
            // Byte 8 of the frame comes back as it was sent, 0x36.
            EXPECT_EQ(in[9], 0x36);
        }
        // Without an answer there is nothing to read first, so this is then the first read after
        // the write and already fails.
        EXPECT_EQ(restartHid.Read(in.data(), 10, {}), HidReadStatus::Failed);  // gone
        const std::vector<HidDeviceInfo> back = restartHid.Enumerate(0x0483, 0x5750);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_NE(back[0].path, path);
        EXPECT_EQ(restartHid.Open(back[0].path), HidOpenStatus::Ok);
    }
}

TEST_F(FakeHidBusTest, ADeviceThatNeverComesBackStaysAway)
{
    // A negative delay means that the device does not return.
    bus.SetRestartDelayMs(-1);
    PlugAndOpen();
    ASSERT_TRUE(hid.Write(HexApplyReport().data()));
    std::vector<uint8_t> in(kHidReportBytes, 0);
    EXPECT_EQ(hid.Read(in.data(), 100, {}), HidReadStatus::Report);
    EXPECT_TRUE(hid.Enumerate(0, 0).empty());
}

}  // namespace
