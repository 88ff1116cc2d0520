// The whole program, headless, against the simulated processor over the fake HID bus and over
// 127.0.0.1: connect, handshake, full read, edits, and the ways a link ends.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>
#include <string>

#include "app/CaptionView.h"
#include "app/LinkControl.h"
#include "app/UiState.h"
#include "app/VersionDlg.h"
#include "controls/FontStatic.h"
#include "controls/Show_Link.h"
#include "controls/xSkinButton.h"
#include "link/FirmwareFiles.h"
#include "link/LinkReset.h"
#include "link/LinkWorkerRig.h"
#include "link/ui/UpgradeDlg.h"
#include "model/Bytes.h"
#include "model/KTV_Data.h"
#include "model/ModelState.h"
#include "model/SpeakerMap.h"
#include "platform/DeviceWatcher.h"
#include "ui/LinkedProgram.h"
#include "ui/ReadableDevice.h"
#include "ui/ShellTestSupport.h"

namespace {

using namespace std::chrono_literals;

using LinkControlTest = LinkedProgramTest;

// One way to reach the device. The name becomes the ending of the generated test's name, so it has
// to be unique and made of letters, digits or underscores, as GoogleTest requires.
struct LinkCase {
    const char* name;
    bool usb;
};
class LinkControlBothLinks : public LinkControlTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(LinkControlBothLinks, ConnectReadsTheDeviceAndAnEditArrives)
{
    // One link is offered per run: the USB case has the simulator on the bus before the program
    // starts, and the other case starts with the network flag set instead.
    if (GetParam().usb) m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start(!GetParam().usb));
    ASSERT_TRUE(Online());
    EXPECT_EQ(g_LinkType, GetParam().usb ? LINK_USB : LINK_NET);
    // A version text such as KRQV-TB1.07 has 11 characters in a field of 12 bytes, so the last
    // byte is left out of the comparison.
    EXPECT_EQ(0, std::memcmp(g_DeviceVersion, g_VersionTag, 11));
    ExpectReadMatchesDevice();
    EXPECT_FALSE(View().LinkStateText()->IsBlinking());
    EXPECT_EQ(View().LinkStateText()->text(), QString("Connected device"));
    EXPECT_TRUE(NoBoxShown(m_Boxes.texts));

    // The new code has to differ from the present one, or the edit would change no byte and the
    // wait below could not see it arrive: 100 becomes 101, and any other value becomes 100.
    const int code = View().Data()->GetOutput(2)->GetLevel() == 100 ? 101 : 100;
    // The same offset serves the device's scene and g_LiveScene: the start of the output's block
    // plus the records that precede its basic record.
    const size_t at = OutputBlockOffset(2) + kRecordSize * CKTV_OutData::kBasicRecord;
    // Read before the edit: the worker may send it before this thread runs again.
    const DeviceSimulator::Scene before = m_Device.GetScene(0);
    View().Data()->GetOutput(2)->SetLevel(code);
    // Both conditions are needed. A record that differs from the earlier copy shows that a write
    // arrived, and equality with g_LiveScene shows that it is what the program holds. The device's
    // scene is copied before g_LinkLock is taken; the lock covers the comparison because the
    // worker shares g_LiveScene.
    EXPECT_TRUE(RunUntil([&] {
        const DeviceSimulator::Scene live = m_Device.GetScene(0);
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        return std::memcmp(live.data() + at, before.data() + at, kRecordSize) != 0 &&
               std::memcmp(live.data() + at, g_LiveScene.data() + at, kRecordSize) == 0;
    }));
}

INSTANTIATE_TEST_SUITE_P(Links, LinkControlBothLinks, testing::Values(LinkCase{"Usb", true}, LinkCase{"Tcp", false}),
                         [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

// The module's connection is lost and taken up again: the unit that answers is read before
// anything else goes out. The same unit takes the edit that waited and the link stays up; another
// unit on the same address ends the link with the failure box, gets nothing of the first unit's,
// and the next connect reads it whole.
class LinkControlReturns : public LinkControlTest, public testing::WithParamInterface<bool> {};

TEST_P(LinkControlReturns, TheUnitThatAnswersAReconnectIsReadBeforeTheEditsGoOn)
{
    const bool otherUnit = GetParam();
    m_Timings = ScaledLinkTimings(25);  // the lost reply under test
    ASSERT_TRUE(Start(true));
    ASSERT_TRUE(Online());
    // The second unit is prepared in both cases, but it comes into play only where the server is
    // told to hand new clients to it.
    m_Second.TuneAsUnit(2);
    MakeDeviceReadable(m_Second, 0);
    DeviceSimulator& unit = otherUnit ? m_Second : m_Device;
    // This is the scene of the unit that will answer the reconnect. In the other-unit case it is
    // compared again at the end, to show that nothing of the first unit's was written there.
    const DeviceSimulator::Scene before = unit.GetScene(0);
    // This comes after the first connection stands and before the reply is cut, so the running
    // link still belongs to the first unit and the reconnect is what meets the second.
    if (otherUnit) m_pServer->AnswerNewClientsWith(m_Second);
    const int connections = m_pServer->ClientsAccepted();
    m_Device.CutReply(1, 10);  // the module loses the next reply: the program reconnects
    CKTV_OutData& output = *View().Data()->GetOutput(2);
    const int code = output.GetLevel() == 100 ? 101 : 100;
    output.SetLevel(code);

    if (!otherUnit) {
        const size_t at = OutputBlockOffset(2) + kRecordSize * CKTV_OutData::kBasicRecord;
        ASSERT_TRUE(RunUntil([&] {
            const DeviceSimulator::Scene live = unit.GetScene(0);
            // The level itself is compared rather than the whole record: the waiting edit must
            // arrive with its own value, not merely change something.
            return GetU16(live.data() + at, 2) == code;
        }));
        // The edit's arrival alone would not show that the link survived. The count is taken after
        // it and more than three further polls are required, so a count of 40 has to reach 44.
        const int polls = unit.PollCount();
        ASSERT_TRUE(RunUntil([&] { return unit.PollCount() > polls + 3; }));
        // Without this check the test could pass over a connection that was never lost. A higher
        // client count proves that the program did connect a second time.
        EXPECT_GT(m_pServer->ClientsAccepted(), connections);
        EXPECT_TRUE(View().IsConnected());
        EXPECT_TRUE(m_Boxes.texts.empty());
        return;
    }
    // The box and the end of the link are waited for one after the other, so the test does not
    // depend on both being finished at the same moment.
    ASSERT_TRUE(RunUntil([&] { return !m_Boxes.texts.empty(); }));
    EXPECT_EQ(m_Boxes.texts, std::vector<QString>{QString("Connection failure!")});
    ASSERT_TRUE(Disconnected());
    // The write count catches even a write that repeats values the unit already has, which the
    // comparison of the scenes would miss.
    EXPECT_EQ(m_Second.WritesReceived(), 0);
    EXPECT_EQ(m_Second.GetScene(0), before);

    View().OnCommand(IDC_CONNECT);
    // The three flags together mean that the link is up, the device is online and the full read is
    // over. The polls are counted on the second unit, so a link to the first one could not end
    // this wait.
    ASSERT_TRUE(
        RunUntil([&] { return View().IsConnected() && g_bOnline && !g_bTransferActive && m_Second.PollCount() > 2; }));
    ExpectReadMatchesDevice(m_Second);
    EXPECT_EQ(m_Boxes.texts.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Units, LinkControlReturns, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "AnotherUnit" : "TheSameUnit";
                         });

// A version the device reports and the box the program should show for it. The name becomes the
// ending of the test's name.
struct VersionCase {
    const char* name;
    const char* version;
    const char* text;  // shown; empty: nothing
};
// The range in each text takes its major number from the newer side. A device at 2.00 asks for
// software 2.01 to 2.99, while a device at 0.50 is told that devices 1.01 to 1.99 fit. Another
// product is turned away without a box. The texts are compared exactly, including the leading
// space.
const VersionCase kVersionCases[] = {
    {"NewerMajor", "KRQV-TB2.00",
     " If software version is lower than the device version, only the software at version, JXQV-GD2.01 to JXQV-GD2.99, "
     "can be connected with this device."},
    {"OlderMajor", "KRQV-TB0.50",
     " If device version is lower than the software version, only the device at version, KXQV-GD1.01 to KXQV-GD1.99, "
     "can be connected with this software."},
    {"OtherProduct", "ABCD-TB1.00", ""},
};
class LinkControlVersions : public LinkControlTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(LinkControlVersions, AWrongVersionDisconnects)
{
    m_Device.SetVersionText(GetParam().version);
    m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start());
    // Two frames have to reach the device first. Otherwise the wait for the disconnect could be
    // met by a program that had not yet begun to connect.
    ASSERT_TRUE(RunUntil([&] { return m_Device.FramesReceived() >= 2; }));
    ASSERT_TRUE(Disconnected());
    if (*GetParam().text)
        EXPECT_EQ(m_Boxes.texts, std::vector<QString>{QString(GetParam().text)});
    else
        EXPECT_TRUE(NoBoxShown(m_Boxes.texts));
    // After the disconnect the version field holds twelve spaces and no terminator, so the string
    // is built with an explicit length.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_DeviceVersion), kDeviceVersionSize), std::string(12, ' '));
    EXPECT_EQ(g_bOnline, 0);
    EXPECT_TRUE(View().LinkStateText()->IsBlinking());
}

INSTANTIATE_TEST_SUITE_P(Versions, LinkControlVersions, testing::ValuesIn(kVersionCases),
                         [](const testing::TestParamInfo<VersionCase>& info) { return info.param.name; });

TEST_F(LinkControlTest, TheStartPageButtonsRebuildTheViewInTheirModeAndTheLinkComesBack)
{
    m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Online());
    struct Case {
        int button;
        int mode;
    };
    for (const Case c : {Case{CCaptionView::IDC_MODE_1, 1}, Case{CCaptionView::IDC_MODE_2, 2}}) {
        // The language and the mode are set to values the click has to change. In the second round
        // g_UiMode would otherwise still hold 1 from the first.
        g_bChinese = 1;
        g_UiMode = 0;
        // The command replaces the view before it returns: the checks that follow run without any
        // message being processed in between.
        m_pApp->MainFrame()->OnCommand(ID_SHOW_CAPTION_VIEW);
        ASSERT_EQ(m_pApp->View(), nullptr);
        CCaptionView* page = m_pApp->CaptionView();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(page->parentWidget(), m_pApp->MainFrame());

        // The first pause lets a poll that was already under way finish. Only then is the count
        // taken, and it must stand still through the second pause.
        RunFor(50ms);
        const int polls = m_Device.PollCount();
        RunFor(50ms);
        EXPECT_EQ(m_Device.PollCount(), polls);  // the view took the link down as it went
        CxSkinButton* button = c.button == CCaptionView::IDC_MODE_1 ? page->Mode1Button() : page->Mode2Button();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(g_UiMode, c.mode);
        EXPECT_EQ(g_bChinese, 0);
        EXPECT_EQ(m_pApp->CaptionView(), nullptr);
        ASSERT_NE(m_pApp->View(), nullptr);
        EXPECT_EQ(g_pMainView, m_pApp->View());
        EXPECT_TRUE(m_pApp->View()->isVisible());
        EXPECT_EQ(m_pApp->MainFrame()->windowTitle(), "Sorv");
        ASSERT_TRUE(Online()) << c.mode;
        EXPECT_TRUE(RunUntil([&] { return m_Device.PollCount() > polls + 2; }));  // the new view's link
        EXPECT_EQ(g_LinkType, LINK_USB);
    }
    EXPECT_TRUE(NoBoxShown(m_Boxes.texts));
}

// A window --open shows with the device's data waits for the full read: the about box then
// names the device's version instead of an empty one.
TEST_F(LinkControlTest, OpenAboutWaitsForTheFullReadAndNamesTheDeviceVersion)
{
    m_Device.SetVersionText("KRQV-TB1.07");
    m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start(false, {"--open", "about"}));
    QString device;
    bool readDone = false;
    // The timer has to be running before the wait begins, because the about box is modal and the
    // test can reach it only from a callback while it is open.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = dynamic_cast<CVersionDlg*>(QApplication::activeModalWidget());
        // Ticks before the box opens or after it has closed find no such modal widget and change
        // nothing.
        if (!box) return;
        device = box->DeviceLine()->WindowText();
        // The flags are taken while the box is still up, so they tell whether the read was over
        // when the version was shown, not at some later time.
        readDone = View().IsConnected() && g_bOnline && !g_bTransferActive;
        box->accept();
    });
    watch.start(5);
    ASSERT_TRUE(RunUntil([&] { return !device.isEmpty(); }));
    EXPECT_TRUE(readDone);
    EXPECT_EQ(device, QString("Device version KRQV-TB1.07"));
}

// The counterpart of the rejected versions: 1.07 has the software's major number 1, and a
// different minor number does not matter.
TEST_F(LinkControlTest, AMinorVersionDifferenceIsAccepted)
{
    m_Device.SetVersionText("KRQV-TB1.07");
    m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Online());
    EXPECT_TRUE(NoBoxShown(m_Boxes.texts));
}

TEST_F(LinkControlTest, ALoaderModeDeviceEndsInTheTimeOutNotALoop)
{
    m_Timings = ScaledLinkTimings(25);  // the time-out under test
    m_Device.SetModeByte(1);
    m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunUntil([&] { return !m_Boxes.texts.empty(); }));
    ASSERT_TRUE(Disconnected());
    EXPECT_EQ(m_Boxes.texts, std::vector<QString>{QString("Connection failure!")});
    // After the failure the device must be left alone. An unchanged frame count over 300 ms and a
    // single box rule out a program that keeps trying again.
    const int frames = m_Device.FramesReceived();
    RunFor(300ms);
    EXPECT_EQ(m_Device.FramesReceived(), frames);
    EXPECT_EQ(m_Boxes.texts.size(), 1u);
}

TEST_F(LinkControlTest, EmptyDataAsksForTheFirmware)
{
    m_Device.SetEmptyDataReplies(true);
    m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunUntil([&] { return !m_Boxes.texts.empty(); }));
    ASSERT_TRUE(Disconnected());
    // Only the first box is compared, so the test makes no claim about boxes that might follow it.
    EXPECT_EQ(m_Boxes.texts.front(), QString("Please Update the Firmware!"));
}

TEST_F(LinkControlTest, ARemovalMidReadClosesAndTheDeviceConnectsAgainWhenItComesBack)
{
    const std::string path = m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunUntil([&] { return g_bTransferActive != 0; }));
    // The run number has to be fetched while the first worker exists. It is used at the end to
    // imitate a loss which that worker reported late.
    const unsigned firstRun = m_pControl->Worker()->CurrentRun();
    // Slow replies keep the full read unfinished, so the removal falls into the middle of it.
    m_Device.SetReplyDelayMs(20);
    m_Bus.Unplug(path);
    // The test calls the watcher itself, so it does not depend on when a notice of the change
    // would come.
    m_pControl->Watcher()->CheckNow();
    ASSERT_TRUE(Disconnected());
    EXPECT_EQ(g_bOnline, 0);
    EXPECT_EQ(g_bTransferActive, 0);
    EXPECT_FALSE(m_pControl->Worker()->HasWorker());
    ASSERT_FALSE(m_Boxes.texts.empty());
    EXPECT_EQ(m_Boxes.texts.front(), QString("Connection failure!"));

    m_Device.SetReplyDelayMs(0);
    m_Bus.Plug(&m_Device);
    m_pControl->Watcher()->CheckNow();
    ASSERT_TRUE(Online());
    EXPECT_EQ(g_LinkType, LINK_USB);
    ExpectReadMatchesDevice();

    // The worker may have seen the removal too; its loss, taken only now, ends nothing.
    View().OnMessage(WM_LINK_FAILED, firstRun, LINK_FAILED);
    // The message names the first run while the link belongs to the new connection. A handler that
    // ignored the run number would close a healthy link here and show a second box.
    EXPECT_TRUE(View().IsConnected());
    EXPECT_EQ(m_Boxes.texts.size(), 1u);
}

TEST_F(LinkControlTest, AUsbReopenOpensTheRestartedDeviceAndStartsTheTransfers)
{
    const std::string path = m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Online());
    // The device restarts while the transfers stand still.
    m_pControl->StopTransfers(1);
    m_Bus.Unplug(path);
    // The reopen must end on the path that this second Plug returns, so the path is kept for the
    // comparison below.
    const std::string again = m_Bus.Plug(&m_Device);
    // The transfers are stopped at this point, so any growth of the count comes from those that
    // the reopen starts.
    const int polls = m_Device.PollCount();
    View().OnMessage(WM_USB_REOPEN, 0, 0);
    // The path and the worker are checked directly after the message, without a wait: the handler
    // opens the device and starts the worker before it returns.
    EXPECT_EQ(m_pControl->HidLink().GetHidPath(), again);
    EXPECT_TRUE(m_pControl->Worker()->HasWorker());
    EXPECT_TRUE(RunUntil([&] { return m_Device.PollCount() > polls + 2; }));
    EXPECT_TRUE(NoBoxShown(m_Boxes.texts));

    // With no device to reopen the transfers stay stopped.
    m_pControl->StopTransfers(1);
    m_Bus.Unplug(again);
    View().OnMessage(WM_USB_REOPEN, 0, 0);
    EXPECT_EQ(m_pControl->HidLink().GetHidPath(), "");
    EXPECT_FALSE(m_pControl->Worker()->HasWorker());
}

TEST_F(LinkControlTest, TheConnectButtonDisconnectsAndThenOffersNothingWithoutADevice)
{
    const std::string path = m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Online());
    // The same command connects and disconnects, depending on the state. Here the link is up, so
    // it takes it down.
    View().OnCommand(IDC_CONNECT);
    EXPECT_FALSE(View().IsConnected());
    EXPECT_EQ(g_LinkType, LINK_NONE);
    EXPECT_TRUE(View().LinkStateText()->IsBlinking());
    // A loss reported after the disconnect changes nothing.
    View().OnMessage(WM_LINK_FAILED, 0, 0);
    EXPECT_TRUE(NoBoxShown(m_Boxes.texts));

    m_Bus.Unplug(path);
    // The device is gone and the program was started without the network, so the command finds
    // nothing to open and says so in a box.
    View().OnCommand(IDC_CONNECT);
    EXPECT_EQ(m_Boxes.texts, std::vector<QString>{QString("No connection can be opened")});
}

TEST_F(LinkControlTest, AStopDoesNotWaitForTheTablesMessageTheViewHasNotTaken)
{
    m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunUntil([&] { return g_bOnline != 0; }));  // the full read is queued
    // The channel types' reply makes the worker send the tables message and wait; the
    // user-interface thread takes no message from here on.
    auto typesRead = [&] {
        // The lock is taken anew for each look and released between them, so that the worker can
        // store the channel types in the meantime.
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        return std::equal(g_DeviceChannelTypes.begin(), g_DeviceChannelTypes.end(), m_Device.GetChannelTypes().begin());
    };
    // This wait needs a time limit of its own and sleeps between looks, because RunUntil would let
    // this thread take the message that has to stay untaken.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!typesRead() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(typesRead());
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        // Commands still in the queue show that the read is unfinished, so the stop meets a busy
        // worker. The lock's scope ends before the stop, since a worker that needs the lock could
        // not finish while this thread held it.
        EXPECT_GT(View().Command().GetCommandCount(), 0);
    }
    // This thread is the one that would answer the worker's message. A stop that waited for that
    // answer would hang here.
    m_pControl->StopTransfers(1);
    EXPECT_FALSE(m_pControl->Worker()->HasWorker());
}

TEST_F(LinkControlTest, StartUpOpensTheFirstOfTwoFreeDevices)
{
    const std::string first = m_Bus.Plug(&m_Device);
    m_Bus.Plug(&m_Second);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Online());
    EXPECT_EQ(m_pControl->HidLink().GetHidPath(), first);
    // Not a single frame may reach the second device, so it is not even asked for its version.
    EXPECT_EQ(m_Second.FramesReceived(), 0);
}

TEST_F(LinkControlTest, AFailedUsbChoiceLeavesNoLinkTypeAndAVersionAfterTheDisconnectReadsNothing)
{
    ASSERT_TRUE(Start());
    View().OnCommand(ID_LINK_USB);
    EXPECT_EQ(m_Boxes.texts, std::vector<QString>{QString("Connection failure!")});
    EXPECT_EQ(g_LinkType, LINK_NONE);
    // A version message that was still on its way when the link closed must not queue the full
    // read. The command count below stays at 0.
    View().OnMessage(WM_VERSION_READ, 0, 0);
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    EXPECT_EQ(View().Command().GetCommandCount(), 0);
}

TEST_F(LinkControlTest, TheConnectMenusNameTheFreeDevicesAndTheModule)
{
    ASSERT_TRUE(Start(true));
    ASSERT_TRUE(Online());  // over the network
    View().OnCommand(IDC_CONNECT);
    ASSERT_TRUE(Disconnected());
    // The module has to be reachable again before the menu is opened, because the menus are
    // expected to offer it next to the USB devices.
    ASSERT_TRUE(RunUntil([&] { return m_pControl->NetSocket().IsReachable(); }));
    // The watch would connect again at once: hold it while the menus are looked at.
    m_pControl->NetSocket().StopPolling(true);
    m_Bus.Plug(&m_Device);
    // With one free USB device and the module, the choice is between kinds of link, so the short
    // menu appears.
    View().OnCommand(IDC_CONNECT);
    ASSERT_TRUE(m_pControl->LinkMenu()->isVisible());
    QStringList texts;
    for (QAction* action : m_pControl->LinkMenu()->actions()) texts << action->text();
    EXPECT_EQ(texts, QStringList({"USB", "WIFI"}));
    m_pControl->LinkMenu()->hide();

    m_Bus.Plug(&m_Second);
    // With a second USB device the kind of link no longer identifies a device, so the other menu
    // lists each one, and the module by its address.
    View().OnCommand(IDC_CONNECT);
    ASSERT_TRUE(m_pControl->DeviceMenu());
    texts.clear();
    for (QAction* action : m_pControl->DeviceMenu()->actions()) texts << action->text();
    EXPECT_EQ(texts, QStringList({"USB1", "USB2", "127.0.0.1"}));
    // The index counts from 0, so this picks USB2.
    m_pControl->DeviceMenu()->actions()[1]->trigger();
    ASSERT_TRUE(Online());
    EXPECT_EQ(g_LinkType, LINK_USB);
}

class NetworkSwitchTest : public ProgramFixture {};

TEST_F(NetworkSwitchTest, TheModuleAddressComesFromTheCommandLineAndABadOneEndsTheProgram)
{
    ASSERT_TRUE(Start({"--lang", "en", "--device-address", "127.0.0.9", "--device-port", "4321"}));
    EXPECT_EQ(GetDeviceIp(), "127.0.0.9");
    EXPECT_EQ(GetDevicePort(), 4321);
    // The first program has to be destroyed before the second is built. Assignment alone would
    // construct the new one while the old one still existed.
    m_pApp.reset();
    m_pApp = std::make_unique<CTavrinApp>(std::make_unique<LinkServicesRecorder>());
    // An address with three parts instead of four makes the start fail, and the program ends with
    // exit code 2.
    EXPECT_FALSE(Start({"--device-address", "127.0.0"}));
    EXPECT_EQ(m_pApp->ExitCode(), 2);
}

// Lets the test look at the program as each box comes up; the boxes are answered as before.
class BoxWatch : public IMessageBoxPresenter {
public:
    // The watch installs itself as the presenter, and its destructor puts the recorder back. It
    // keeps a reference to the recorder and must not outlive it, nor whatever the callback refers
    // to.
    BoxWatch(BoxRecorder& boxes, std::function<void(const QString&)> seen) : m_Boxes(boxes), m_Seen(std::move(seen))
    {
        SetMessageBoxPresenter(this);
    }
    ~BoxWatch() override { SetMessageBoxPresenter(&m_Boxes); }
    void Present(CMessageBox& box) override
    {
        // The callback runs before the recorder answers the box, so it sees the program as it is
        // when the box comes up.
        m_Seen(box.TextStatic()->text());
        m_Boxes.Present(box);
    }

private:
    BoxRecorder& m_Boxes;
    std::function<void(const QString&)> m_Seen;
};

TEST_F(LinkControlTest, TheUpgradeDialogFromTheMenuUpdatesTheDeviceAndClosesTheLink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("update.bin");
    const Bytes file = McuFile(kMcuHex);
    {
        // The inner scope closes the file, which writes out buffered data before the program reads
        // it.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(reinterpret_cast<const char*>(file.data()), file.size()), static_cast<qint64>(file.size()));
    }
    m_Bus.Plug(&m_Device);
    m_Bus.SetRestartDelayMs(20);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Online());
    // The file dialog is answered with this path when the browse button asks for a file.
    m_pDialogs->names = {path};

    // The starting values are the opposite of what is expected, or impossible, so a check cannot
    // pass if the state was never recorded.
    struct State {
        bool seen = false;
        int updating = -1;
        int linkType = -1;
        bool connected = true;
        bool worker = true;
        bool hidOpen = true;
        bool blinking = false;
    } atDone;
    // The watch is declared after atDone and is therefore destroyed before it, so its callback
    // cannot write to a dead object.
    BoxWatch watch(m_Boxes, [&](const QString& text) {
        if (text != QString("Update successfully")) return;
        // The values are matched to the members of State by position, so both orders have to be
        // changed together.
        atDone = {true,
                  g_bFirmwareUpdating.load(),
                  g_LinkType.load(),
                  View().IsConnected() != 0,
                  m_pControl->Worker()->HasWorker(),
                  m_pHid->IsOpen(),
                  View().LinkStateText()->IsBlinking()};
    });

    // The user, inside the dialog's own loop: browse, update, and quit once the update has ended.
    const auto limit = std::chrono::steady_clock::now() + 20s;
    bool started = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<CUpgradeDlg*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (!started) {
            // The flag is set before the clicks, because a click may run a message loop of its own
            // in which this timer fires again. A later tick must not start a second update.
            started = true;
            dialog->BrowseButton()->click();
            dialog->UpdateButton()->click();
        } else if (atDone.seen) {
            dialog->QuitButton()->click();
        } else if (std::chrono::steady_clock::now() > limit) {
            // If no success box has come after 20 seconds, the dialog is closed from here. The
            // command then returns and the check of atDone.seen fails, where the test would
            // otherwise hang.
            dialog->done(0);
        }
    });
    user.start(5);
    // The command returns when the dialog closes, so the timer that plays the user has to be
    // started before it.
    View().OnCommand(ID_FIRMWARE_UPDATE);
    user.stop();

    ASSERT_EQ(m_pDialogs->asked.size(), 1u);
    EXPECT_FALSE(m_pDialogs->asked[0].save);
    EXPECT_STREQ(m_pDialogs->asked[0].filter, ".bin|*.bin||");
    EXPECT_EQ(View().FileOps().m_szHexDir, dir.path());
    ASSERT_TRUE(atDone.seen);
    EXPECT_EQ(m_Device.GetMcuImage(), Text(kMcuHex));
    EXPECT_EQ(m_Device.HexEndCount(), 1);
    EXPECT_EQ(std::count(m_Boxes.texts.begin(), m_Boxes.texts.end(), QString("Update successfully")), 1);
    // The handler closed the update's link before it told the user.
    EXPECT_EQ(atDone.updating, 0);
    EXPECT_EQ(atDone.linkType, LINK_NONE);
    EXPECT_FALSE(atDone.connected);
    EXPECT_FALSE(atDone.worker);
    EXPECT_FALSE(atDone.hidOpen);
    EXPECT_TRUE(atDone.blinking);  // the ordinary link that the update replaced is shown down
    EXPECT_EQ(g_bFirmwareUpdating, 0);
    EXPECT_EQ(m_Boxes.shownUnderLock, 0);

    // The device restarts with its new program and is connected again as it comes back.
    ASSERT_TRUE(RunUntil([&] {
        // The device comes back at some point after its restart delay, so the watcher is asked
        // again on each turn of the wait.
        m_pControl->Watcher()->CheckNow();
        return View().IsConnected() && g_bOnline;
    }));
    EXPECT_EQ(g_LinkType, LINK_USB);
}

TEST(VersionMismatchText, ChineseTextsNameTheOtherSidesVersions)
{
    // With its terminator the literal fills the 12 bytes of a version field. Major number 3 is
    // above the software's 1, so the text names software 3.01 to 3.99.
    const uint8_t newer[] = "KRQV-TB3.00";
    EXPECT_EQ(
        VersionMismatchText(newer, true),
        QString::fromUtf8(
            "PC软件版本比设备版本号低，只有版本号为“JXQV-GD3.01到JXQV-GD3.99”之间的PC软件才能和该版本的设备连接。"));
    // The major number equals the software's, so even minor number 99 gives no text, which stands
    // for a version that fits.
    const uint8_t same[] = "KRQV-TB1.99";
    EXPECT_TRUE(VersionMismatchText(same, false).isEmpty());
}

}  // namespace
