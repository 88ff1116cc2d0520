/*
 * Carries one packet at a time over a serial line, with a worker thread that does the port's
 * reading and writing. SerialTransact picks the queue's head, clears the reply state, raises the
 * write and gate events and sleeps on the reply events. The worker sends the frame, feeds the
 * incoming bytes to the parser and reports either a finished exchange or a lost link. Packet and
 * reply state are shared under g_LinkLock, while the port itself has no lock and belongs to the
 * running worker. A port must be opened and its worker started before the first exchange.
 */
#include "link/SerialPort.h"

#include <QDebug>
#include <QSerialPort>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "link/Frames.h"
#include "link/KTVCommand.h"
#include "link/LinkNotify.h"
#include "link/LinkState.h"
#include "link/PendingFrame.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"

namespace {

// Negative, so it cannot be mistaken for an event index, which starts at 0.
constexpr int kPortFailed = -2;
constexpr int kMaxAttempts = 3;  // time-outs; the next one ends the link
constexpr int kMaxSends = 4;  // sends of one packet before a resend ends the link
constexpr int kSilentPollLimit = 50;
constexpr int kPortBufferSize = 10000;

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// The current packet when it is still the queue's head; g_LinkLock held. A packet popped or
// cleared while the comm worker looked elsewhere is never touched.
CSendData* CurrentPacket(const CKTVCommand& command)
{
    CSendData* packet = g_pCurrentPacket;
    return packet && packet == command.GetHeadCommand() ? packet : nullptr;
}

bool ReplyStateByte(int index)
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    return g_SerialReplyState[index] != 0;
}

// For an unknown letter *out is not written, so the result must be tested before the value is
// used.
bool ToParity(char parity, QSerialPort::Parity* out)
{
    switch (parity) {
    case 'N':
    case 'n': *out = QSerialPort::NoParity; return true;
    case 'E':
    case 'e': *out = QSerialPort::EvenParity; return true;
    case 'O':
    case 'o': *out = QSerialPort::OddParity; return true;
    case 'M':
    case 'm': *out = QSerialPort::MarkParity; return true;
    case 'S':
    case 's': *out = QSerialPort::SpaceParity; return true;
    default: return false;
    }
}

}  // namespace

CSerialPort::CSerialPort(CKTVCommand& command, const SerialTimings& timings) : m_Command(command), m_Timings(timings) {}

CSerialPort::~CSerialPort()
{
    ClosePort();
}

bool CSerialPort::OpenPort(int owner, const std::string& name, int baud, char parity, int dataBits, int stopBits,
                           unsigned eventMask, int writeBufferSize)
{
    // The old worker has to end before the port is replaced, because it uses m_pPort without a
    // lock.
    StopWorker();
    m_SerialEvents.ResetAll();
    m_hSerialReplyDone.ResetAll();
    m_bStop = 0;
    m_nOwner = owner;
    m_PortName = name;
    m_nEventMask = eventMask;
    // At least one byte, so that size() - 1 in WriteToPort cannot wrap below zero.
    m_WriteBuffer.assign(static_cast<size_t>(std::max(writeBufferSize, 1)), 0);
    m_Line = {baud, parity, dataBits, stopBits};

    // The old port is released before the new open; its exclusive lock would otherwise refuse a
    // reopen of the same name.
    m_pPort.reset();
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(QString::fromStdString(name));
    // Opened exclusively: the port's lock keeps every other program off it.
    if (!port->open(QIODevice::ReadWrite)) return false;
    // Kept only after a successful open, so IsOpen() stays false when the open fails.
    m_pPort = std::move(port);
    m_pOwnerThread = QThread::currentThread();

    // The read and write limits are the worker's waits; the event mask needs no system call here.
    QSerialPort::Parity qtParity;
    // The parity test comes first, so qtParity is set whenever valid is true.
    const bool valid =
        ToParity(parity, &qtParity) && dataBits >= 5 && dataBits <= 8 && (stopBits == 1 || stopBits == 2);
    if (!valid) {
        ShowError("BuildCommDCB()");
    } else if (!m_pPort->setBaudRate(baud) || !m_pPort->setParity(qtParity) ||
               !m_pPort->setDataBits(static_cast<QSerialPort::DataBits>(dataBits)) ||
               !m_pPort->setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) ||
               !m_pPort->setFlowControl(QSerialPort::NoFlowControl)) {
        // The line raises RTS itself when it is opened.
        ShowError("SetCommState()");
    }
    m_pPort->setReadBufferSize(kPortBufferSize);
    m_pPort->clear();
    return true;
}

bool CSerialPort::ClosePort()
{
    StopWorker();
    m_SerialEvents.ResetAll();
    m_pPort.reset();
    return true;
}

// Must not run on the worker's own thread, where the wait below could not succeed. The thread
// object is deleted only after the thread has finished.
void CSerialPort::StopWorker()
{
    if (!m_pThread) return;
    do {
        // Both events are raised again in each round, so a gate that an ending exchange has just
        // closed is opened once more.
        m_SerialEvents.Set(SERIAL_SHUTDOWN);
        m_SerialEvents.Set(SERIAL_GATE);
    } while (!m_pThread->wait(m_Timings.closePollMs));
    delete m_pThread;
    m_pThread = nullptr;
    qDebug("Thread ended");
}

bool CSerialPort::StartWorker()
{
    if (!m_pPort) return false;
    if (m_pThread) return true;
    // A shutdown event left from an earlier stop would end the new worker at once.
    m_SerialEvents.Reset(SERIAL_SHUTDOWN);
    m_pThread = QThread::create([this] { CommWorker(); });
    // The worker owns the port while it runs; it hands it back before it ends.
    m_pPort->moveToThread(m_pThread);
    // Set before the thread starts, so a SerialTransact made right after this call does not take
    // the worker for dead.
    m_bRunning = 1;
    m_pThread->start();
    qDebug("Thread started");
    return true;
}

bool CSerialPort::ResumeWorker()
{
    m_SerialEvents.Set(SERIAL_GATE);
    qDebug("Thread resumed");
    return true;
}

// Takes effect when the worker next reaches the gate; a step already under way is carried to its
// end.
bool CSerialPort::SuspendWorker()
{
    m_SerialEvents.Reset(SERIAL_GATE);
    qDebug("Thread suspended");
    return true;
}

bool CSerialPort::WriteToPort(const char* text)
{
    if (!m_pPort || !text) return false;
    // Longer text is cut so that a zero byte remains at the end: a buffer of 512 takes at most 511
    // characters.
    const size_t n = std::min(std::strlen(text), m_WriteBuffer.size() - 1);
    std::fill(m_WriteBuffer.begin(), m_WriteBuffer.end(), 0);
    std::memcpy(m_WriteBuffer.data(), text, n);
    m_SerialEvents.Set(SERIAL_WRITE);
    return true;
}

SerialTransactResult CSerialPort::SerialTransact(CKTV_Data* model, std::stop_token stop)
{
    if (!m_bRunning || m_bStop) return SerialTransactResult::LinkLost;
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        if (!m_Command.GetHeadCommand() && model && !g_bFirmwareUpdating) {
            // When the scan yields no frame the queue stays empty, and the call ends below with
            // NothingToSend.
            if (auto packet = BuildPendingFrame(model->SendNextPending())) m_Command.AddCommand(std::move(packet));
        }
        g_pCurrentPacket = m_Command.GetHeadCommand();
        if (!g_pCurrentPacket) return SerialTransactResult::NothingToSend;
        ResetSerialReplyState();
    }
    // REPLY_LINK_LOST is left as it is, so a loss reported after the check at the top still ends
    // the wait below.
    m_hSerialReplyDone.Reset(REPLY_DONE);
    m_hSerialReplyDone.Reset(REPLY_STOPPED);
    // Registered after the reset of REPLY_STOPPED: if stop was requested earlier, the callback
    // runs right here and its event must survive until the wait.
    std::stop_callback onStop(stop, [this] { m_hSerialReplyDone.Set(REPLY_STOPPED); });
    // The write request is raised before the gate opens, so a worker passing the gate finds it.
    m_SerialEvents.Set(SERIAL_WRITE);
    m_SerialEvents.Set(SERIAL_GATE);
    switch (m_hSerialReplyDone.Wait(EventSet::kAll)) {
    case REPLY_DONE: return SerialTransactResult::Answered;
    case REPLY_LINK_LOST: return SerialTransactResult::LinkLost;
    default: return SerialTransactResult::Stopped;
    }
}

// Each pass handles one event or time-out for the current packet and then waits at the gate. The
// gate stays open through time-outs and resends; FinishTransaction closes it, and the worker then
// rests until the next SerialTransact.
void CSerialPort::CommWorker()
{
    m_bStop = 0;
    m_pPort->clear();
    for (;;) {
        // After a lost link the thread stays alive until it is told to shut down, so the port is
        // handed back the same way as in a normal end.
        if (m_bStop) {
            m_SerialEvents.Wait(EventSet::Bit(SERIAL_SHUTDOWN));
            break;
        }
        if (PortFailed()) {
            // This sets m_bStop, so the next pass goes to the shutdown wait above.
            ReportLinkLost();
            continue;
        }
        // Stays 0 without a current packet; the pass then leaves the port alone and goes to the
        // gate.
        int waitMs = 0;
        {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            if (const CSendData* packet = CurrentPacket(m_Command)) {
                // A firmware update outranks the end of a batch. With the default timings that is
                // 5000 ms, then 2000 ms, and 500 ms for an ordinary packet.
                waitMs = g_bFirmwareUpdating                                     ? m_Timings.firmwareReplyMs
                         : (packet->GetLastOfRead() || packet->GetLastOfWrite()) ? m_Timings.batchEndReplyMs
                                                                                 : m_Timings.replyMs;
            }
        }
        if (waitMs > 0) {
            const int event = WaitForPortEvent(waitMs);
            if (event == SERIAL_SHUTDOWN) break;
            if (event == kPortFailed) {
                ReportLinkLost();
                continue;
            }
            if (event == SERIAL_WRITE) {
                SendCurrentPacket();
            } else if (event == SERIAL_COMM) {
                m_SerialEvents.Reset(SERIAL_COMM);
                if (ReplyStateByte(kSerialAwaitingReply)) {
                    ReadReply();
                    if (!Pause(m_Timings.afterReadMs)) break;
                } else {
                    m_pPort->readAll();  // nothing asked for it; the next send purges it anyway
                }
            } else {
                OnReplyTimeout();
            }
        } else if (m_SerialEvents.IsSet(SERIAL_SHUTDOWN)) {
            break;
        }
        if (m_SerialEvents.Wait(EventSet::Bit(SERIAL_GATE) | EventSet::Bit(SERIAL_SHUTDOWN)) == SERIAL_SHUTDOWN) break;
    }
    // An object can only be moved away by the thread it lives in, so the worker does this itself
    // as it ends.
    m_pPort->moveToThread(m_pOwnerThread);
    m_bRunning = 0;
    // Frees a SerialTransact that is still waiting when the worker is shut down in the middle of
    // an exchange.
    m_hSerialReplyDone.Set(REPLY_LINK_LOST);
}

int CSerialPort::WaitForPortEvent(int timeoutMs)
{
    const uint32_t events = EventSet::Bit(SERIAL_SHUTDOWN) | EventSet::Bit(SERIAL_WRITE) | EventSet::Bit(SERIAL_COMM);
    const auto deadline = Clock::now() + milliseconds(timeoutMs);
    for (;;) {
        const int event = m_SerialEvents.Wait(milliseconds(0), events);
        if (event != EventSet::kTimedOut) return event;
        // Bytes already buffered must be looked for first, since waitForReadyRead waits for new
        // ones.
        if (m_pPort->bytesAvailable() > 0) return SERIAL_COMM;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return EventSet::kTimedOut;
        // Forgets older errors, so PortFailed below judges this slice alone.
        m_pPort->clearError();
        if (m_pPort->waitForReadyRead(static_cast<int>(std::min<long long>(left, m_Timings.pollSliceMs)))) {
            return SERIAL_COMM;
        }
        if (PortFailed()) return kPortFailed;
    }
}

// Steps up with each time-out of a packet that was sent. From a count of 0, the first only reads
// again, the second resets the parser and resends, the third reads again and the fourth ends the
// link. Resends made by SendAgain raise the same count and so shorten this ladder.
void CSerialPort::OnReplyTimeout()
{
    if (!ReplyStateByte(kSerialAwaitingReply)) {
        // The packet was handed over without its write: send it now, once.
        bool send = false;
        {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            CSendData* packet = CurrentPacket(m_Command);
            if (packet && packet->GetAttempts() == 0) {
                packet->SetAttempts(1);
                send = true;
            }
        }
        if (send) SendCurrentPacket();
        return;
    }
    int attempts = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        CSendData* packet = CurrentPacket(m_Command);
        if (!packet) return;
        attempts = packet->GetAttempts() + 1;
        if (attempts <= kMaxAttempts) packet->SetAttempts(attempts);
        // The start of a broken reply must not be joined to the answer to the resend.
        if (attempts == 2) m_Command.ResetParser();
    }
    if (attempts > kMaxAttempts) {
        ReportLinkLost();
    } else if (attempts == 2) {
        SendCurrentPacket();
    } else if (Pause(m_Timings.retryReadMs)) {
        ReadReply();
    }
}

void CSerialPort::SendCurrentPacket()
{
    // Reset before the packet is looked up, so a request raised during the send is kept for the
    // next pass.
    m_SerialEvents.Reset(SERIAL_WRITE);
    std::vector<char> frame;
    int commandCode = 0;
    {
        // The frame is copied under the lock because the packet may leave the queue, and be
        // destroyed, during the slow write.
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        const CSendData* packet = CurrentPacket(m_Command);
        if (!packet || !packet->GetData()) return;
        const char* data = reinterpret_cast<const char*>(packet->GetData());
        frame.assign(data, data + packet->GetLength());
        commandCode = packet->GetCommandCode();
    }
    // Drops leftover bytes in both directions, so the rest of an earlier reply is not read as the
    // answer to this frame.
    m_pPort->clear();
    m_pPort->clearError();
    // With the default 1000 ms per byte plus 1000 ms, a frame of 10 bytes has 11 seconds.
    const auto deadline =
        Clock::now() + milliseconds(m_Timings.writeTotalMultiplierMs * static_cast<long long>(frame.size()) +
                                    m_Timings.writeTotalConstantMs);
    bool written = m_pPort->write(frame.data(), static_cast<qint64>(frame.size())) == static_cast<qint64>(frame.size());
    while (written && m_pPort->bytesToWrite() > 0) {
        // Leaves without reporting a loss; the worker sees the same event at its gate and ends.
        if (m_SerialEvents.IsSet(SERIAL_SHUTDOWN)) return;
        // A slice without progress is not yet a failure: only a port error or the passed deadline
        // gives up.
        if (!m_pPort->waitForBytesWritten(m_Timings.pollSliceMs) && (PortFailed() || Clock::now() >= deadline)) {
            written = false;
        }
    }
    if (!written) {
        ReportLinkLost();
        return;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        // From here on arriving bytes go to ReadReply; before this CommWorker throws them away.
        g_SerialReplyState[kSerialAwaitingReply] = 1;
    }
    Pause(commandCode == FW_HEX_APPLY ? m_Timings.afterHexApplyMs : m_Timings.afterSendMs);
}

// Takes the bytes at hand and returns when they run out, so one frame may be gathered over several
// calls.
void CSerialPort::ReadReply()
{
    for (;;) {
        m_pPort->clearError();
        // The wait of 0 lets the port take in what has arrived without blocking.
        if (m_pPort->bytesAvailable() == 0 && !m_pPort->waitForReadyRead(0)) {
            if (PortFailed()) {
                ReportLinkLost();
                return;
            }
            int silent = 0;
            {
                std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
                silent = GetU16(g_SerialReplyState, kSerialSilentPolls) + 1;
                // Zero doubles as the signal to resend: a count of 48 is stored as 49 and the call
                // just returns, while 49 reaches the limit, is stored as 0 and leads to SendAgain.
                if (silent >= kSilentPollLimit) silent = 0;
                PutU16(g_SerialReplyState, kSerialSilentPolls, static_cast<uint16_t>(silent));
            }
            if (silent == 0) SendAgain();
            return;
        }
        {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            PutU16(g_SerialReplyState, kSerialSilentPolls, 0);
        }
        char byte = 0;
        if (!m_pPort->getChar(&byte)) {
            ReportLinkLost();
            return;
        }
        if (m_Command.ParseSerialByte(static_cast<uint8_t>(byte))) {
            FinishTransaction();
            return;
        }
        bool resend = false;
        {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            if (!g_SerialReplyState[kSerialFrameComplete]) continue;
            // A frame that failed its checks, or the device's refusal of the packet: send it again.
            CSendData* packet = CurrentPacket(m_Command);
            resend = g_SerialReplyState[kSerialBadFrame] || (packet && packet->GetRejected());
            if (g_SerialReplyState[kSerialBadFrame]) m_Command.ResetParser();
            // Both marks are cleared, so the next frame is judged on its own.
            g_SerialReplyState[kSerialFrameComplete] = 0;
            g_SerialReplyState[kSerialBadFrame] = 0;
        }
        if (resend) {
            SendAgain();
        } else {
            FinishTransaction();
        }
        return;
    }
}

// Writes nothing itself: it raises the write event, and the worker sends on its next pass through
// the gate, which is still open. A packet whose count is 2 gets two more resends, to 3 and 4, and
// the next request ends the link.
void CSerialPort::SendAgain()
{
    bool again = false;
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        CSendData* packet = CurrentPacket(m_Command);
        if (!packet) return;
        // Every resend counts, so a device that never accepts the packet ends the link.
        again = packet->GetAttempts() < kMaxSends;
        if (again) {
            packet->SetAttempts(packet->GetAttempts() + 1);
            // A refusal left standing would make ReadReply treat the next good answer as refused
            // too.
            packet->SetRejected(0);
        }
    }
    if (again) {
        m_SerialEvents.Set(SERIAL_WRITE);
    } else {
        ReportLinkLost();
    }
}

void CSerialPort::FinishTransaction()
{
    // The gate closes before the caller is woken. In the other order the caller's next
    // SerialTransact could open the gate just before it is closed here, and the worker would sleep
    // on a waiting packet.
    m_SerialEvents.Reset(SERIAL_GATE);
    m_hSerialReplyDone.Set(REPLY_DONE);
}

void CSerialPort::ReportLinkLost()
{
    // The exchange lets only the first report through, so several failures on one lost link post a
    // single message.
    if (m_bStop.exchange(1)) return;
    if (g_pLinkNotifyWnd) g_pLinkNotifyWnd->PostLinkMessage(WM_LINK_FAILED, 0, LINK_FAILED_SERIAL);
    m_hSerialReplyDone.Set(REPLY_LINK_LOST);
}

bool CSerialPort::Pause(int ms) const
{
    // Waits on the shutdown event instead of sleeping, so even the 4000 ms after HEXApply is cut
    // short by a close.
    return m_SerialEvents.Wait(milliseconds(ms), EventSet::Bit(SERIAL_SHUTDOWN)) == EventSet::kTimedOut;
}

bool CSerialPort::PortFailed() const
{
    const QSerialPort::SerialPortError error = m_pPort->error();
    // A time-out is the ordinary end of an empty wait slice and does not count as a failure.
    return !m_pPort->isOpen() || (error != QSerialPort::NoError && error != QSerialPort::TimeoutError);
}

void CSerialPort::ShowError(const char* operation)
{
    char text[512];
    std::snprintf(text, sizeof text, "WARNING:  %s Failed with the following error: \n%s\nPort: %d\n", operation,
                  m_pPort->errorString().toLocal8Bit().constData(), m_nOwner);
    if (m_pErrorBox) m_pErrorBox->ShowSystemError("Application Error", text);
}
