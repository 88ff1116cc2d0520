#include "link/LinkWorker.h"

#include <pthread.h>

#include <mutex>
#include <utility>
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
#include "model/FirmwareTexts.h"
#include "model/KTV_Data.h"

namespace {

using std::chrono::milliseconds;

constexpr uint32_t kWorkerEvents =
    EventSet::Bit(EVT_EXIT) | EventSet::Bit(EVT_SUSPEND) | EventSet::Bit(EVT_FIRMWARE) | EventSet::Bit(EVT_TRANSFER);
constexpr int kNetSendAttempts = 2;  // the third attempt reports the link lost
constexpr uint8_t kBootEntryPair[2] = {0x43, 0x11};  // 'C', 0x11
constexpr int kReplyOpcodeByte = 1 + kFrameChannel;  // of an input report: the answered opcode

void FillBootEntryReport()
{
    g_HidOutReport[0] = 0;
    for (int i = 1; i + 1 < kHidReportSize; i += 2) {
        g_HidOutReport[i] = kBootEntryPair[0];
        g_HidOutReport[i + 1] = kBootEntryPair[1];
    }
}

}  // namespace

CLinkWorker::CLinkWorker(CKTVCommand& command, CKTV_Data& model, CHidLink& hidLink, CNet_Socket& netSocket,
                         CUpdateFile& updateFile, ILinkWorkerView& view, ILinkNotify& notify,
                         const LinkTimings& timings)
    : m_Command(command),
      m_Model(model),
      m_HidLink(hidLink),
      m_NetSocket(netSocket),
      m_UpdateFile(updateFile),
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
    m_bCheckDue = false;
    m_bWorkerAwake = 0;  // it waits for its first resume, as a thread created suspended
    ++m_nRun;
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
        {
            // A packet a stopped thread wrote without reading its reply goes out whole again.
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            m_Command.RewindHead();
            m_Command.ResetParser();
        }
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
    // Named, so that its share of the program's time can be told from outside.
    pthread_setname_np(pthread_self(), kThreadName);
    if (!WaitForResume()) return;
    for (;;) {
        m_bWorkerRunning = 1;
        m_bWorkerAwake = 1;
        switch (m_LinkEvents.Wait(milliseconds(m_Timings.workerWaitMs), kWorkerEvents)) {
        case EVT_EXIT: m_bWorkerRunning = 0; return;
        case EVT_SUSPEND:
            m_bWorkerAwake = 0;
            if (!WaitForResume()) return;
            break;
        case EVT_FIRMWARE: RunFirmwareTransfers(); break;
        case EVT_TRANSFER: RunTransfers(); break;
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
    case LINK_USB: UsbTransact(); break;
    case LINK_NET:
        if (g_bNetLinkUp) {
            NetTransact();
        } else if (!Pause(m_Timings.linkDownPauseMs)) {
            return;
        }
        break;
    case LINK_SERIAL:
        // The comm worker writes and reads; a lost link has been reported by it already.
        if (m_pSerialPort &&
            m_pSerialPort->SerialTransact(&m_Model, GetStopToken()) == SerialTransactResult::LinkLost) {
            m_LinkEvents.Set(EVT_SUSPEND);
        }
        break;
    default: break;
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
    // While the user aborts, the dialog's steps stop the worker; nothing more goes out.
    if (g_bUpdateAborting) {
        Pause(m_Timings.linkDownPauseMs);
        return;
    }
    if (g_LinkType == LINK_USB) {
        UsbTransactFirmware();
    } else {
        NetTransactFirmware();
    }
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
    m_Notify.PostLinkMessage(WM_LINK_FAILED, m_nRun, reason);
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

bool CLinkWorker::CheckDevice()
{
    CKTVCommand::DeviceCheck check;
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        if (std::exchange(m_bCheckDue, false)) m_Command.BeginDeviceCheck();
        check = m_Command.TakeDeviceCheck();
    }
    if (check != CKTVCommand::DeviceCheck::Other) return true;
    if (g_LinkType == LINK_NET) g_bNetLinkUp = 0;
    PostLinkFailed(LINK_FAILED);
    return false;
}

// ---- USB ----

bool CLinkWorker::UsbTransact()
{
    m_TransferStart = Clock::now();
    return CheckDevice() && UsbWriteReports() && UsbReadReply();
}

bool CLinkWorker::UsbWriteReports()
{
    if (!m_HidLink.IsOpen()) {
        if (!m_HidLink.OpenHidDevice()) {
            PostLinkFailed(LINK_FAILED);
        } else {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            m_Command.RewindHead();
            m_bCheckDue = true;  // the path may lead to another unit now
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
        case HidReadStatus::Stopped: return false;
        case HidReadStatus::Failed: PostLinkFailed(LINK_FAILED); return false;
        }
    }
}

// ---- TCP ----

bool CLinkWorker::NetTransact()
{
    m_TransferStart = Clock::now();
    return CheckDevice() && NetSendPacket() && NetReceiveReply();
}

void CLinkWorker::CloseAndReconnect()
{
    m_NetSocket.Close();
    if (!Pause(m_Timings.netReconnectPauseMs)) return;
    // Every module leaves the factory on the same address: another one may answer now.
    if (m_NetSocket.Connect()) m_bCheckDue = true;
}

bool CLinkWorker::ParseNetReply(int length)
{
    // A frame never spans two connections: bytes of a new one start the parser afresh.
    const unsigned connection = m_NetSocket.ConnectionCount();
    if (connection != m_nParsedConnection) {
        m_nParsedConnection = connection;
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        m_Command.ResetParser();
    }
    return m_Command.ParseNetBytes(length);
}

bool CLinkWorker::NetSendPacket()
{
    // A copy, sent without the lock; the buffer is kept, so a poll allocates nothing for it.
    std::vector<uint8_t>& frame = m_SendFrame;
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
            if (status != NetStatus::Timeout || Clock::now() - receiveStart >= milliseconds(m_Timings.netReceiveMs))
                break;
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
            if (ParseNetReply(m_nNetRxLength)) return true;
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

// ---- Firmware mode ----

CLinkWorker::FirmwareHead CLinkWorker::TakeFirmwareHead(bool overUsb, int* opcode)
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    if (m_Command.GetCommandCount() == 0) m_UpdateFile.QueueNextFirmwarePackets(m_Command);
    CSendData* head = m_Command.GetHeadCommand();
    if (!head) return FirmwareHead::None;
    *opcode = head->GetCommandCode();
    m_UpdateFile.SetCurrentOpcode(*opcode);
    g_LastFirmwareOpcode = *opcode;
    const int attempts = head->GetAttempts() + 1;
    head->SetAttempts(attempts);
    if (attempts > FirmwareSendsAllowed(*opcode, overUsb)) return FirmwareHead::Exhausted;
    head->Rewind();
    head->SetRejected(0);  // this send's answer decides
    return FirmwareHead::Ready;
}

void CLinkWorker::PopHeadIf(int opcode)
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    if (m_Command.GetHeadCommand() && m_Command.GetHeadCommandCode() == opcode) m_Command.PopCommand();
}

bool CLinkWorker::HeadRefused(int opcode)
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    const CSendData* head = m_Command.GetHeadCommand();
    return head && head->GetCommandCode() == opcode && head->GetRejected();
}

void CLinkWorker::UsbTransactFirmware()
{
    m_TransferStart = Clock::now();
    if (UsbWriteFirmware()) UsbReadFirmwareReply();
}

bool CLinkWorker::UsbWriteFirmware()
{
    if (!m_HidLink.IsOpen() || !g_bUsbOpen) return false;
    int opcode = 0;
    switch (TakeFirmwareHead(true, &opcode)) {
    case FirmwareHead::None: Pause(m_Timings.firmwareIdleMs); return false;
    case FirmwareHead::Exhausted: PostLinkFailed(LINK_FAILED); return false;
    case FirmwareHead::Ready: break;
    }
    if (opcode == FW_BOOT_ENTRY) {
        UsbSendBootEntry();
        return false;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        CSendData* head = m_Command.GetHeadCommand();
        if (!head || !head->NextReportChunk()) return true;
    }
    // Every update packet fits one report; a failed write is left to the reply's limit.
    m_HidLink.WriteReport();
    return g_bUsbOpen && !ExitRequested();
}

void CLinkWorker::UsbSendBootEntry()
{
    FillBootEntryReport();
    for (;;) {
        m_HidLink.WriteReport();
        if (!Pause(m_Timings.bootEntryGapMs)) return;
        ShowUpdateStatus(kTextConnectedUsb);
        if (SinceTransferStart() > milliseconds(m_Timings.usbBootEntryMs)) {
            PopHeadIf(FW_BOOT_ENTRY);  // the device answers none of them
            return;
        }
        if (!g_bUsbOpen) return;
    }
}

void CLinkWorker::UsbReadFirmwareReply()
{
    const int opcode = m_UpdateFile.GetCurrentOpcode();
    const milliseconds limit(m_Timings.UsbFirmwareReplyMs(opcode));
    if (opcode == FW_IAP_DSP_REQUEST_INFO) ShowUpdateStatus(kTextErasing);
    // The device may restart into its loader without answering HEXApply: waiting counts as its
    // answer, and only a stray report in its place counts against it.
    const bool isApply = opcode == FW_HEX_APPLY;
    bool applyCounted = isApply;
    for (;;) {
        if (!g_bUsbOpen) break;
        const milliseconds left = limit - SinceTransferStart();
        const int waitMs = static_cast<int>(std::max<milliseconds::rep>(left.count(), 1));
        const HidReadStatus status = m_HidLink.ReadReport(waitMs, [this] { return !ExitRequested(); });
        if (ExitRequested()) return;
        if (status == HidReadStatus::Report) {
            if (g_bUpdateAborting) return;
            const bool answered = g_HidInReport[kReplyOpcodeByte] == opcode && m_Command.ParseHidReport(kHidReportSize);
            if (answered) {
                if (isApply) break;
                return;
            }
            if (isApply) applyCounted = false;
            if (HeadRefused(opcode)) {
                // The erase request is sent again by the next transaction, within its attempts.
                if (opcode != FW_IAP_DSP_REQUEST_INFO) PostLinkFailed(LINK_FAILED);
                return;
            }
            if (SinceTransferStart() > limit) {
                if (!Pause(m_Timings.failPauseMs)) return;
                if (g_bUsbOpen) PostLinkFailed(LINK_FAILED);
                return;
            }
            if (isApply) applyCounted = true;  // the next wait counts again
            continue;
        }
        if (status == HidReadStatus::Stopped) break;  // g_bUsbOpen cleared: the device left
        // Timed out at the limit, or the device is gone.
        if (applyCounted) break;
        if (status == HidReadStatus::Timeout && !g_bUsbOpen) return;
        g_bUsbOpen = 0;
        PostLinkFailed(LINK_FAILED);
        return;
    }
    if (applyCounted) UsbReopenAfterApply();
}

void CLinkWorker::UsbReopenAfterApply()
{
    // Answered or not, HEXApply goes out once: a second one would restart the loader.
    PopHeadIf(FW_HEX_APPLY);
    const Clock::time_point answeredAt = Clock::now();
    if (!Pause(m_Timings.usbLoaderPauseMs)) return;
    m_HidLink.UnmarkDeviceInUse();
    // The loader comes back as a new device, possibly under a new path, within a few seconds.
    for (;;) {
        if (m_HidLink.ReopenUsbLink()) return;
        if (Clock::now() - answeredAt >= milliseconds(m_Timings.usbLoaderReturnMs)) break;
        if (!Pause(m_Timings.usbLoaderLookMs)) return;
    }
    g_bUsbOpen = 0;
    PostLinkFailed(LINK_FAILED);
}

void CLinkWorker::NetTransactFirmware()
{
    if (!m_NetSocket.IsReachable()) {
        Pause(m_Timings.netUnreachablePauseMs);
        return;
    }
    m_TransferStart = Clock::now();
    if (NetWriteFirmware()) NetReceiveFirmwareReply();
}

bool CLinkWorker::NetWriteFirmware()
{
    if (!m_NetSocket.IsReachable()) return false;
    int opcode = 0;
    switch (TakeFirmwareHead(false, &opcode)) {
    case FirmwareHead::None: Pause(m_Timings.firmwareIdleMs); return false;
    case FirmwareHead::Exhausted:
        g_bNetLinkUp = 0;
        PostLinkFailed(LINK_FAILED);
        return false;
    case FirmwareHead::Ready: break;
    }
    if (opcode == FW_BOOT_ENTRY) {
        NetSendBootEntry();
        return false;
    }
    // The module takes the same 65-byte reports as the USB device, report id included.
    for (;;) {
        {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            CSendData* head = m_Command.GetHeadCommand();
            if (!head || !head->NextReportChunk()) return true;
        }
        if (m_NetSocket.Send(g_HidOutReport, kHidReportSize)) continue;
        // Sent again whole by the next transaction, as its next attempt.
        m_NetSocket.Close();
        if (!Pause(m_Timings.netFirmwareResendPauseMs)) return false;
        if (!m_NetSocket.IsReachable() || !m_NetSocket.Connect()) {
            g_bNetLinkUp = 0;
            PostLinkFailed(LINK_FAILED);
        }
        return false;
    }
}

void CLinkWorker::NetSendBootEntry()
{
    FillBootEntryReport();
    for (;;) {
        if (!m_NetSocket.Send(g_HidOutReport, kHidReportSize)) {
            m_NetSocket.Close();
            if (!Pause(m_Timings.netReconnectPauseMs)) return;
            m_NetSocket.Connect();
        }
        if (ExitRequested()) return;
        ShowUpdateStatus(kTextConnectedNet);
        if (SinceTransferStart() > milliseconds(m_Timings.netBootEntryMs)) {
            PopHeadIf(FW_BOOT_ENTRY);
            return;
        }
        if (!m_NetSocket.IsReachable()) return;
    }
}

void CLinkWorker::NetReceiveFirmwareReply()
{
    const int opcode = m_UpdateFile.GetCurrentOpcode();
    if (opcode == FW_HEX_END) {
        // The module is not waited for: the update has ended once HEXEnd is out.
        m_Command.FinishUpdate();
        return;
    }
    if (opcode == FW_IAP_DSP_REQUEST_INFO) ShowUpdateStatus(kTextErasing);
    const milliseconds limit(m_Timings.NetFirmwareReceiveMs(opcode));
    if (!m_NetSocket.SetReceiveTimeout(m_Timings.readSliceMs)) return;
    const Clock::time_point receiveStart = Clock::now();
    // Receives wait in short slices so a stop is prompt; the limit counts for the whole answer.
    for (;;) {
        if (!m_NetSocket.IsReachable()) return;
        int length = 0;
        const NetStatus status = m_NetSocket.ReceiveShort(length);
        if (ExitRequested()) return;
        const bool timedOut = Clock::now() - receiveStart >= limit;
        if (status == NetStatus::Ok && length > 0) {
            m_nNetRxLength = length;
            if (ParseNetReply(length)) return;
            // A refused erase request is sent again by the next transaction.
            if (opcode == FW_IAP_DSP_REQUEST_INFO && HeadRefused(opcode)) return;
            if (!timedOut) continue;
        }
        if (status == NetStatus::Ok && length == 0) return;
        if (status == NetStatus::Reset && !Pause(m_Timings.netReconnectPauseMs)) return;
        if (status == NetStatus::Timeout && !timedOut) continue;
        if (status != NetStatus::Reset && status != NetStatus::Timeout && !timedOut) {
            // Any other receive error is tried again within the same limit, not without end.
            if (!Pause(m_Timings.readSliceMs)) return;
            continue;
        }
        // The packet goes out again on a new connection, as its next attempt.
        if (m_NetSocket.IsReachable()) {
            m_NetSocket.Close();
            m_NetSocket.Connect();
        } else {
            g_bNetLinkUp = 0;
            PostLinkFailed(LINK_FAILED);
        }
        return;
    }
}
