/*
 * Runs the device link as the user sees it: finds and opens a USB or network link, starts the
 * worker that transfers over it, checks the device's version and takes the link down again.
 * AttachView must supply the view first, since the links, menus and worker are built on it. New
 * connections meet in LinkUp, while reopening a lost link goes round it; the closes meet in
 * ResetViewAfterClose. m_bConnected and g_LinkType carry the state between the handlers, and the
 * command queue is cleared under g_LinkLock.
 */
#include "app/LinkControl.h"

#include "dialogs/Adv_Seting.h"

#include <QMenu>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "app/PresetFileOps.h"
#include "app/PresetOps.h"
#include "app/ViewPages.h"
#include "controls/GradientProgressCtrl.h"
#include "link/KTVCommand.h"
#include "link/LinkNotify.h"
#include "link/LinkProgress.h"
#include "link/LinkState.h"
#include "link/ui/DisplayDlg.h"
#include "model/DataDefine.h"
#include "model/FirmwareTexts.h"
#include "model/KTV_Data.h"
#include "model/ProgramResources.h"
#include "model/TextPair.h"
#include "platform/DeviceWatcher.h"
#include "platform/HidApi.h"
#include "platform/Settings.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBox.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr int kLinkMenuId = 114;
constexpr int kProductChars = 6;  // another product differs here
constexpr int kMajorChars = 8;  // another major version differs here
// Index of the major version digit, the last of the kMajorChars compared.
constexpr int kMajorDigit = 7;

constexpr const char* kNothingToOpenEn = "No connection can be opened";
constexpr const char* kNothingToOpenCn = "没有连接可以打开";
constexpr const char* kNeedFirmwareEn = "Please Update the Firmware!";
constexpr const char* kNeedFirmwareCn = "设备异常 请更新固件!";

QAction* AddItem(QMenu& menu, const QString& text, int id)
{
    QAction* action = menu.addAction(text);
    // The id travels in the action's data; the menus' triggered handlers read it back to choose
    // the link.
    action->setData(id);
    return action;
}

}  // namespace

// Compares the single digit at kMajorDigit, so deviceVersion must hold at least 8 bytes. Equal
// digits give an empty string. With the program at 1 and the device at 2, the text names
// JXQV-GD2.01 to JXQV-GD2.99 as the software that fits.
QString VersionMismatchText(const uint8_t* deviceVersion, bool chinese)
{
    const int s = g_VersionTag[kMajorDigit] - '0';
    const int d = deviceVersion[kMajorDigit] - '0';
    const QString sn = QString::number(s), dn = QString::number(d);
    if (d < s)
        return chinese ? QString::fromUtf8("设备版本比PC软件版本号低，只有版本号为“KXQV-GD") + sn + ".01到KXQV-GD" +
                             sn + QString::fromUtf8(".99”之间的设备才能和该版本的PC软件连接。")
                       : " If device version is lower than the software version, only the device at version, KXQV-GD" +
                             sn + ".01 to KXQV-GD" + sn + ".99, can be connected with this software.";
    if (s < d)
        return chinese
                   ? QString::fromUtf8("PC软件版本比设备版本号低，只有版本号为“JXQV-GD") + dn + ".01到JXQV-GD" + dn +
                         QString::fromUtf8(".99”之间的PC软件才能和该版本的设备连接。")
                   : " If software version is lower than the device version, only the software at version, JXQV-GD" +
                         dn + ".01 to JXQV-GD" + dn + ".99, can be connected with this device.";
    return {};
}

CLinkControl::CLinkControl(LinkParts parts) : m_Parts(std::move(parts)) {}

CLinkControl::~CLinkControl()
{
    // The same teardown as a detach, so the parts go in the order given there and not in member
    // order.
    AttachView(nullptr);
}

// With a view, copies its parts and builds the links, the watcher and the link menu; with null,
// takes everything down. A second null call is harmless, because resetting an empty pointer does
// nothing.
void CLinkControl::AttachView(const LinkViewParts* view)
{
    if (!view) {
        // The worker first: it uses everything else.
        if (m_pWorker) m_pWorker->StopTransfers(0);
        // The update link was built on the worker, so it goes before it. The watcher and the HID
        // link were built on the Hid object, so m_pOwnHid goes after both.
        m_pUpdateLink.reset();
        m_pWorker.reset();
        m_pWatcher.reset();
        m_pDeviceMenu.reset();
        m_pLinkMenu.reset();
        m_pNetSocket.reset();
        m_pHidLink.reset();
        m_pOwnHid.reset();
        m_View.reset();
        return;
    }
    m_View.emplace(*view);
    // A Hid given in the parts is used and not owned; without one the control makes and owns a
    // HidApi.
    Hid* hid = m_Parts.hid;
    if (!hid) {
        m_pOwnHid = std::make_unique<HidApi>();
        hid = m_pOwnHid.get();
    }
    m_pHidLink = std::make_unique<CHidLink>(*hid, *this);
    m_pNetSocket = std::make_unique<CNet_Socket>(m_Parts.timings, m_Parts.adapters, m_Parts.ping);
    m_pWatcher = std::make_unique<DeviceWatcher>(*hid);
    BuildLinkMenu();
}

std::stop_token CLinkControl::LinkStopToken() const
{
    // Without a worker the token is a default one, on which a stop can never be requested.
    return m_pWorker ? m_pWorker->GetStopToken() : std::stop_token{};
}

void CLinkControl::RegisterHidNotification()
{
    // Connected before Start, so an early change is not missed. The watcher is also the context
    // object, so destroying it in AttachView ends the connection before m_pHidLink goes.
    QObject::connect(
        m_pWatcher.get(), &DeviceWatcher::DeviceChanged, m_pWatcher.get(),
        [this](DeviceChange change, const QString& path) { m_pHidLink->OnDeviceChange(change, path.toStdString()); });
    m_pWatcher->Start(m_Parts.allowUdev);
}

void CLinkControl::EnsureUsbInUseKey()
{
    m_pHidLink->EnsureUsbMarkerKey();
}

CLinkWorker& CLinkControl::EnsureWorker()
{
    // Built on first use and kept until the view is detached; m_View must be set. The update link
    // is made in the same step, so UpdateLink() needs no test of its own.
    if (!m_pWorker) {
        m_pWorker = std::make_unique<CLinkWorker>(m_View->command, m_View->model, *m_pHidLink, *m_pNetSocket,
                                                  m_UpdateFile, *this, m_View->notify, m_Parts.timings);
        m_pUpdateLink = std::make_unique<CUpdateLink>(*m_pWorker, m_View->command, *m_pHidLink, *m_pNetSocket, *this,
                                                      *this, m_View->notify);
    }
    return *m_pWorker;
}

CUpdateLink& CLinkControl::UpdateLink()
{
    EnsureWorker();
    return *m_pUpdateLink;
}

void CLinkControl::StartTransfers()
{
    EnsureWorker().StartTransfers();
}

void CLinkControl::StopTransfers(int bForget)
{
    // Does not create a worker: before the first start there is nothing to stop.
    if (m_pWorker) m_pWorker->StopTransfers(bForget);
}

void CLinkControl::UnmarkDeviceInUse()
{
    m_pHidLink->UnmarkDeviceInUse();
}

void CLinkControl::StopPolling(int keepThread)
{
    m_pNetSocket->StopPolling(keepThread != 0);
}

void CLinkControl::SetConnected(bool connected)
{
    m_bConnected = connected;
}

void CLinkControl::Pause(int ms) const
{
    // Blocks the calling thread, which handles no events meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void CLinkControl::ShowText(const char* en, const char* cn, int code)
{
    ShowMessageBox(m_View->pages.DialogParent(), QString::fromUtf8(g_bChinese ? cn : en), QString::fromUtf8(g_AppTitle),
                   MB_OK, g_bChinese, code);
}

// Link-up.

void CLinkControl::LinkUp(int linkType)
{
    {
        // Whatever an earlier link left in the queue, the change marks or the batch is cleared
        // before the first request of the new link is queued.
        Lock lock(g_LinkLock);
        m_View->command.ClearCommands();
    }
    m_View->model.ClearChangeMarks(0);
    m_View->presetOps.ResetBatch();
    SetConnected(true);
    g_LinkType = linkType;
    {
        // The mutex is recursive, so RequestDeviceState can take it again while it is held here.
        Lock lock(g_LinkLock);
        m_View->presetOps.RequestDeviceState(0);
        if (linkType == LINK_NET) g_bNetLinkUp = 1;
    }
    // Old report bytes must be gone before the worker starts.
    if (linkType == LINK_USB) std::memset(g_HidInReport, 0, sizeof g_HidInReport);
    m_View->pages.ShowLinkState(1);
    // Last, so the worker starts on a state that is already reset and with the device request
    // made.
    StartTransfers();
}

intptr_t CLinkControl::OnAutoConnect(uintptr_t, intptr_t)
{
    // USB is tried at once; the network polling starts whether or not a USB device was opened.
    if (m_pHidLink->FindAndOpenHidDevice()) LinkUp(LINK_USB);
    m_pNetSocket->StartPolling();
    return 0;
}

intptr_t CLinkControl::OnUsbReopen(uintptr_t, intptr_t)
{
    // Transfers without an open device would only report the link lost.
    if (m_pHidLink->ReopenUsbLink()) StartTransfers();
    return 0;
}

bool CLinkControl::ConnectUsbPath(const std::string& path)
{
    // Fails without a message; OnUsbChoice and OnConnectButton show the failure themselves.
    if (!m_pHidLink->OpenPathIfFree(path)) return false;
    LinkUp(LINK_USB);
    return true;
}

void CLinkControl::OnChooseUsb()
{
    g_LinkType = LINK_USB;
    if (m_pHidLink->FindAndOpenHidDevice()) {
        LinkUp(LINK_USB);
        return;
    }
    ShowConnectFailedFor(LINK_USB);
    g_LinkType = LINK_NONE;
}

void CLinkControl::OnUsbChoice(int id)
{
    // The offset from ID_LINK_DEVICE_FIRST is the index into the free paths, in the order
    // OpenDeviceMenu listed them: the item USB2 has offset 1 and opens paths[1]. The list is
    // fetched again here, so an index past its present end is ignored.
    const int i = id - ID_LINK_DEVICE_FIRST;
    const std::vector<std::string> paths = m_pHidLink->GetFreeHidPaths();
    if (i < 0 || i >= static_cast<int>(paths.size())) return;
    if (!ConnectUsbPath(paths[i])) ShowConnectFailedFor(LINK_USB);
}

bool CLinkControl::ConnectNetwork()
{
    // Refuses, with false and no message, while a link type is already set. Otherwise it claims
    // LINK_NET first and gives it back as LINK_NONE when the connection fails.
    if (g_LinkType != LINK_NONE) return false;
    g_LinkType = LINK_NET;
    // Connect() is not attempted when the subnet test fails; both failures end in the same
    // message.
    if (m_pNetSocket->IsDeviceSubnetPresent() && m_pNetSocket->Connect()) {
        g_NetRetryCount = 0;
        // Set before LinkUp starts the transfers, so notifications have a receiver from the first
        // reply on.
        m_View->command.SetNotifyWnd(&m_View->notify);
        LinkUp(LINK_NET);
        return true;
    }
    ShowConnectFailedFor(LINK_NET);
    g_LinkType = LINK_NONE;
    return false;
}

intptr_t CLinkControl::OnNetReachable(uintptr_t, intptr_t)
{
    if (ConnectNetwork()) m_View->notify.PostLinkMessage(WM_NET_CONNECTED, 0, 0);
    return 0;
}

intptr_t CLinkControl::OnNetConnected(uintptr_t, intptr_t)
{
    m_pNetSocket->StopPolling(true);
    return 0;
}

void CLinkControl::ReopenLink()
{
    if (g_LinkType == LINK_USB) {
        if (!m_pHidLink->FindAndOpenHidDevice()) {
            ShowConnectFailed();
            return;
        }
        m_View->presetOps.ResetBatch();
        SetConnected(true);
        m_View->command.SetNotifyWnd(&m_View->notify);
        m_View->presetOps.RequestDeviceState(0);  // takes g_LinkLock
        std::memset(g_HidInReport, 0, sizeof g_HidInReport);
        StartTransfers();
    } else if (g_LinkType == LINK_NET) {
        ConnectNetwork();
        StartTransfers();
    }
}

void CLinkControl::OnLinkCommand(int commandId)
{
    // ID_LINK_NET can come from either menu. An id that is neither of the two fixed ones is taken
    // as a device item, and OnUsbChoice checks its range.
    if (commandId == ID_LINK_USB)
        OnChooseUsb();
    else if (commandId == ID_LINK_NET)
        OnChooseNetwork();
    else
        OnUsbChoice(commandId);
}

// The connect button and its menus.

void CLinkControl::BuildLinkMenu()
{
    m_pLinkMenu = std::make_unique<QMenu>();
    m_pLinkMenu->setObjectName(QStringLiteral("menu%1").arg(kLinkMenuId));
    AddItem(*m_pLinkMenu, QStringLiteral("USB"), ID_LINK_USB);
    AddItem(*m_pLinkMenu, QStringLiteral("Network"), ID_LINK_NET);
    QObject::connect(m_pLinkMenu.get(), &QMenu::triggered, m_pLinkMenu.get(),
                     [this](QAction* action) { OnLinkCommand(action->data().toInt()); });
}

void CLinkControl::OpenDeviceMenu(bool withNetwork)
{
    // Built anew for each popup, since the free devices differ from one time to the next; the
    // assignment destroys the menu shown before.
    m_pDeviceMenu = std::make_unique<QMenu>();
    const size_t count = m_pHidLink->GetFreeHidPaths().size();
    // Stops at the last id reserved for devices, so devices beyond that range get no item. Labels
    // count from 1 while the ids start at ID_LINK_DEVICE_FIRST.
    for (size_t i = 0; i < count && i <= ID_LINK_DEVICE_LAST - ID_LINK_DEVICE_FIRST; ++i)
        AddItem(*m_pDeviceMenu, QStringLiteral("USB%1").arg(i + 1), ID_LINK_DEVICE_FIRST + static_cast<int>(i));
    if (withNetwork) AddItem(*m_pDeviceMenu, QString::fromStdString(GetDeviceIp()), ID_LINK_NET);
    QObject::connect(m_pDeviceMenu.get(), &QMenu::triggered, m_pDeviceMenu.get(),
                     [this](QAction* action) { OnLinkCommand(action->data().toInt()); });
    m_View->pages.PopupAtConnectButton(*m_pDeviceMenu);
}

// One button for both directions: with a link it disconnects, without one the free HID paths and
// the network decide. One device and a reachable network open the fixed link menu; several devices
// open the device menu, with a network item if reachable; a single possibility connects at once;
// none shows a message. Two devices and no network, for example, give a menu of USB1 and USB2.
void CLinkControl::OnConnectButton()
{
    g_bAwaitModeReply = 0;
    if (m_bConnected) {
        // The transfers end before the link they use is closed, with the pause in between.
        StopTransfers(1);
        Pause(m_Parts.disconnectPauseMs);
        CloseByLinkType();
        return;
    }
    const size_t free = m_pHidLink->RebuildFreeHidPaths();
    const bool reachable = m_pNetSocket->IsReachable();
    if (free == 1 && reachable) {
        // The link menu is kept between popups, so its network item is looked up by id and
        // relabelled in place.
        for (QAction* action : m_pLinkMenu->actions())
            if (action->data().toInt() == ID_LINK_NET) action->setText(QString::fromUtf8(g_WifiMenuText));
        m_View->pages.PopupAtConnectButton(*m_pLinkMenu);
    } else if (free > 1) {
        OpenDeviceMenu(reachable);
    } else if (free == 1) {
        if (!ConnectUsbPath(m_pHidLink->GetFreeHidPaths().front())) ShowConnectFailedFor(LINK_USB);
    } else if (reachable) {
        ConnectNetwork();
    } else {
        ShowText(kNothingToOpenEn, kNothingToOpenCn, kCodePromptTimed);
    }
}

// The handshake.

intptr_t CLinkControl::CheckDeviceVersion(uintptr_t, intptr_t)
{
    // A version posted just before a disconnect has no link left to read over.
    if (!m_bConnected) return 0;
    // The shared version is copied under the lock, so the comparison and the disconnect below run
    // without holding it.
    uint8_t version[kDeviceVersionSize];
    {
        Lock lock(g_LinkLock);
        std::memcpy(version, g_DeviceVersion, sizeof version);
    }
    const bool otherProduct = std::memcmp(version, g_VersionTag, kProductChars) != 0;
    // Both comparisons start at the first character. A difference at index 0 to 5 means another
    // product, one at index 6 or 7 another major version; from index 8 on the texts may differ, so
    // minor versions are accepted.
    if (otherProduct || std::memcmp(version, g_VersionTag, kMajorChars) != 0) {
        // m_bConnected is true at this point, so the button handler takes its disconnect branch.
        OnConnectButton();
        {
            Lock lock(g_LinkLock);
            m_View->command.ClearCommands();
        }
        // Another product is disconnected without this text. ShowVersionMismatch reads
        // g_DeviceVersion again, so it has to run before the version is blanked below.
        if (!otherProduct) ShowVersionMismatch();
        Lock lock(g_LinkLock);
        std::memset(g_DeviceVersion, ' ', kDeviceVersionSize);
        return 0;
    }
    {
        // Both requests are made under one hold of the lock, so another thread that takes it
        // cannot queue a command between them.
        Lock lock(g_LinkLock);
        m_View->presetOps.RequestDeviceState(1);
        m_View->presetOps.ReadPreset(0, 1);
    }
    g_bOnline = 1;
    return 0;
}

void CLinkControl::ShowVersionMismatch()
{
    uint8_t version[kDeviceVersionSize];
    {
        Lock lock(g_LinkLock);
        std::memcpy(version, g_DeviceVersion, sizeof version);
    }
    AfxMessageBox(VersionMismatchText(version, g_bChinese != 0));
}

// Link-down and loss.

void CLinkControl::CloseByLinkType()
{
    // Relies on g_LinkType still naming the open link; with LINK_NONE nothing is closed and the
    // view is not reset.
    if (g_LinkType == LINK_USB)
        CloseUsbLink();
    else if (g_LinkType == LINK_NET)
        CloseNetworkLink();
    // The serial link is not offered.
}

// Brings flags and display to the unconnected state for both kinds of link. It does not clear the
// queue itself: OnLinkFailed and CheckDeviceVersion do so afterwards, and LinkUp does before the
// next link.
void CLinkControl::ResetViewAfterClose()
{
    IViewPages& pages = m_View->pages;
    // Before the queue is cleared: what of a recall or a file load did not go out.
    m_View->presetOps.NoteLinkDown();
    SetConnected(false);
    g_bTransferActive = 0;
    g_bOnline = 0;
    pages.Progress()->SetPos(0);
    pages.ShowNameBox(QString(), true);
    m_View->model.ClearChangeMarks(0);
    if (pages.ProgressDlg()) pages.ProgressDlg()->HideProgress();
    pages.ShowLinkState(0);
    pages.ClearLevelLamps();
}

void CLinkControl::CloseUsbLink()
{
    m_pHidLink->CloseHidHandle();
    ResetViewAfterClose();
    g_bDeviceSettingsPending = 0;
    g_bInputSettingsPending = 0;
    m_pHidLink->CloseUsbLink();
}

void CLinkControl::CloseNetworkLink()
{
    // The serial client socket is not offered, so only the module's connection closes.
    m_pNetSocket->Close();
    ResetViewAfterClose();
    g_LinkType = LINK_NONE;
    g_bNetLinkUp = 0;
}

bool CLinkControl::ReconnectNetwork()
{
    // Closes, waits and connects again without touching g_LinkType, the connected flag or the
    // queue, so a short loss is not handled as a link-down.
    m_pNetSocket->Close();
    Pause(m_Parts.disconnectPauseMs);
    if (!m_pNetSocket->Connect()) return false;
    if (m_View->pages.ProgressDlg()) m_View->pages.ProgressDlg()->HideProgress();
    return true;
}

intptr_t CLinkControl::OnLinkRetry(uintptr_t, intptr_t)
{
    // Counts the retries of the link: the first two messages, at 1 and 2, try to reconnect, and
    // the third gives up. A reconnect that fails gives up at once. ConnectNetwork and giving up
    // set the count back to 0.
    g_NetRetryCount = g_NetRetryCount + 1;
    if (g_NetRetryCount <= 2 && ReconnectNetwork()) {
        // A frame cut off by the loss must not be continued with the first bytes of the new
        // connection.
        m_View->command.ResetParser();
        StartTransfers();
        return 0;
    }
    StopTransfers(1);
    CloseNetworkLink();
    g_NetRetryCount = 0;
    ShowConnectFailed();
    return 0;
}

void CLinkControl::ShowFirmwareFailed()
{
    // Told in a box and, while a progress display is set, in its status text too.
    ShowText(g_MsgUpdateFailed.en, g_MsgUpdateFailed.cn, kCodeWarningTimed);
    if (g_pLinkProgress) g_pLinkProgress->SetUpdateStatusText(g_MsgUpdateFailed.Text());
}

intptr_t CLinkControl::OnLinkFailed(uintptr_t run, intptr_t)
{
    // A further report of the same loss finds the link closed and ends here. A run of 0 names no
    // worker run, so it skips the next test.
    if (!m_bConnected) return 0;
    // Reported by a worker run that has been stopped since: its link has ended already.
    if (run != 0 && (!m_pWorker || run != m_pWorker->CurrentRun())) return 0;
    StopTransfers(1);
    if (g_bFirmwareUpdating) {
        g_bFirmwareUpdating = 0;
        ShowFirmwareFailed();
    }
    // Shown before the close, which sets the link type back.
    ShowConnectFailed();
    CloseByLinkType();
    // Taken only now, so the lock is not held while the messages above are shown.
    Lock lock(g_LinkLock);
    m_View->command.ClearCommands();
    return 0;
}

bool CLinkControl::CloseLinkAfterRemoval()
{
    // The answer is true with or without a link; only the closing is skipped.
    if (!m_bConnected) return true;
    StopTransfers(1);
    CloseByLinkType();
    if (g_bFirmwareUpdating) ShowFirmwareFailed();
    return true;
}

intptr_t CLinkControl::OnNeedFirmware(uintptr_t, intptr_t)
{
    // Without a link there is nothing to close, but the text is still shown.
    if (m_bConnected) {
        StopTransfers(1);
        CloseByLinkType();
    }
    ShowText(kNeedFirmwareEn, kNeedFirmwareCn, kCodeWarningTimed);
    return 0;
}

void CLinkControl::ShowConnectFailed()
{
    ShowConnectFailedFor(g_LinkType);
}

void CLinkControl::ShowConnectFailedFor(int linkType)
{
    if (linkType == LINK_USB)
        ShowText(g_MsgUsbFailEn, g_MsgUsbFailCn, kCodePromptTimed);
    else if (linkType == LINK_NET)
        ShowText(g_MsgWifiFailEn, g_MsgWifiFailCn, kCodePromptTimed);
}

intptr_t CLinkControl::OnTransferDone(uintptr_t, intptr_t)
{
    g_bTransferActive = 0;
    return 0;
}

intptr_t CLinkControl::OnNetData(uintptr_t, intptr_t lParam)
{
    // lParam is the number of bytes received; zero, a negative count or one larger than the
    // receive buffer is dropped before the parser sees it.
    if (lParam > 0 && lParam <= kNetRxBufferSize) m_View->command.ParseNetBytes(static_cast<int>(lParam));
    return 0;
}

// The firmware update.

void CLinkControl::ReadFirmwareFileSetting()
{
    Settings settings;
    ReadFirmwarePathSetting(settings, &m_View->fileOps.m_szHexDir);
}

void CLinkControl::OnFirmwareUpdate()
{
    Settings settings;
    // Stays set for as long as RunModal runs the dialog.
    m_bUpgradeDlgOpen = true;
    CUpgradeDlg::RunModal(*this, m_View->transferProgress, settings, &m_View->fileOps.m_szHexDir,
                          m_View->pages.DialogParent());
    m_bUpgradeDlgOpen = false;
}

intptr_t CLinkControl::OnFirmwareDone(uintptr_t, intptr_t lParam)
{
    // UpdateLink() makes the worker and the update link if they do not exist yet, so the handlers
    // from here on need no earlier StartTransfers.
    UpdateLink().OnFirmwareDone(lParam);
    return 0;
}

intptr_t CLinkControl::OnFirmwareFailed(uintptr_t, intptr_t)
{
    UpdateLink().OnFirmwareFailed();
    return 0;
}

intptr_t CLinkControl::OnWifiDefaultsDone(uintptr_t, intptr_t lParam)
{
    UpdateLink().OnWifiDefaultsDone(lParam != 0);
    return 0;
}

QString CLinkControl::AskFirmwareFile(const QString& folder)
{
    const FileDialogRequest request{false, g_UpdateFileExt, g_UpdateFileFilter, folder};
    // When the dialog gives no name the result is an empty string, so callers test for that.
    return m_View->fileOps.FileDialogs()->GetFileName(m_View->pages.DialogParent(), request).value_or(QString());
}

void CLinkControl::CloseLink()
{
    // An ordinary link that the update closes leaves the view as every link-down does.
    const bool wasConnected = m_bConnected;
    // wasConnected is read before this call, so the test after it does not depend on what the
    // close does to m_bConnected.
    UpdateLink().CloseLink();
    if (wasConnected) ResetViewAfterClose();
}

std::vector<std::string> CLinkControl::ScanUsbDevices()
{
    // A failed enumeration gives an empty list rather than the paths of an earlier scan.
    if (!m_pHidLink->EnumerateHidDevices()) return {};
    return m_pHidLink->GetHidPaths();
}

bool CLinkControl::LoadFirmwareFile()
{
    const FirmwareLoadResult result = m_UpdateFile.LoadFirmwareFile();
    // A failure that carries no message shows nothing; the caller learns of it from the result
    // alone.
    if (!result.loaded && result.message)
        AfxMessageBox(QString::fromUtf8(result.message->Text()), MB_OK, g_bChinese ? kCodePromptCn : kCodePromptEn);
    return result.loaded;
}

int CLinkControl::ShowMessage(const QString& text, int type, int code)
{
    return AfxMessageBox(text, type, code);
}

QAction* CLinkControl::PopupMenu(QMenu& menu, const QPoint& at)
{
    // exec() returns once the menu closes, with null if nothing was chosen.
    return menu.exec(at);
}

void CLinkControl::ShowLinkMessage(const TextPair& text, int code)
{
    ShowText(text.en, text.cn, code);
}

void CLinkControl::Disconnect()
{
    // The test matters: without a link the button handler would start connecting instead.
    if (m_bConnected) OnConnectButton();
}

bool CLinkControl::IsAdvancedSettingsOpen() const
{
    // The global pointer stands for the open dialog; the two calls below do nothing while it is
    // null.
    return g_pAdvSetingDlg != nullptr;
}

void CLinkControl::ShowNetworkAddress()
{
    if (g_pAdvSetingDlg) g_pAdvSetingDlg->ShowNetworkAddress();
}

void CLinkControl::EnableWifiDefaultsButton(bool enable)
{
    if (g_pAdvSetingDlg) g_pAdvSetingDlg->EnableWifiDefaultsButton(enable);
}
