/*
 * Runs a loopback TCP server on one thread that polls a wake pipe, the listening socket and the
 * current client, and sends the DeviceSimulator's replies back to that client. Stop and DropClient
 * set an atomic flag first and then write to the pipe, so the thread finds the flag set when poll
 * returns. While the thread runs, it alone handles the client socket; Stop closes descriptors only
 * after joining it.
 */
#include "devsim/SimTcpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "devsim/DeviceSimulator.h"

namespace {

bool SendAll(int fd, const uint8_t* data, size_t n)
{
    while (n > 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE,
        // which would end the process.
        const ssize_t sent = ::send(fd, data, n, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        data += sent;
        n -= static_cast<size_t>(sent);
    }
    return true;
}

}  // namespace

bool SimTcpServer::Start(int port)
{
    Stop();
    // Must follow Stop, which sets the flag; left set, Run would return at once.
    m_bStop = false;
    // Non-blocking at both ends: Run's drain loop ends when the pipe is empty, and Wake cannot
    // hang on a full one.
    if (pipe2(m_WakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    m_ListenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never any other interface
    socklen_t size = sizeof address;
    // The chain stops at the first failure, and Stop then closes whatever was opened. getsockname
    // overwrites address with the bound one, so port 0 yields the port the system picked.
    if (m_ListenFd < 0 || setsockopt(m_ListenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
        bind(m_ListenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_ListenFd, 4) != 0 ||
        getsockname(m_ListenFd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        Stop();
        return false;
    }
    m_nPort = ntohs(address.sin_port);
    m_Thread = std::thread([this] { Run(); });
    return true;
}

void SimTcpServer::Stop()
{
    m_bStop = true;
    Wake();
    if (m_Thread.joinable()) m_Thread.join();
    CloseClient();
    for (int* fd : {&m_ListenFd, &m_WakePipe[0], &m_WakePipe[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

void SimTcpServer::DropClient()
{
    m_bDrop = true;
    Wake();
}

void SimTcpServer::Wake()
{
    if (m_WakePipe[1] >= 0) {
        const char byte = 1;
        // A full pipe already holds bytes that wake the thread, so a failed write loses nothing.
        [[maybe_unused]] ssize_t ignored = ::write(m_WakePipe[1], &byte, 1);
    }
}

void SimTcpServer::CloseClient()
{
    if (m_ClientFd >= 0) ::close(m_ClientFd);
    m_ClientFd = -1;
}

bool SimTcpServer::PauseMs(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!m_bStop && !m_bDrop) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) return true;
        // The wake byte is left in the pipe: the flag ends this loop, and Run drains the byte
        // later.
        pollfd wake{m_WakePipe[0], POLLIN, 0};
        poll(&wake, 1, static_cast<int>(left));
    }
    return false;
}

void SimTcpServer::Run()
{
    std::vector<uint8_t> buffer(1024);
    while (!m_bStop) {
        // The exchange consumes the request, so one drop does not also close a client accepted
        // later.
        if (m_bDrop.exchange(false)) CloseClient();
        pollfd fds[3] = {{m_WakePipe[0], POLLIN, 0}, {m_ListenFd, POLLIN, 0}, {m_ClientFd, POLLIN, 0}};
        // Without a client the third entry is left out of the poll and its revents stay 0.
        if (poll(fds, m_ClientFd >= 0 ? 3 : 2, -1) < 0 && errno != EINTR) break;
        if (fds[0].revents & POLLIN) {
            char drain[16];
            while (::read(m_WakePipe[0], drain, sizeof drain) > 0) {
            }
            // Back to the flags before any socket is served; poll reports sockets that are still
            // ready again.
            continue;
        }
        if (fds[1].revents & POLLIN) {
            const int client = accept4(m_ListenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                // The old client goes only once a new one has really been accepted.
                CloseClient();
                const int one = 1;
                setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                m_ClientFd = client;
                // Fixed per connection here, so a later AnswerNewClientsWith leaves this client's
                // unit alone.
                m_pDevice = m_pNewClientDevice;
                ++m_nAccepted;
            }
        }
        if (m_ClientFd >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t n = ::recv(m_ClientFd, buffer.data(), buffer.size(), 0);
            if (n <= 0) {
                // 0 means the peer closed; an interrupted call keeps the connection, other errors
                // end it.
                if (n == 0 || errno != EINTR) CloseClient();
                continue;
            }
            const auto replies = m_pDevice->OnHostBytes(buffer.data(), static_cast<size_t>(n));
            // One pause covers all replies to this chunk. If it is cut short they are dropped, and
            // the top of the loop closes the client or ends.
            if (replies.empty() || !PauseMs(m_pDevice->ReplyDelayMs())) continue;
            for (const auto& reply : replies) {
                if (!SendAll(m_ClientFd, reply.data(), reply.size())) {
                    CloseClient();
                    break;
                }
            }
        }
    }
    CloseClient();
}
