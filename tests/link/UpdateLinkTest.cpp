/*
 * Drives CUpdateLink through firmware updates and factory resets over USB and TCP on the rig's
 * device, then checks globals, posted messages and window texts. Connect brings up the ordinary
 * link and builds the object under test on the rig's parts. A test then closes or cuts that link,
 * opens or retries the update link, and calls the handler for a posted result itself, in place of
 * a message loop. RecordingUpdateView turns window calls into strings, so their order and number
 * are compared as one list. Link type and update state are globals shared with the tested code, so
 * several tests set them by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FirmwareFiles.h"
#include "LinkWorkerRig.h"
#include "link/LinkProgress.h"
#include "link/LinkState.h"
#include "link/UpdateFile.h"
#include "link/UpdateLink.h"
#include "model/FirmwareTexts.h"

namespace {

using namespace std::chrono_literals;

// The view's windows as the update's link steps use them, recorded in order.
class RecordingUpdateView : public IUpdateLinkView, public ILinkProgress {
public:
    // Text and code are joined by a slash, so one string comparison covers both, as in "Update
    // successfully/2000".
    void ShowLinkMessage(const TextPair& text, int code) override
    {
        m_Events.push_back(std::string(text.en) + "/" + std::to_string(code));
    }
    void ShowConnectFailed() override { m_Events.push_back("connect failed"); }
    void Disconnect() override { m_Events.push_back("disconnect"); }
    bool IsAdvancedSettingsOpen() const override { return m_bAdvancedOpen; }
    void ShowNetworkAddress() override
    {
        m_Events.push_back("address " + GetDeviceIp() + ":" + std::to_string(GetDevicePort()));
    }
    bool IsUpgradeDialogOpen() const override { return true; }

    void SetTransferPosition(int) override {}
    int GetUpdatePosition() const override { return 0; }
    int GetUpdateUpperBound() const override { return 0; }
    void SetUpdatePosition(int) override {}
    // The status is kept apart from m_Events and under a lock, so it may be set on one thread
    // while a test reads Status() on another.
    void SetUpdateStatusText(const char* text) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Status = text;
    }
    std::string Status() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Status;
    }

    std::vector<std::string> m_Events;  // the user-interface thread's only
    bool m_bAdvancedOpen = false;

private:
    mutable std::mutex m_Mutex;
    std::string m_Status;
};

// The factory reset's unread wait over TCP is shortened further than the rest.
LinkTimings UpdateTimings()
{
    // The scaled set comes first, because the two values assigned after it replace what it holds.
    LinkTimings timings = ScaledLinkTimings(25);
    timings.netLongOperationMs = 60;
    timings.netLongSettleMs = 10;
    return timings;
}

// Members are destroyed in reverse order of declaration, so m_pLink, built on the rig's parts and
// the view, stays declared after both.
class UpdateLinkTest : public testing::Test {
protected:
    // The ordinary link is up; the update's steps are made on it.
    void Connect(LinkType link)
    {
        m_Rig.Connect(link);
        ASSERT_TRUE(m_Rig.IsReady());
        m_Rig.Bus().SetRestartDelayMs(20);
        g_pLinkProgress = &m_View;
        m_pLink = std::make_unique<CUpdateLink>(m_Rig.Worker(), m_Rig.Command(), m_Rig.HidLink(), m_Rig.NetSocket(),
                                                m_Rig.View(), m_View, m_Rig.Notify());
    }
    void Load(const Bytes& file) { ASSERT_TRUE(m_Rig.UpdateFile().LoadFirmwareImage(file.data(), file.size()).loaded); }
    void TearDown() override
    {
        // The link object goes before the rig it works on is stopped. The global pointer is
        // cleared as well, since m_View dies with the fixture while the global lives on into the
        // next test.
        m_pLink.reset();
        m_Rig.Stop();
        g_pLinkProgress = nullptr;
    }

    LinkWorkerRig m_Rig{UpdateTimings()};
    RecordingUpdateView m_View;
    std::unique_ptr<CUpdateLink> m_pLink;
};

TEST_F(UpdateLinkTest, AUsbUpdateOpensInFirmwareModeAndEndsWithTheDoneMessage)
{
    Connect(LINK_USB);
    m_Rig.Start();
    ASSERT_TRUE(m_Rig.WaitForPolls(2));
    Load(McuFile(kMcuHex));
    // The ordinary link must be gone first. After this no worker is left and the type is
    // LINK_NONE, so the state seen after the open below belongs to the update link.
    EXPECT_EQ(m_pLink->CloseLink(), 0);
    EXPECT_FALSE(m_Rig.Worker().HasWorker());
    EXPECT_EQ(g_LinkType, LINK_NONE);

    ASSERT_TRUE(m_Rig.HidLink().EnumerateHidDevices());
    ASSERT_TRUE(m_pLink->OpenUsbForUpdate(m_Rig.HidLink().GetHidPaths().front()));
    EXPECT_EQ(g_bFirmwareUpdating, 1);
    EXPECT_TRUE(m_Rig.Worker().IsEventSet(EVT_FIRMWARE));
    ASSERT_TRUE(m_Rig.Notify().WaitFor(WM_FIRMWARE_DONE));

    m_pLink->OnFirmwareDone(0);  // not the update's own code
    EXPECT_EQ(g_bFirmwareUpdating, 1);
    m_pLink->OnFirmwareDone(kFirmwareDoneParam);
    EXPECT_EQ(g_bFirmwareUpdating, 0);
    EXPECT_FALSE(m_Rig.Worker().HasWorker());
    EXPECT_EQ(g_LinkType, LINK_NONE);
    // A single entry proves that the handler call with 0 showed nothing and that the success text
    // came once.
    EXPECT_EQ(m_View.m_Events, std::vector<std::string>{"Update successfully/2000"});
    EXPECT_EQ(m_Rig.Device().GetMcuImage(), Text(kMcuHex));
}

TEST_F(UpdateLinkTest, ANetworkUpdateOpensWithoutAHandshake)
{
    Connect(LINK_NET);
    // A closed network link is built by hand: socket closed and flag down, with the type set back
    // to LINK_NET. The flag starts at 0 so that the 1 checked below must come from the open.
    m_Rig.NetSocket().Close();
    g_bNetLinkUp = 0;
    Load(McuFile(kMcuHex));
    g_LinkType = LINK_NET;
    ASSERT_TRUE(m_pLink->OpenNetworkForUpdate());
    EXPECT_EQ(g_bNetLinkUp, 1);
    ASSERT_TRUE(m_Rig.Notify().WaitFor(WM_FIRMWARE_DONE));
    m_pLink->OnFirmwareDone(kFirmwareDoneParam);
    EXPECT_EQ(g_bNetLinkUp, 0);
    EXPECT_EQ(m_Rig.Device().HexApplyCount(), 1);
    EXPECT_EQ(m_Rig.Notify().Count(WM_LINK_FAILED), 0);
}

TEST_F(UpdateLinkTest, UsbRetriesSayConnectingUntilTheDeviceIsBack)
{
    Connect(LINK_USB);
    m_Rig.Unplug();
    g_LinkType = LINK_USB;
    // With true, further attempts may follow, so a failure sets the status text and opens no
    // window. The same call succeeds once the device is plugged in again.
    EXPECT_FALSE(m_pLink->RetryUpdateLink(true));
    EXPECT_EQ(m_View.Status(), "Connected Usb");
    EXPECT_EQ(g_bFirmwareUpdating, 0);
    EXPECT_TRUE(m_View.m_Events.empty());

    m_Rig.Bus().Plug(&m_Rig.Device());
    EXPECT_TRUE(m_pLink->RetryUpdateLink(true));
    EXPECT_EQ(g_bFirmwareUpdating, 1);
    EXPECT_TRUE(m_Rig.Worker().IsEventSet(EVT_FIRMWARE));
}

TEST_F(UpdateLinkTest, TheLastUsbRetryEndsTheUpdate)
{
    Connect(LINK_USB);
    m_Rig.Unplug();
    g_LinkType = LINK_USB;
    g_bFirmwareUpdating = 1;
    EXPECT_FALSE(m_pLink->RetryUpdateLink(false));
    EXPECT_EQ(g_bFirmwareUpdating, 0);
    // With false the update ends here. Over USB the retry shows both windows itself, with no
    // handler called by the test, unlike the network case below.
    EXPECT_EQ(m_View.m_Events, (std::vector<std::string>{"connect failed", "The firmware update failed!/2001"}));
}

TEST_F(UpdateLinkTest, TheLastNetworkRetryPostsTheFailure)
{
    Connect(LINK_NET);
    m_Rig.NetSocket().Close();
    m_Rig.NetSocket().ClearReachable();
    g_LinkType = LINK_NET;
    EXPECT_FALSE(m_pLink->RetryUpdateLink(true));
    EXPECT_EQ(m_View.Status(), "Connected NetWork");
    // An attempt that is not the last posts nothing; the last one takes the count from 0 to 1. The
    // events are compared after OnFirmwareFailed, so the list covers both retries and the handler.
    EXPECT_EQ(m_Rig.Notify().Count(WM_FIRMWARE_FAILED), 0);
    EXPECT_FALSE(m_pLink->RetryUpdateLink(false));
    EXPECT_EQ(m_View.Status(), "The firmware update failed");
    EXPECT_EQ(m_Rig.Notify().Count(WM_FIRMWARE_FAILED), 1);
    m_pLink->OnFirmwareFailed();
    EXPECT_EQ(m_View.m_Events, (std::vector<std::string>{"connect failed", "The firmware update failed/2001"}));
}

TEST_F(UpdateLinkTest, AnAbortClosesTheLinkAndSaysTheUpdateFailed)
{
    Connect(LINK_USB);
    m_Rig.Start();
    Load(DspFile());
    m_pLink->CloseLink();
    ASSERT_TRUE(m_Rig.HidLink().EnumerateHidDevices());
    ASSERT_TRUE(m_pLink->OpenUsbForUpdate(m_Rig.HidLink().GetHidPaths().front()));
    // Waiting for the first erase puts the abort inside a running update, not before the device
    // has done any work.
    ASSERT_TRUE(m_Rig.WaitUntil([&] { return m_Rig.Device().EraseCount() == 1; }));
    // The test raises and lowers this flag around the abort, because a global left at 1 would
    // carry over into later tests.
    g_bUpdateAborting = 1;
    m_pLink->AbortUpdate();
    g_bUpdateAborting = 0;
    EXPECT_FALSE(m_Rig.Worker().HasWorker());
    EXPECT_EQ(g_LinkType, LINK_NONE);
    EXPECT_EQ(g_bFirmwareUpdating, 0);
    EXPECT_EQ(m_View.m_Events, std::vector<std::string>{"The firmware update failed!/2001"});
}

// The network module's factory reset, from the frame to what the user sees.
struct ResetCase {
    const char* name;
    LinkType link;
    bool refused;
    bool advancedOpen;
    // The expected parameter of WM_WIFI_DEFAULTS_DONE, 1 for success and 0 for failure.
    intptr_t reported;
    std::vector<std::string> events;
};

const std::string kFactoryAddress = std::string("address ") + kFactoryDeviceIp + ":8899";

// Over USB the result follows the device's answer, and the address appears after a success with
// the settings open. Over TCP the result is 0 although the device refuses nothing, and the
// disconnect and address come before the message.
const ResetCase kResets[] = {
    {"UsbAccepted", LINK_USB, false, false, 1, {"Load WIFI factory default success/2000"}},
    {"UsbAcceptedWithSettingsOpen",
     LINK_USB,
     false,
     true,
     1,
     {"Load WIFI factory default success/2000", kFactoryAddress}},
    {"UsbRefused", LINK_USB, true, true, 0, {"Load WIFI factory default failure/2000"}},
    {"TcpAlwaysTheConnectionFailure",
     LINK_NET,
     false,
     true,
     0,
     {"disconnect", kFactoryAddress, "Connection failure!/2000"}},
};

class FactoryResetTest : public UpdateLinkTest, public testing::WithParamInterface<ResetCase> {};

// The returned text ends the test's name, as in ReportsTheResultOnce/UsbRefused, so it must be
// unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Links, FactoryResetTest, testing::ValuesIn(kResets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(FactoryResetTest, ReportsTheResultOnce)
{
    const ResetCase& c = GetParam();
    Connect(c.link);
    m_View.m_bAdvancedOpen = c.advancedOpen;
    // Set before the worker starts and the reset is queued, so the refusal is in place when the
    // frame arrives.
    if (c.refused) m_Rig.Device().RefuseMatching({0xA1, -1, BLOCK_SYSTEM, SYS_WIFI_DEFAULTS});
    m_Rig.Start();
    // Raised by hand so that the 0 checked below proves the reset cleared it.
    g_bTransferActive = 1;
    m_Rig.QueueWifiDefaults();
    ASSERT_TRUE(m_Rig.Notify().WaitFor(WM_WIFI_DEFAULTS_DONE));
    EXPECT_EQ(m_Rig.Notify().ParamOf(WM_WIFI_DEFAULTS_DONE), c.reported);
    m_pLink->OnWifiDefaultsDone(m_Rig.Notify().ParamOf(WM_WIFI_DEFAULTS_DONE) != 0);
    EXPECT_EQ(m_View.m_Events, c.events);
    EXPECT_EQ(g_bTransferActive, 0);
    if (c.link == LINK_NET) {
        EXPECT_FALSE(m_Rig.NetSocket().IsReachable());
        EXPECT_EQ(GetDeviceIp(), kFactoryDeviceIp);
    }
    // Sent once: no second reset follows.
    EXPECT_EQ(m_Rig.Device().FramesReceived() - m_Rig.Device().PollCount(), 1);
    EXPECT_EQ(m_Rig.Notify().Count(WM_WIFI_DEFAULTS_DONE), 1);
}

}  // namespace
