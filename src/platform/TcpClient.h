#pragma once
// A blocking TCP client on POSIX sockets with time-outs on connect, send and receive. One thread
// sends and receives; Close may come from another thread and ends a pending call.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

enum class NetStatus {
    Ok,
    Timeout,  // nothing within the time-out
    Reset,  // the peer reset or aborted the connection
    Closed,  // the peer closed it, or no connection is open
    Refused,  // nobody listens at the address
    NotAllowed,  // not a dotted IPv4 address, or refused by the loopback-only guard
    Failed,  // any other socket error
};

class TcpClient {
public:
    TcpClient() = default;
    ~TcpClient() { Close(); }
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Closes any open connection first. On failure nothing stays open. No socket is created for
    // an address that is refused.
    NetStatus Connect(const std::string& address, int port, int connectTimeoutMs, int sendTimeoutMs,
                      int receiveTimeoutMs);
    bool SetReceiveTimeout(int ms);
    // All n bytes, without SIGPIPE.
    NetStatus Send(const uint8_t* data, size_t n);
    // One receive of up to capacity bytes; length = the byte count, or -1 when not Ok.
    NetStatus Receive(uint8_t* buffer, size_t capacity, int& length);
    void Close();
    bool IsOpen() const { return m_Fd.load() >= 0; }

private:
    std::atomic<int> m_Fd{-1};
};
