#pragma once
// The link worker: one thread that carries every exchange with the device. While its transfer
// event is set it runs one transaction after another: the head of the command queue goes out
// over the open transport and the replies are read until the parser has dispatched the answer
// or a time limit ends it. With an empty queue it asks the change scan for exactly one frame (a
// changed parameter or the idle status request), so the device is polled continuously and a
// silent device is found by the poll's time-out. While its firmware event is set it sends the
// packets of a firmware update instead, each with its own reply limit and attempts, pulled from
// the update file whenever the queue runs empty. A link it takes up again itself (a TCP reconnect,
// the USB device opened again) is read first: another unit that answers on the same address ends
// the link instead of getting what was meant for the first. The main view owns one and starts and
// stops it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <stop_token>
#include <thread>
#include <vector>

#include "link/LinkTimings.h"
#include "platform/EventSet.h"

class CHidLink;
class CKTVCommand;
class CKTV_Data;
class CNet_Socket;
class CSerialPort;
class CSendData;
class CUpdateFile;
class ILinkNotify;

// What the worker needs of the main view and its dialogs.
class ILinkWorkerView {
public:
    virtual ~ILinkWorkerView() = default;
    // The view's connected flag; read by the worker too.
    virtual bool IsConnected() const = 0;
    virtual void SetConnected(bool connected) = 0;
    // The factory-defaults button of the advanced settings dialog, when that dialog is open.
    virtual void EnableWifiDefaultsButton(bool enable) = 0;
};

// The worker's events, lowest first: a wait takes the lowest one that is set.
enum LinkEvent : int {
    EVT_EXIT = 0,
    EVT_SUSPEND = 1,
    EVT_FIRMWARE = 2,
    EVT_TRANSFER = 3,
    EVT_RESUME = 4,  // lets a worker that is created or paused run on
};

class CLinkWorker {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr const char* kThreadName = "sorv-link";  // as the system lists the thread

    // Messages go to notify; the view's synchronous message must give up on GetStopToken().
    // updateFile gives the packets of a firmware update.
    CLinkWorker(CKTVCommand& command, CKTV_Data& model, CHidLink& hidLink, CNet_Socket& netSocket,
                CUpdateFile& updateFile, ILinkWorkerView& view, ILinkNotify& notify, const LinkTimings& timings = {});
    ~CLinkWorker();
    CLinkWorker(const CLinkWorker&) = delete;
    CLinkWorker& operator=(const CLinkWorker&) = delete;

    // The user-interface thread's side. The argument of StartTransfers is not used.
    int StartTransfers(int flag = 0);
    // bForget 0 (program exit) only ends the worker; 1 also forgets it, resets its events,
    // disables transfers and re-arms the network watch. Prompt even in the middle of a transaction.
    int StopTransfers(int bForget);
    void StartLinkThread();
    void ResumeLinkThread();
    void SuspendLinkThread();

    bool HasWorker() const { return m_pLinkThread.joinable(); }
    // Each start of the thread is a new run, numbered from 1. Its link-lost message names it, so a
    // loss the view takes only after the link was closed and opened again ends nothing.
    unsigned CurrentRun() const { return HasWorker() ? m_nRun : 0; }
    bool IsWorkerRunning() const { return m_bWorkerRunning != 0; }
    bool IsWorkerAwake() const { return m_bWorkerAwake != 0; }
    bool IsEventSet(LinkEvent event) const { return m_LinkEvents.IsSet(event); }
    // Requested when the worker is told to stop; a message sent to the view waits no longer.
    std::stop_token GetStopToken() const { return m_pLinkThread.get_stop_token(); }
    // The serial link's port, whose comm worker carries the transfers while g_LinkType is serial.
    void SetSerialPort(CSerialPort* port) { m_pSerialPort = port; }

private:
    void LinkWorkerThread();
    bool WaitForResume();  // false when the worker is to end
    void RunTransfers();
    void RunFirmwareTransfers();

    // Firmware mode: one update packet per transaction, pulled from the update file.
    void UsbTransactFirmware();
    bool UsbWriteFirmware();
    void UsbReadFirmwareReply();
    void UsbSendBootEntry();
    void UsbReopenAfterApply();
    void NetTransactFirmware();
    bool NetWriteFirmware();
    void NetReceiveFirmwareReply();
    void NetSendBootEntry();
    // The head update packet (the next ones queued on an empty queue) with its attempt counted
    // and its report position rewound; Exhausted when it may not be sent again.
    enum class FirmwareHead { Ready, None, Exhausted };
    FirmwareHead TakeFirmwareHead(bool overUsb, int* opcode);
    void PopHeadIf(int opcode);
    bool HeadRefused(int opcode);

    bool UsbTransact();
    bool UsbWriteReports();
    bool UsbReadReply();
    bool NetTransact();
    bool NetSendPacket();
    bool NetReceiveReply();

    // Under g_LinkLock: the head packet; on an empty queue first one packet from the change scan.
    CSendData* HeadOrNextPending();
    // Before each normal transaction: a link taken up again is checked first; false when another
    // unit answered and the link has been reported lost.
    bool CheckDevice();
    void CloseAndReconnect();
    bool ParseNetReply(int length);  // the received bytes, after a reset when the connection is new
    // False when the worker is to end, at once or during the pause.
    bool Pause(int ms) const;
    bool ExitRequested() const { return m_LinkEvents.IsSet(EVT_EXIT); }
    std::chrono::milliseconds SinceTransferStart() const;
    void PostLinkFailed(intptr_t reason);

    CKTVCommand& m_Command;
    CKTV_Data& m_Model;
    CHidLink& m_HidLink;
    CNet_Socket& m_NetSocket;
    CUpdateFile& m_UpdateFile;
    CSerialPort* m_pSerialPort = nullptr;
    ILinkWorkerView& m_View;
    ILinkNotify& m_Notify;
    const LinkTimings m_Timings;

    EventSet m_LinkEvents;
    std::jthread m_pLinkThread;
    std::atomic<int> m_bWorkerRunning{0};
    std::atomic<int> m_bWorkerAwake{0};
    Clock::time_point m_TransferStart;  // of the worker's current transaction
    int m_nNetRxLength = 0;
    std::vector<uint8_t> m_SendFrame;  // the frame NetSendPacket sends
    unsigned m_nParsedConnection = 0;  // the connection the parser's bytes came from
    // The worker's own: the link was taken up again without a new connect (a TCP reconnect, the
    // USB device opened again), so the unit that answers may not be the one that was read.
    bool m_bCheckDue = false;
    unsigned m_nRun = 0;
};
