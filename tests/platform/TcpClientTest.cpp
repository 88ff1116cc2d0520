/*
 * Drives the TCP client against real sockets on loopback and checks that each way a connection can
 * fail gives its own status. The test plays the server through Listener: it connects first and
 * accepts afterwards, which works on one thread because the kernel completes the handshake for a
 * listening socket. The last test checks that a refused address is turned away without leaving a
 * descriptor open.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/TcpClient.h"

namespace {

// A listening socket on 127.0.0.1 with an ephemeral port; the test accepts by hand.
class Listener {
public:
    Listener()
    {
        m_Fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The zeroed port makes the kernel pick a free one at bind, and getsockname then reads
        // back which it was.
        bind(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_Fd, 2);
        getsockname(m_Fd, reinterpret_cast<sockaddr*>(&address), &size);
        m_nPort = ntohs(address.sin_port);
    }
    ~Listener() { ::close(m_Fd); }
    int Port() const { return m_nPort; }
    int Accept() { return accept(m_Fd, nullptr, nullptr); }

private:
    int m_Fd = -1;
    int m_nPort = 0;
};

// Counts this process's open descriptors. The scan holds one itself, which is in both counts and
// so cancels out when they are compared.
size_t OpenDescriptors()
{
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator{}));
}

TEST(TcpClientTest, SendsAndReceivesOverLoopback)
{
    Listener listener;
    TcpClient client;
    ASSERT_EQ(client.Connect("127.0.0.1", listener.Port(), 1000, 1000, 1000), NetStatus::Ok);
    const int peer = listener.Accept();
    const uint8_t frame[] = {0x72, 0x72, 0x72, 0xEE};
    ASSERT_EQ(client.Send(frame, sizeof frame), NetStatus::Ok);
    uint8_t got[8]{};
    ASSERT_EQ(recv(peer, got, sizeof got, 0), 4);
    ASSERT_EQ(::send(peer, "\x51\xAA", 2, 0), 2);
    int length = 0;
    EXPECT_EQ(client.Receive(got, sizeof got, length), NetStatus::Ok);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(got[0], 0x51);
    ::close(peer);
}

TEST(TcpClientTest, FailuresMapToTimeoutClosedResetAndRefused)
{
    Listener listener;
    TcpClient client;
    uint8_t buffer[8];
    int length = 0;

    // The last argument limits the receive and is short here, because the first Receive is meant
    // to run into it.
    ASSERT_EQ(client.Connect("127.0.0.1", listener.Port(), 1000, 1000, 30), NetStatus::Ok);
    int peer = listener.Accept();
    EXPECT_EQ(client.Receive(buffer, sizeof buffer, length), NetStatus::Timeout);
    EXPECT_EQ(length, -1);
    ::close(peer);
    // The time-out did not end the connection: the same client now sees the peer's orderly close.
    EXPECT_EQ(client.Receive(buffer, sizeof buffer, length), NetStatus::Closed);

    ASSERT_EQ(client.Connect("127.0.0.1", listener.Port(), 1000, 1000, 1000), NetStatus::Ok);
    peer = listener.Accept();
    const linger abort{1, 0};  // close with a reset
    // Lingering for zero seconds makes close send RST instead of FIN, which is what tells Reset
    // from Closed.
    setsockopt(peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(peer);
    EXPECT_EQ(client.Receive(buffer, sizeof buffer, length), NetStatus::Reset);

    client.Close();
    EXPECT_EQ(client.Send(buffer, 1), NetStatus::Closed);

    int port;
    {
        Listener gone;
        // The listener closes at the end of this scope, which leaves a port number that was just
        // in use and now has nobody listening.
        port = gone.Port();
    }
    EXPECT_EQ(client.Connect("127.0.0.1", port, 1000, 1000, 1000), NetStatus::Refused);
    EXPECT_FALSE(client.IsOpen());
}

TEST(TcpClientTest, TheGuardRefusesOtherAddressesWithoutOpeningASocket)
{
    TcpClient client;
    const size_t before = OpenDescriptors();
    for (const char* address : {"10.10.100.254", "192.0.2.1", "127.1", "-c1"})
        EXPECT_EQ(client.Connect(address, 8899, 1000, 1000, 1000), NetStatus::NotAllowed) << address;
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_FALSE(client.IsOpen());
}

}  // namespace
