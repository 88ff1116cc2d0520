#include "link/LinkWorker.h"

#include <mutex>
#include <vector>

#include "link/HidLink.h"
#include "link/KTVCommand.h"
#include "link/LinkNotify.h"
#include "link/LinkState.h"
#include "link/Net_Socket.h"
#include "link/PendingFrame.h"
#include "link/SerialPort.h"
#include "link/UpdateFile.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"

namespace {

using std::chrono::milliseconds;

constexpr uint32_t kWorkerEvents =
    EventSet::Bit(EVT_EXIT) | EventSet::Bit(EVT_SUSPEND) | EventSet::Bit(EVT_FIRMWARE) | EventSet::Bit(EVT_TRANSFER);
constexpr int kNetSendAttempts = 2;  // the third attempt reports the link lost

}  // namespace

CLinkWorker::CLinkWorker(CKTVCommand& command, CKTV_Data& model, CHidLink& hidLink, CNet_Socket& netSocket,
                         ILinkWorkerView& view, ILinkNotify& notify, const LinkTimings& timings)
    : m_Command(command),
      m_Model(model),
      m_HidLink(hidLink),
      m_NetSocket(netSocket),
      m_View(view),
      m_Notify(notify),
      m_Timings(timings)
{
}

CLinkWorker::~CLinkWorker()
{
    StopTransfers(0);
}

void CLinkWorker::StartLinkThread()
{
    m_LinkEvents.ResetAll();
    m_bWorkerAwake = 0;  // it waits for its first resume, as a thread created suspended
    m_pLinkThread = std::jthread([this] { LinkWorkerThread(); });
    m_bWorkerRunning = 1;
}

void CLinkWorker::ResumeLinkThread()
{
    if (!m_bWorkerAwake) m_LinkEvents.Set(EVT_RESUME);
}

void CLinkWorker::SuspendLinkThread()
{
    m_LinkEvents.Set(EVT_SUSPEND);
}

int CLinkWorker::StartTransfers(int /*flag*/)
{
    g_bDeviceNeedsFirmware = 0;
    if (!HasWorker()) {
        StartLinkThread();
        m_LinkEvents.Set(g_bFirmwareUpdating ? EVT_FIRMWARE : EVT_TRANSFER);
        ResumeLinkThread();
    }
    g_bUsbOpen = 1;
    m_View.SetConnected(true);
    m_View.EnableWifiDefaultsButton(true);
    return 1;
}

int CLinkWorker::StopTransfers(int bForget)
{
    if (HasWorker()) {
        ResumeLinkThread();
        m_pLinkThread.request_stop();
        m_LinkEvents.Set(EVT_EXIT);
        m_pLinkThread.join();
        m_pLinkThread = std::jthread();
    }
    if (!bForget) return 0;
    m_bWorkerRunning = 0;
    m_bWorkerAwake = 1;
    m_LinkEvents.ResetAll();
    g_bUsbOpen = 0;
    m_View.SetConnected(false);
    m_NetSocket.StartPolling();
    m_View.EnableWifiDefaultsButton(false);
    return 1;
}

void CLinkWorker::LinkWorkerThread()
{
    if (!WaitForResume()) return;
    for (;;) {
        m_bWorkerRunning = 1;
        m_bWorkerAwake = 1;
        switch (m_LinkEvents.Wait(milliseconds(m_Timings.workerWaitMs), kWorkerEvents)) {
        case EVT_EXIT:
            m_bWorkerRunning = 0;
            return;
        case EVT_SUSPEND:
            m_bWorkerAwake = 0;
            if (!WaitForResume()) return;
            break;
        case EVT_FIRMWARE:
            RunFirmwareTransfers();
            break;
        case EVT_TRANSFER:
            RunTransfers();
            break;
        default:  // timed out
            break;
        }
    }
}

bool CLinkWorker::WaitForResume()
{
    if (m_LinkEvents.Wait(EventSet::Bit(EVT_EXIT) | EventSet::Bit(EVT_RESUME)) == EVT_EXIT) {
        m_bWorkerRunning = 0;
        return false;
    }
    m_LinkEvents.Reset(EVT_RESUME);
    return true;
}

void CLinkWorker::RunTransfers()
{
    if (g_bUpdateAborting || g_bDeviceNeedsFirmware) {
        m_LinkEvents.Reset(EVT_TRANSFER);  // until the transfers are started anew
        return;
    }
    switch (g_LinkType) {
    case LINK_USB:
        UsbTransact();
        break;
    case LINK_NET:
        if (g_bNetLinkUp) {
            NetTransact();
        } else if (!Pause(m_Timings.linkDownPauseMs)) {
            return;
        }
        break;
    case LINK_SERIAL:
        // The comm worker writes and reads; a lost link has been reported by it already.
        if (m_pSerialPort && m_pSerialPort->SerialTransact(&m_Model, GetStopToken()) == SerialTransactResult::LinkLost) {
            m_LinkEvents.Set(EVT_SUSPEND);
        }
        break;
    default:
        break;
    }
    Pause(m_Timings.cycleGapMs);
}

void CLinkWorker::RunFirmwareTransfers()
{
    if (g_bFirmwareDone) {
        m_LinkEvents.Reset(EVT_FIRMWARE);
        return;
    }
    const bool linkUp = (g_LinkType == LINK_USB && g_bUsbOpen) || (g_LinkType == LINK_NET && g_bNetLinkUp);
    // Without a link to transfer on (any other link type too) the worker pauses instead of spinning.
    if (!linkUp) {
        Pause(m_Timings.linkDownPauseMs);
        return;
    }
    FirmwareTransactStandIn();
}

void CLinkWorker::FirmwareTransactStandIn()
{
    Pause(m_Timings.linkDownPauseMs);
}

bool CLinkWorker::Pause(int ms) const
{
    return m_LinkEvents.Wait(milliseconds(ms), EventSet::Bit(EVT_EXIT)) == EventSet::kTimedOut;
}

std::chrono::milliseconds CLinkWorker::SinceTransferStart() const
{
    return std::chrono::duration_cast<milliseconds>(Clock::now() - m_TransferStart);
}

void CLinkWorker::PostLinkFailed(intptr_t reason)
{
    m_Notify.PostLinkMessage(WM_LINK_FAILED, 0, reason);
    // Nothing more goes out on a lost link (no refused frame sent again) until the view stops us.
    m_LinkEvents.Set(EVT_SUSPEND);
}

CSendData* CLinkWorker::HeadOrNextPending()
{
    // The scan's packet goes out in this transaction: an edit waits for no extra cycle.
    if (m_Command.GetCommandCount() == 0) {
        if (auto packet = BuildPendingFrame(m_Model.SendNextPending())) m_Command.AddCommand(std::move(packet));
    }
    return m_Command.GetHeadCommand();
}

// ---- USB ----

bool CLinkWorker::UsbTransact()
{
    m_TransferStart = Clock::now();
    return UsbWriteReports() && UsbReadReply();
}

bool CLinkWorker::UsbWriteReports()
{
    if (!m_HidLink.IsOpen()) {
        if (!m_HidLink.OpenHidDevice()) {
            PostLinkFailed(LINK_FAILED);
        } else {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            m_Command.RewindHead();
        }
        return false;
    }
    if (!g_bUsbOpen) return false;
    for (;;) {
        {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            CSendData* head = HeadOrNextPending();
            if (!head) return false;
            if (!head->NextReportChunk()) return true;
        }
        // A report that cannot be written is not retried: the reply's time-out decides.
        m_HidLink.WriteReport();
        if (!g_bUsbOpen || ExitRequested()) return false;
    }
}

bool CLinkWorker::UsbReadReply()
{
    bool isLong = false;
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        const CSendData* head = m_Command.GetHeadCommand();
        isLong = head && head->GetLongOperation();
    }
    const milliseconds limit(isLong ? m_Timings.usbLongReplyMs : m_Timings.usbReplyMs);
    const int perReadMs = isLong ? m_Timings.usbLongReadMs : m_Timings.usbReadMs;
    for (;;) {
        if (!g_bUsbOpen) return false;
        switch (m_HidLink.ReadReport(perReadMs, [this] { return !ExitRequested(); })) {
        case HidReadStatus::Report:
            if (m_Command.ParseHidReport(kHidReportSize)) return true;
            // A refusal or a stray report: the head stays queued and the limit decides.
            if (SinceTransferStart() > limit) {
                if (!Pause(m_Timings.failPauseMs)) return false;
                if (g_bUsbOpen) PostLinkFailed(LINK_FAILED);
                return false;
            }
            break;
        case HidReadStatus::Timeout:
            if (g_bUsbOpen) PostLinkFailed(LINK_FAILED);
            return true;
        case HidReadStatus::Stopped:
            return false;
        case HidReadStatus::Failed:
            PostLinkFailed(LINK_FAILED);
            return false;
        }
    }
}

// ---- TCP ----

bool CLinkWorker::NetTransact()
{
    m_TransferStart = Clock::now();
    return NetSendPacket() && NetReceiveReply();
}

void CLinkWorker::CloseAndReconnect()
{
    m_NetSocket.Close();
    if (!Pause(m_Timings.netReconnectPauseMs)) return;
    m_NetSocket.Connect();
}

bool CLinkWorker::NetSendPacket()
{
    std::vector<uint8_t> frame;
    bool isLong = false;
    int attempts = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        CSendData* head = HeadOrNextPending();
        if (!head || head->GetCommandCode() != 0) return false;  // none, or a firmware packet
        attempts = head->GetAttempts() + 1;
        head->SetAttempts(attempts);
        if (attempts <= kNetSendAttempts) {
            head->Rewind();
            frame.assign(head->GetData(), head->GetData() + head->GetLength());
            isLong = head->GetLongOperation() != 0;
        }
    }
    if (attempts > kNetSendAttempts) {
        if (attempts == kNetSendAttempts + 1) {
            g_bNetLinkUp = 0;
            PostLinkFailed(LINK_FAILED);
        }
        return false;
    }
    if (!m_NetSocket.Send(frame.data(), static_cast<int>(frame.size()))) {
        // The packet stays queued; its next send counts as its next attempt.
        CloseAndReconnect();
        return false;
    }
    if (isLong) {
        // The module restores its factory settings and is not read.
        if (!Pause(m_Timings.netLongOperationMs)) return false;
        g_bTransferActive = 0;
        if (!Pause(m_Timings.netLongSettleMs)) return false;
        // Dropped, so the module is not reset a second time before the view disconnects.
        {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            m_Command.PopCommand();
        }
        m_Notify.PostLinkMessage(WM_WIFI_DEFAULTS_DONE, 0, 0);
        return false;
    }
    return true;
}

bool CLinkWorker::NetReceiveReply()
{
    // Receives wait in short slices, so a stop is prompt; netReceiveMs of them count as one receive.
    if (!m_NetSocket.SetReceiveTimeout(m_Timings.readSliceMs)) return false;
    for (;;) {
        const Clock::time_point receiveStart = Clock::now();
        NetStatus status = NetStatus::Timeout;
        int length = 0;
        while (!ExitRequested()) {
            status = m_NetSocket.Receive(length);
            if (status != NetStatus::Timeout || Clock::now() - receiveStart >= milliseconds(m_Timings.netReceiveMs)) break;
        }
        if (ExitRequested()) return false;
        m_nNetRxLength = length;
        if (status == NetStatus::Timeout) {
            if (m_NetSocket.IsDeviceSubnetPresent()) {
                CloseAndReconnect();  // the head is sent again as its next attempt
                return false;
            }
            g_bNetLinkUp = 0;
            PostLinkFailed(LINK_FAILED);
            return true;
        }
        if (status == NetStatus::Ok && m_nNetRxLength > 0) {
            if (m_Command.ParseNetBytes(m_nNetRxLength)) return true;
        } else if (!Pause(m_Timings.readSliceMs)) {
            return false;  // a failed receive returns at once: do not spin on it
        }
        if (SinceTransferStart() >= milliseconds(m_Timings.netReplyMs)) {
            if (!m_View.IsConnected()) return false;
            if (m_NetSocket.IsDeviceSubnetPresent()) {
                CloseAndReconnect();
                return false;
            }
            g_bNetLinkUp = 0;
            PostLinkFailed(LINK_FAILED_NO_SUBNET);
            return false;
        }
    }
}
