/*
 * Wraps one IPv4 socket whose descriptor in m_Fd is the only shared state. Connect stores it once
 * the connection is fully set up; Send and Receive load it once per call and turn errno into a
 * NetStatus. Close swaps it for -1, which later calls report as Closed.
 */
#include "platform/TcpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/NetAddress.h"

namespace {

// A blocking socket reports an expired SO_SNDTIMEO or SO_RCVTIMEO as EAGAIN, which is why that
// counts as Timeout.
NetStatus StatusOfErrno(int error)
{
    switch (error) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    // Compiled only where the two values differ, since a duplicate case label is an error.
    case EWOULDBLOCK:
#endif
    case ETIMEDOUT: return NetStatus::Timeout;
    case ECONNRESET:
    case ECONNABORTED:
    case EPIPE: return NetStatus::Reset;
    case ECONNREFUSED: return NetStatus::Refused;
    case ENOTCONN:
    case EBADF: return NetStatus::Closed;
    default: return NetStatus::Failed;
    }
}

bool SetTimeout(int fd, int option, int ms)
{
    timeval tv{};
    // 1500 ms becomes 1 s and 500000 µs. For these options zero means no time-out at all.
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv) == 0;
}

// Non-blocking connect bounded by the time-out, then back to blocking mode.
NetStatus ConnectWithin(int fd, const sockaddr_in& target, int timeoutMs)
{
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return NetStatus::Failed;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        // EINPROGRESS means the attempt goes on in the background; other errors are final.
        if (errno != EINPROGRESS) return StatusOfErrno(errno);
        pollfd pending{fd, POLLOUT, 0};
        int ready;
        do {
            ready = poll(&pending, 1, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        if (ready == 0) return NetStatus::Timeout;
        if (ready < 0) return NetStatus::Failed;
        int error = 0;
        socklen_t size = sizeof error;
        // Writability only says that the attempt has ended; SO_ERROR tells whether it succeeded.
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return NetStatus::Failed;
        if (error != 0) return StatusOfErrno(error);
    }
    // Restores the saved flags, because Send and Receive rely on blocking calls bounded by the
    // socket time-outs.
    return fcntl(fd, F_SETFL, flags) == 0 ? NetStatus::Ok : NetStatus::Failed;
}

}  // namespace

NetStatus TcpClient::Connect(const std::string& address, int port, int connectTimeoutMs, int sendTimeoutMs,
                             int receiveTimeoutMs)
{
    Close();
    const std::optional<Ipv4Bytes> bytes = ParseIpv4(address);
    // The port range is checked before the cast to 16 bits below, which would turn 65616 into 80.
    if (!bytes || !IsAddressAllowed(address) || port < 1 || port > 65535) return NetStatus::NotAllowed;

    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    // The bytes are already in network order, so unlike the port they need no conversion.
    std::memcpy(&target.sin_addr.s_addr, bytes->data(), bytes->size());

    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return NetStatus::Failed;
    const int one = 1;
    NetStatus status = NetStatus::Failed;
    // status stays Failed if any option cannot be set, and no connection is tried. TCP_NODELAY
    // sends small writes without waiting to merge them.
    if (SetTimeout(fd, SO_SNDTIMEO, sendTimeoutMs) && SetTimeout(fd, SO_RCVTIMEO, receiveTimeoutMs) &&
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) == 0)
        status = ConnectWithin(fd, target, connectTimeoutMs);
    if (status != NetStatus::Ok) {
        ::close(fd);
        return status;
    }
    m_Fd = fd;
    return NetStatus::Ok;
}

bool TcpClient::SetReceiveTimeout(int ms)
{
    const int fd = m_Fd.load();
    if (fd >= 0 && SetTimeout(fd, SO_RCVTIMEO, ms)) return true;
    // Failing to set the time-out ends the connection, so a caller that gets false must connect
    // again.
    Close();
    return false;
}

NetStatus TcpClient::Send(const uint8_t* data, size_t n)
{
    const int fd = m_Fd.load();
    if (fd < 0) return NetStatus::Closed;
    size_t sent = 0;
    // send may accept only part of the data, so the loop continues from the first unsent byte.
    // After an error some bytes may already have gone out.
    while (sent < n) {
        const ssize_t result = ::send(fd, data + sent, n - sent, MSG_NOSIGNAL);
        if (result < 0) {
            if (errno == EINTR) continue;
            return StatusOfErrno(errno);
        }
        sent += static_cast<size_t>(result);
    }
    return NetStatus::Ok;
}

NetStatus TcpClient::Receive(uint8_t* buffer, size_t capacity, int& length)
{
    length = -1;
    const int fd = m_Fd.load();
    if (fd < 0) return NetStatus::Closed;
    ssize_t result;
    do {
        result = ::recv(fd, buffer, capacity, 0);
    } while (result < 0 && errno == EINTR);
    if (result < 0) return StatusOfErrno(errno);
    // Zero bytes mean that the peer ended its side in order. A capacity of 0 would give the same
    // result, so it must be positive.
    if (result == 0) return NetStatus::Closed;
    length = static_cast<int>(result);
    return NetStatus::Ok;
}

void TcpClient::Close()
{
    // The atomic swap hands the descriptor to one caller only, so simultaneous closes cannot close
    // it twice.
    const int fd = m_Fd.exchange(-1);
    if (fd < 0) return;
    shutdown(fd, SHUT_RDWR);  // wakes a receive pending on another thread
    ::close(fd);
}
