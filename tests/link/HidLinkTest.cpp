/*
 * Exercises the USB HID link against a fake bus and a simulated device: choosing and opening a
 * device, reacting to arrival and removal, reopening after a restart, and carrying frames in
 * reports. Several program copies can run in one test. They share the bus and a marker folder,
 * through which each sees the devices the others have taken. The link state globals are shared by
 * the whole process, so they are reset around each test and do not tell the copies apart.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "HexText.h"
#include "devsim/DeviceSimulator.h"
#include "devsim/FakeHidBus.h"
#include "link/Frames.h"
#include "link/HidLink.h"
#include "link/KTVCommand.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "link/UpdateFile.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"

namespace {

// The main view as far as the USB link needs it; it runs the link-up through the link itself.
class FakeView : public IUsbLinkView {
public:
    // Not owned, and null until ProgramCopy sets it; the connect and close calls below dereference
    // it.
    CHidLink* link = nullptr;
    bool connected = false;
    std::vector<std::string> connectCalls;
    int closeCalls = 0;
    int failureMessages = 0;

    bool IsConnected() const override { return connected; }
    // Opens the path only if no copy has marked it. The link type changes only on success, so a
    // failed attempt leaves the global as it was.
    bool ConnectUsbPath(const std::string& path) override
    {
        connectCalls.push_back(path);
        connected = link->OpenPathIfFree(path);
        if (connected) g_LinkType = LINK_USB;
        return connected;
    }
    bool CloseLinkAfterRemoval() override
    {
        ++closeCalls;
        link->CloseUsbLink();
        connected = false;
        return true;
    }
    void ShowUsbConnectFailed() override { ++failureMessages; }
};

// The counter gives each fixture its own folder within a run, so a mark left by one test cannot
// make a device look taken in the next.
std::string NewMarkerFolder()
{
    static int next = 0;
    return InUseLocks::DefaultFolder() + "-link-" + std::to_string(next++);
}

// One copy of the program: its own HID handle, view and marks, on a shared bus.
struct ProgramCopy {
    // The link is given hid and view, so both are declared before it: they are constructed first
    // and destroyed last. The view's pointer back can only be set in the body, once the link
    // exists.
    ProgramCopy(FakeHidBus& bus, const std::string& folder) : hid(bus), link(hid, view, folder) { view.link = &link; }
    FakeHid hid;
    FakeView view;
    CHidLink link;
};

class HidLinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
    }
    void TearDown() override { ResetLinkState(); }

    // Bus and device belong to the fixture, so they outlive the program copies made inside the
    // test bodies.
    FakeHidBus bus;
    DeviceSimulator device;
    std::string folder = NewMarkerFolder();
};

TEST_F(HidLinkTest, EnumerationTakesOnlyTheProgramsDevice)
{
    ProgramCopy copy(bus, folder);
    // Each decoy differs from the wanted device in one number: 0x5751 instead of 0x5750, then
    // 0x0100 with both IDs right, then 0x1234 instead of 0x0483.
    bus.Plug(nullptr, 0x0483, 0x5751);
    bus.Plug(nullptr, 0x0483, 0x5750, 0x0100);
    bus.Plug(nullptr, 0x1234, 0x5750);
    EXPECT_FALSE(copy.link.EnumerateHidDevices());
    const std::string ours = bus.Plug(&device);
    EXPECT_TRUE(copy.link.EnumerateHidDevices());
    EXPECT_EQ(copy.link.GetHidPaths(), std::vector<std::string>{ours});
}

TEST_F(HidLinkTest, TwoCopiesTakeDifferentDevicesAndASecondCopyFindsNoneFree)
{
    DeviceSimulator second;
    const std::string first = bus.Plug(&device);
    ProgramCopy a(bus, folder);
    ProgramCopy b(bus, folder);

    ASSERT_TRUE(a.link.FindAndOpenHidDevice());
    EXPECT_EQ(a.link.GetHidPath(), first);
    EXPECT_EQ(g_LinkType, LINK_USB);
    EXPECT_EQ(g_bUsbOpen, 1);
    // The only device on the bus carries the mark of copy a, so b must fail and keep an empty
    // path.
    EXPECT_FALSE(b.link.FindAndOpenHidDevice());
    EXPECT_EQ(b.link.GetHidPath(), "");

    const std::string other = bus.Plug(&second);
    ASSERT_TRUE(b.link.FindAndOpenHidDevice());
    EXPECT_EQ(b.link.GetHidPath(), other);
    EXPECT_EQ(b.link.RebuildFreeHidPaths(), 0u);

    a.link.CloseUsbLink();
    // The link type is process-wide, so closing a resets it although b has not closed its own
    // device.
    EXPECT_EQ(g_LinkType, LINK_NONE);
    EXPECT_EQ(b.link.RebuildFreeHidPaths(), 1u);
    EXPECT_EQ(b.link.GetFreeHidPaths(), std::vector<std::string>{first});
}

TEST_F(HidLinkTest, AnEnumerationWithNoDeviceDropsEveryMark)
{
    const std::string path = bus.Plug(&device);
    ProgramCopy copy(bus, folder);
    ASSERT_TRUE(copy.link.FindAndOpenHidDevice());
    copy.link.CloseHidHandle();  // the mark stays, as after a failed close
    EXPECT_FALSE(copy.link.IsDeviceFree(path));
    bus.Unplug(path);
    // With nothing found, the enumeration itself must clear the open flag and the leftover mark;
    // no close call does it here.
    EXPECT_FALSE(copy.link.EnumerateHidDevices());
    EXPECT_EQ(g_bUsbOpen, 0);
    EXPECT_TRUE(copy.link.IsDeviceFree(path));
}

TEST_F(HidLinkTest, DeletingTheMarkerKeyFreesOnlyThisCopysDevices)
{
    DeviceSimulator second;
    // The second device is plugged only after a has opened the first, which fixes which copy owns
    // which path.
    const std::string mine = bus.Plug(&device);
    ProgramCopy a(bus, folder), b(bus, folder);
    ASSERT_TRUE(a.link.FindAndOpenHidDevice());
    const std::string theirs = bus.Plug(&second);
    ASSERT_TRUE(b.link.FindAndOpenHidDevice());
    ASSERT_EQ(b.link.GetHidPath(), theirs);

    a.link.DeleteUsbMarkerKey();
    // Each copy asks about the other's device, so the answers come from the shared folder and not
    // from a copy's own state.
    EXPECT_TRUE(b.link.IsDeviceFree(mine));
    EXPECT_FALSE(a.link.IsDeviceFree(theirs));  // the other copy keeps its mark
    EXPECT_TRUE(a.link.EnsureUsbMarkerKey());  // the folder is still usable
}

TEST_F(HidLinkTest, APermissionRefusalSaysAUdevRuleIsNeededAndTheNextDeviceIsTried)
{
    DeviceSimulator second;
    const std::string denied = bus.Plug(&device);
    const std::string allowed = bus.Plug(&second);
    bus.DenyAccess(denied);
    ProgramCopy copy(bus, folder);

    copy.link.SetHidPath(denied);
    EXPECT_FALSE(copy.link.OpenHidDevice());
    EXPECT_EQ(copy.link.GetLastOpenStatus(), HidOpenStatus::PermissionDenied);
    EXPECT_NE(HidOpenErrorText(HidOpenStatus::PermissionDenied, denied).find("udev rule"), std::string::npos);
    EXPECT_TRUE(copy.link.IsDeviceFree(denied));  // a refused open leaves no mark

    // The denied device was plugged first and is still on the bus, so success means the search
    // went on past the refusal.
    ASSERT_TRUE(copy.link.FindAndOpenHidDevice());
    EXPECT_EQ(copy.link.GetHidPath(), allowed);
}

TEST_F(HidLinkTest, ArrivalConnectsOnlyAnIdleProgramToItsOwnDevice)
{
    ProgramCopy copy(bus, folder);
    const std::string foreign = bus.Plug(nullptr, 0x046D, 0xC52B);
    copy.link.OnDeviceChange(DeviceChange::Arrival, foreign);
    EXPECT_TRUE(copy.view.connectCalls.empty());

    // While an update is retrying, even the program's own device must not start a connect. The
    // same path is accepted below once the flag is cleared.
    g_bUpdateRetrying = 1;
    const std::string ours = bus.Plug(&device);
    copy.link.OnDeviceChange(DeviceChange::Arrival, ours);
    EXPECT_TRUE(copy.view.connectCalls.empty());
    g_bUpdateRetrying = 0;

    copy.link.OnDeviceChange(DeviceChange::Arrival, ours);
    ASSERT_EQ(copy.view.connectCalls, std::vector<std::string>{ours});
    EXPECT_TRUE(copy.view.connected);

    DeviceSimulator second;
    copy.link.OnDeviceChange(DeviceChange::Arrival, bus.Plug(&second));  // already connected
    EXPECT_EQ(copy.view.connectCalls.size(), 1u);
}

// One removal of the open device: the state set before it and what must be left after it. When
// closes is true, the path, the device's mark and the updating flag must be cleared too.
struct RemovalCase {
    const char* name;
    int lastOpcode;
    int firmwareUpdating;
    bool closes;
    int messages;
    int usbOpenAfter;
};

// The last firmware opcode decides the outcome. After FW_HEX_APPLY only the open flag drops to 0,
// while path and updating flag stay for the reopen; after FW_BOOT_ENTRY even the open flag stays
// 1. With FW_HEX_DATA the link closes as in the normal case, but the view shows no failure
// message.
const RemovalCase kRemovals[] = {
    {"normal link: closed with the failure message", 0, 0, true, 1, 0},
    {"during an update: closed, the update's own message only", FW_HEX_DATA, 1, true, 0, 0},
    {"right after HEXApply: the device restarts, transfers wait", FW_HEX_APPLY, 1, false, 0, 0},
    {"after the boot entry: nothing", FW_BOOT_ENTRY, 1, false, 0, 1},
};

TEST_F(HidLinkTest, RemovalOfTheOpenDevice)
{
    for (const RemovalCase& c : kRemovals) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each row has to reset the globals itself.
        ResetLinkState();
        ProgramCopy copy(bus, folder);
        const std::string path = bus.Plug(&device);
        // Connecting through the view also sets its connected flag, which a direct open on the
        // link would leave false.
        ASSERT_TRUE(copy.view.ConnectUsbPath(path));
        g_LastFirmwareOpcode = c.lastOpcode;
        g_bFirmwareUpdating = c.firmwareUpdating;

        bus.Unplug(path);
        copy.link.OnDeviceChange(DeviceChange::Removal, path);
        EXPECT_EQ(g_bUsbOpen, c.usbOpenAfter);
        EXPECT_EQ(copy.view.closeCalls, c.closes ? 1 : 0);
        EXPECT_EQ(copy.view.failureMessages, c.messages);
        EXPECT_EQ(copy.link.GetHidPath().empty(), c.closes);
        EXPECT_EQ(g_bFirmwareUpdating, c.closes ? 0 : c.firmwareUpdating);
        if (c.closes) {
            EXPECT_TRUE(copy.link.IsDeviceFree(path));
        }
        // The last two rows still hold their path here, so the link is closed before the next row
        // uses the same bus and folder.
        copy.link.CloseUsbLink();
    }
}

TEST_F(HidLinkTest, RemovingAnotherDeviceRefreshesTheListAndKeepsTheLink)
{
    DeviceSimulator second;
    ProgramCopy copy(bus, folder);
    const std::string open = bus.Plug(&device);
    const std::string other = bus.Plug(&second);
    ASSERT_TRUE(copy.view.ConnectUsbPath(open));
    ASSERT_TRUE(copy.link.EnumerateHidDevices());
    EXPECT_EQ(copy.link.GetHidPaths().size(), 2u);

    bus.Unplug(other);
    copy.link.OnDeviceChange(DeviceChange::Removal, other);
    // The removal must refresh the list by itself: it had two paths before, and the test does not
    // enumerate again.
    EXPECT_EQ(copy.link.GetHidPaths(), std::vector<std::string>{open});
    EXPECT_EQ(copy.view.closeCalls, 0);
    EXPECT_EQ(g_bUsbOpen, 1);
    EXPECT_TRUE(copy.link.IsOpen());
}

TEST_F(HidLinkTest, ReopenFindsTheDeviceUnderItsNewPathAfterARestart)
{
    ProgramCopy copy(bus, folder);
    const std::string before = bus.Plug(&device);
    ASSERT_TRUE(copy.link.FindAndOpenHidDevice());
    bus.Unplug(before);  // HEXApply: the device restarts into its loader
    const std::string after = bus.Plug(&device);
    ASSERT_NE(after, before);

    // The old path's mark is dropped first, since the device returns under a different path and
    // nothing would reopen the old one.
    copy.link.UnmarkDeviceInUse();
    ASSERT_TRUE(copy.link.ReopenUsbLink());
    EXPECT_EQ(copy.link.GetHidPath(), after);
    EXPECT_FALSE(copy.link.IsDeviceFree(after));

    copy.link.CloseHidHandle();
    bus.Unplug(after);
    EXPECT_FALSE(copy.link.ReopenUsbLink());  // it never came back
    // A failed reopen must also forget the old path, so no later step takes it for an open device.
    EXPECT_EQ(copy.link.GetHidPath(), "");
}

TEST_F(HidLinkTest, AReadEndsAtItsTimeOutOrAsSoonAsTransfersStop)
{
    ProgramCopy copy(bus, folder);
    bus.Plug(nullptr);  // never answers
    ASSERT_TRUE(copy.link.FindAndOpenHidDevice());
    EXPECT_EQ(copy.link.ReadReport(30, {}), HidReadStatus::Timeout);
    // The callback says whether to go on waiting; returning false ends the read long before its 60
    // seconds. An empty callback, as in the call above, leaves the time limit and the open flag in
    // charge.
    EXPECT_EQ(copy.link.ReadReport(60000, [] { return false; }), HidReadStatus::Stopped);

    // Clears the open flag from another thread while the read below is waiting, as a removal
    // would.
    std::thread stopper([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        g_bUsbOpen = 0;
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(copy.link.ReadReport(60000, {}), HidReadStatus::Stopped);
    // Five seconds leaves room for a slow machine, yet is far below the 60 second limit, so a read
    // that ignored the flag would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The checks above are EXPECT, not ASSERT, so the join is always reached; destroying a
    // joinable thread would end the program.
    stopper.join();
}

// The program's frames go out in reports, the simulator answers, the reply comes back.
std::vector<uint8_t> Exchange(CHidLink& link, CSendData& packet)
{
    while (packet.NextReportChunk()) EXPECT_TRUE(link.WriteReport());
    std::vector<uint8_t> reply;
    while (link.ReadReport(1000, {}) == HidReadStatus::Report) {
        // The first byte of a report is not part of the frame, so it is skipped.
        reply.insert(reply.end(), g_HidInReport + 1, g_HidInReport + kHidReportSize);
        // Bytes 12 and 13 hold the data length, low byte first. A whole frame is 14 bytes of
        // header, the data and 2 closing bytes: a length of 0x0B gives 16 + 11 = 27. The size test
        // comes first because those two bytes must have arrived before they are read.
        if (reply.size() >= 14 && reply.size() >= size_t(16 + (reply[12] | reply[13] << 8))) break;
    }
    // Cuts off the padding of the last report. The minimum keeps a reply that timed out at its
    // real size instead of filling it up with zeros.
    if (reply.size() >= 14) reply.resize(std::min(reply.size(), size_t(16 + (reply[12] | reply[13] << 8))));
    return reply;
}

TEST_F(HidLinkTest, FramesReachTheSimulatorAndItsRepliesComeBack)
{
    ProgramCopy copy(bus, folder);
    bus.Plug(&device);
    ASSERT_TRUE(copy.link.FindAndOpenHidDevice());

    std::unique_ptr<CSendData> version = BuildSystemRequestFrame(SYS_VERSION, 0);
    const std::vector<uint8_t> versionReply = Exchange(copy.link, *version);
    EXPECT_EQ(CompactHex(ToHex(versionReply.data(), versionReply.size())),
              CompactHex("72 72 72 EE 53 01 00 09 04 00 00 00 0B 00 4B 52 51 56 2D 54 42 31 2E 30 30 6E AA"));

    std::unique_ptr<CSendData> block = BuildRequestFrame(0, BLOCK_OUTPUT, 2, true, false);
    const std::vector<uint8_t> reply = Exchange(copy.link, *block);  // five reports
    // 312 is 16 bytes of framing plus the 296 data bytes compared below, which start at byte 14.
    ASSERT_EQ(reply.size(), 312u);
    const DeviceSimulator::Scene live = device.GetScene(0);
    EXPECT_EQ(reply[4], REPLY_DATA);
    EXPECT_EQ(reply[8], 2);
    EXPECT_EQ(reply[311], 0xAA);
    EXPECT_TRUE(std::equal(reply.begin() + 14, reply.begin() + 14 + 296, live.begin() + OutputBlockOffset(2)));

    std::unique_ptr<CSendData> write = BuildBlockFrame(0, BLOCK_OUTPUT, 0, true, false);
    // Taken after the two requests, so the difference counts the write alone: however many reports
    // it needs, the device must see one frame.
    const int framesBefore = device.FramesReceived();
    const std::vector<uint8_t> accepted = Exchange(copy.link, *write);
    ASSERT_GE(accepted.size(), 16u);
    EXPECT_EQ(accepted[4], REPLY_ACCEPTED);
    EXPECT_EQ(device.FramesReceived(), framesBefore + 1);
}

TEST_F(HidLinkTest, TheProgramsParserTakesTheSimulatorsReplyOffTheReports)
{
    ProgramCopy copy(bus, folder);
    bus.Plug(&device);
    ASSERT_TRUE(copy.link.FindAndOpenHidDevice());
    CKTVCommand command;
    {
        // The lock covers queueing and sending, and the block releases it before the replies are
        // read.
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        command.AddCommand(BuildSystemRequestFrame(SYS_VERSION, 0));
        while (command.GetHeadCommand()->NextReportChunk()) ASSERT_TRUE(copy.link.WriteReport());
    }
    bool complete = false;
    // Each report is handed to the parser as it arrives, until it says the reply is whole. A
    // timeout or stop also ends the loop, leaving complete false.
    while (!complete && copy.link.ReadReport(1000, {}) == HidReadStatus::Report)
        complete = command.ParseHidReport(kHidReportSize);
    EXPECT_TRUE(complete);
    // A complete reply must also take its request off the queue, or the head would still be
    // waiting for an answer.
    EXPECT_EQ(command.GetCommandCount(), 0);
    EXPECT_EQ(std::memcmp(g_DeviceVersion, "KRQV-TB1.00", 11), 0);
}

}  // namespace
