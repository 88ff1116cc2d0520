/*
 * Opens the device link in firmware mode, retries it while the device restarts, closes it and
 * reports how the update ended. The open and retry paths meet in StartFirmwareLink once the USB or
 * network link is open. The shared g_LinkType selects which link is retried or closed, and
 * g_bFirmwareUpdating stays set across failed retries until the update is done, aborted or given
 * up. Wherever a running link is closed here, its transfers are stopped first.
 */
#include "link/UpdateLink.h"

#include <mutex>

#include "link/HidLink.h"
#include "link/KTVCommand.h"
#include "link/LinkNotify.h"
#include "link/LinkState.h"
#include "link/LinkWorker.h"
#include "link/Net_Socket.h"
#include "model/DataDefine.h"
#include "model/FirmwareTexts.h"

CUpdateLink::CUpdateLink(CLinkWorker& worker, CKTVCommand& command, CHidLink& hidLink, CNet_Socket& netSocket,
                         ILinkWorkerView& linkView, IUpdateLinkView& view, ILinkNotify& notify)
    : m_Worker(worker),
      m_Command(command),
      m_HidLink(hidLink),
      m_NetSocket(netSocket),
      m_LinkView(linkView),
      m_View(view),
      m_Notify(notify)
{
}

// The network case also sets g_LinkType to LINK_NONE, so a second call then reaches the default
// case and does nothing. A serial link is not closed here.
void CUpdateLink::CloseByLinkType()
{
    switch (g_LinkType) {
    case LINK_USB: m_HidLink.CloseUsbLink(); break;
    case LINK_NET:
        m_NetSocket.Close();
        g_bNetLinkUp = 0;
        g_LinkType = LINK_NONE;
        break;
    default: break;
    }
}

// Returns 0 whether or not there was a link to close.
int CUpdateLink::CloseLink()
{
    if (m_LinkView.IsConnected()) {
        m_Worker.StopTransfers(1);
        CloseByLinkType();
    }
    return 0;
}

// The worker starts in firmware mode on a clean queue: no handshake goes first.
void CUpdateLink::StartFirmwareLink()
{
    {
        // The inner scope gives g_LinkLock back before StartTransfers, so this function does not
        // hold it while the worker starts.
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        m_Command.ClearCommands();
    }
    // Set before the transfers start, so the worker finds firmware mode on from its first pass.
    g_bFirmwareUpdating = 1;
    m_Worker.StartTransfers(1);
}

bool CUpdateLink::OpenUsbForUpdate(const std::string& path)
{
    // On failure nothing is changed here: g_LinkType and the update flag keep their values.
    if (!m_HidLink.OpenPathIfFree(path)) return false;
    g_LinkType = LINK_USB;
    StartFirmwareLink();
    return true;
}

bool CUpdateLink::OpenNetworkForUpdate()
{
    if (!m_NetSocket.IsReachable() || !m_NetSocket.Connect()) return false;
    g_bNetLinkUp = 1;
    StartFirmwareLink();
    return true;
}

// Returns true only when the link is open and the worker has been started. A failed try with
// retrying set keeps g_bFirmwareUpdating, so the caller can try again; the last failure clears the
// flag and the queue.
bool CUpdateLink::RetryUpdateLink(bool retrying)
{
    switch (g_LinkType) {
    case LINK_USB:
        if (m_HidLink.FindAndOpenHidDevice()) {
            StartFirmwareLink();
            return true;
        }
        if (retrying) {
            ShowUpdateStatus(kTextConnectedUsb);
            m_HidLink.UnmarkDeviceInUse();
            return false;
        }
        g_bFirmwareUpdating = 0;
        m_View.ShowConnectFailed();
        {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            m_Command.ClearCommands();
        }
        if (m_View.IsUpgradeDialogOpen()) m_View.ShowLinkMessage(g_MsgUpdateFailedNow, kMsgWarning);
        return false;
    case LINK_NET:
        if (m_NetSocket.IsReachable() && m_NetSocket.Connect()) {
            g_bNetLinkUp = 1;
            StartFirmwareLink();
            return true;
        }
        if (retrying) {
            ShowUpdateStatus(kTextConnectedNet);
            return false;
        }
        g_bFirmwareUpdating = 0;
        {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            m_Command.ClearCommands();
        }
        ShowUpdateStatus(g_MsgUpdateFailed);
        m_Notify.PostLinkMessage(WM_FIRMWARE_FAILED, 0, 0);
        return false;
    default: return false;  // the serial link is not offered for updates
    }
}

void CUpdateLink::AbortUpdate()
{
    CloseLink();
    g_bFirmwareUpdating = 0;
    m_View.ShowLinkMessage(g_MsgUpdateFailedNow, kMsgWarning);
}

void CUpdateLink::OnFirmwareDone(intptr_t lParam)
{
    // With any other value the transfers go on and g_bFirmwareUpdating stays set.
    if (lParam != kFirmwareDoneParam) return;
    m_Worker.StopTransfers(1);
    g_bFirmwareUpdating = 0;
    // Called directly rather than through CloseLink, so the link is closed whatever IsConnected
    // says by now.
    CloseByLinkType();
    // The device restarts with its new program and is connected again when it comes back.
    m_View.ShowLinkMessage(kTextUpdateDone, kMsgPrompt);
}

void CUpdateLink::OnFirmwareFailed()
{
    m_View.ShowConnectFailed();
    m_View.ShowLinkMessage(g_MsgUpdateFailed, kMsgWarning);
}

void CUpdateLink::ResetNetworkAddress()
{
    // The settings are reset first because ShowNetworkAddress fills the dialog's fields from them.
    ResetDeviceAddress();
    if (m_View.IsAdvancedSettingsOpen()) m_View.ShowNetworkAddress();
}

// The accepted flag counts only on USB. Over the network the same steps run for either value,
// because the connection is lost anyway.
void CUpdateLink::OnWifiDefaultsDone(bool accepted)
{
    switch (g_LinkType) {
    case LINK_USB:
        g_bTransferActive = 0;
        if (!accepted) {
            m_View.ShowLinkMessage(g_MsgWifiDefaultsFail, kMsgPrompt);
            return;
        }
        m_View.ShowLinkMessage(g_MsgWifiDefaultsOk, kMsgPrompt);
        if (m_View.IsAdvancedSettingsOpen()) ResetNetworkAddress();
        return;
    case LINK_NET:
        // The module has restarted with its factory settings: the connection is gone.
        ResetDeviceAddress();
        m_View.Disconnect();
        m_NetSocket.ClearReachable();
        ResetNetworkAddress();
        m_View.ShowLinkMessage(g_MsgWifiFail, kMsgPrompt);
        return;
    default: return;
    }
}
