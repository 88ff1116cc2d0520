#pragma once
// A TCP client socket that hands what it receives to the command channel's reply parser. A
// blocking call made while it is timed is cancelled once it has lasted longer than the limit.

#include <QTcpSocket>

#include <chrono>

class CKTVCommand;

class CClientSocket : public QTcpSocket {
public:
    static constexpr int kBlockingCallLimitMs = 1000;

    explicit CClientSocket(int blockingCallLimitMs = kBlockingCallLimitMs);
    ~CClientSocket() override;

    void SetCommand(CKTVCommand* command) { m_pCommand = command; }

    // Everything waiting, in pieces of up to 400 bytes through g_NetRxBuffer, into the parser.
    // Runs whenever bytes arrive.
    void OnReceive();

    void StartTiming();
    void StopTiming();
    bool IsTiming() const { return m_bTiming; }
    // Up to 400 bytes into g_NetRxBuffer, waiting at most timeoutMs; -1 when nothing came, the
    // connection failed or the wait was cancelled for lasting too long.
    int ReceiveIntoBuffer(int timeoutMs);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    using Clock = std::chrono::steady_clock;

    // While timed: true, and the connection aborted, once the call has lasted past the limit.
    bool CancelWhenOverdue();

    CKTVCommand* m_pCommand = nullptr;
    const int m_nLimitMs;
    int m_nTimerId = 0;
    bool m_bTiming = false;
    bool m_bReceiving = false;
    Clock::time_point m_StartTime;
    Clock::duration m_Elapsed{};
};
