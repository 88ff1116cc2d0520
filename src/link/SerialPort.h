#pragma once
// The serial-port transport: the same frames as over USB and TCP, each written whole and answered
// byte by byte into the command channel's reply parser. One comm worker thread owns the open port
// while it runs and carries every exchange; the link worker hands it one packet at a time
// (SerialTransact) and waits for the answer.

#include <atomic>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "link/SerialTimings.h"
#include "platform/EventSet.h"

class CKTVCommand;
class CKTV_Data;
class QSerialPort;
class QThread;

// The events the port's owner asks to be told of.
enum SerialEventMask : unsigned {
    EV_RXCHAR = 0x0001,
    EV_CTS = 0x0008,
    EV_DSR = 0x0010,
};

// The comm worker's events, lowest first.
enum SerialEvent : int {
    SERIAL_SHUTDOWN = 0,
    SERIAL_WRITE = 1,  // send the current packet
    SERIAL_COMM = 2,  // characters arrived
    SERIAL_GATE = 3,  // the worker may take its next step
};

// The line settings the port was opened with.
struct SerialLineSettings {
    int baud = 0;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;
};

// A plain system error box; the user-interface side shows it. Called on the thread that opens.
class ISystemErrorBox {
public:
    virtual ~ISystemErrorBox() = default;
    virtual void ShowSystemError(const std::string& caption, const std::string& text) = 0;
};

enum class SerialTransactResult {
    Answered,  // the reply frame came and was dispatched
    NothingToSend,
    LinkLost,  // WM_LINK_FAILED has been posted, or the worker is not running
    Stopped,  // the caller was told to stop
};

class CSerialPort {
public:
    explicit CSerialPort(CKTVCommand& command, const SerialTimings& timings = {});
    virtual ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // On the user-interface thread. A configuration step that fails shows its error box and the
    // open goes on; false when the port cannot be opened.
    bool OpenPort(int owner, const std::string& name, int baud, char parity, int dataBits, int stopBits,
                  unsigned eventMask, int writeBufferSize);
    bool ClosePort();  // ends the worker first
    bool StartWorker();
    bool ResumeWorker();
    bool SuspendWorker();
    // Copies text into the write buffer and wakes the worker's writer; needs an open port.
    bool WriteToPort(const char* text);
    SerialLineSettings GetDCB() const { return m_Line; }
    unsigned GetCommEvents() const { return m_nEventMask; }
    int GetWriteBufferSize() const { return static_cast<int>(m_WriteBuffer.size()); }
    void SignalEvent(int index) { m_SerialEvents.Set(index); }

    bool IsOpen() const { return m_pPort != nullptr; }
    bool IsWorkerRunning() const { return m_bRunning != 0; }
    void SetErrorBox(ISystemErrorBox* box) { m_pErrorBox = box; }

    // The link worker's serial step: the queue head (with an empty queue and outside a firmware
    // update, one packet from the change scan) becomes g_pCurrentPacket, the reply state is
    // cleared, the comm worker is woken, and the call waits until the reply is complete, the link
    // is lost or stop is requested. The caller holds no lock.
    SerialTransactResult SerialTransact(CKTV_Data* model, std::stop_token stop);

private:
    enum ReplyEvent : int { REPLY_DONE = 0, REPLY_LINK_LOST = 1, REPLY_STOPPED = 2 };

    void CommWorker();
    void StopWorker();
    // The lowest of shutdown, write and comm within timeoutMs, EventSet::kTimedOut, or
    // kPortFailed when the line has gone.
    int WaitForPortEvent(int timeoutMs);
    void OnReplyTimeout();
    void SendCurrentPacket();
    void ReadReply();
    void SendAgain();
    void FinishTransaction();
    void ReportLinkLost();
    bool Pause(int ms) const;  // false when the worker is to end
    bool PortFailed() const;
    void ShowError(const char* operation);

    CKTVCommand& m_Command;
    const SerialTimings m_Timings;
    ISystemErrorBox* m_pErrorBox = nullptr;

    std::atomic<int> m_bStop{0};  // the link is lost: the worker only waits for its shutdown
    QThread* m_pThread = nullptr;
    QThread* m_pOwnerThread = nullptr;  // the port goes back to it when the worker ends
    std::atomic<int> m_bRunning{0};
    EventSet m_SerialEvents;
    EventSet m_hSerialReplyDone;  // ReplyEvent
    std::unique_ptr<QSerialPort> m_pPort;
    SerialLineSettings m_Line;
    int m_nOwner = 0;
    std::string m_PortName;
    std::vector<char> m_WriteBuffer;
    unsigned m_nEventMask = 0;
};
