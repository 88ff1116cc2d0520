/*
 * Receives bytes over TCP in one of two ways: readyRead drives OnReceive, which feeds the parser,
 * while ReceiveIntoBuffer waits and leaves the bytes to its caller. Both fill g_NetRxBuffer, so
 * its content must be used before the next read. m_bReceiving keeps the first way out of the
 * second.
 */
#include "link/ClientSocket.h"

#include <QTimerEvent>

#include <algorithm>

#include "link/KTVCommand.h"
#include "link/LinkState.h"

namespace {

constexpr int kWaitSliceMs = 20;  // a timed wait looks at its limit this often

}  // namespace

CClientSocket::CClientSocket(int blockingCallLimitMs) : m_nLimitMs(blockingCallLimitMs)
{
    connect(this, &QTcpSocket::readyRead, this, &CClientSocket::OnReceive);
}

CClientSocket::~CClientSocket()
{
    StopTiming();
    close();
}

void CClientSocket::OnReceive()
{
    if (m_bReceiving) return;  // the blocking receive takes the bytes itself
    while (bytesAvailable() > 0) {
        const qint64 n = read(reinterpret_cast<char*>(g_NetRxBuffer), kNetRxBufferSize);
        if (n <= 0) return;
        // The parser gets only the count and finds the bytes in the shared buffer. Without a
        // command they are dropped.
        if (m_pCommand) m_pCommand->ParseNetBytes(static_cast<int>(n));
    }
}

void CClientSocket::StartTiming()
{
    StopTiming();
    m_StartTime = Clock::now();
    m_Elapsed = {};
    m_bTiming = true;
    m_nTimerId = startTimer(m_nLimitMs);
}

void CClientSocket::StopTiming()
{
    m_bTiming = false;
    if (m_nTimerId) killTimer(m_nTimerId);
    m_nTimerId = 0;
}

bool CClientSocket::CancelWhenOverdue()
{
    if (!m_bTiming) return false;
    m_Elapsed = Clock::now() - m_StartTime;
    // A timer tick that comes slightly early does not cancel; the timer repeats, so a later tick
    // does.
    if (m_Elapsed <= std::chrono::milliseconds(m_nLimitMs)) return false;
    StopTiming();
    abort();
    return true;
}

void CClientSocket::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nTimerId) {
        CancelWhenOverdue();
        return;
    }
    QTcpSocket::timerEvent(event);
}

int CClientSocket::ReceiveIntoBuffer(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    m_bReceiving = true;
    while (bytesAvailable() == 0) {
        if (state() != ConnectedState || CancelWhenOverdue() || Clock::now() >= deadline) {
            m_bReceiving = false;
            return -1;
        }
        // Waiting in slices lets a call with a long timeout still notice the timing limit.
        waitForReadyRead(kWaitSliceMs);
    }
    m_bReceiving = false;
    const qint64 n = read(reinterpret_cast<char*>(g_NetRxBuffer), kNetRxBufferSize);
    return n > 0 ? static_cast<int>(n) : -1;
}
