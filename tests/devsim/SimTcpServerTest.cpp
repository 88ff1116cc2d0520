/*
 * Runs the simulated device behind a TCP server on loopback and checks who gets served and by
 * which unit. Each test starts the server on port 0, asks it for the port it got and connects
 * TcpClients to that. A client sends the version request and gathers the 27-byte reply, which may
 * come in pieces. The server holds one client at a time, and a connection stays with the unit that
 * was current when it was made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devsim/DeviceSimulator.h"
#include "devsim/SimTcpServer.h"
#include "platform/TcpClient.h"

namespace {

const uint8_t kVersionRequest[] = {0x72, 0x72, 0x72, 0xEE, 0xA2, 0x01, 0x00, 0x09, 0x04, 0x00, 0x00, 0x00,
                                   0x08, 0x00, 0,    0,    0,    0,    0,    0,    0,    0,    0xA6, 0xAA};

// Reads until n bytes have come or the connection gives no more.
std::vector<uint8_t> ReceiveBytes(TcpClient& client, size_t n)
{
    std::vector<uint8_t> bytes;
    uint8_t buffer[400];
    int length = 0;
    // The size is checked first, so no further Receive waits once n bytes are there. A timeout, a
    // close or an error ends the loop with the bytes so far, and callers therefore check the size.
    while (bytes.size() < n && client.Receive(buffer, sizeof buffer, length) == NetStatus::Ok)
        bytes.insert(bytes.end(), buffer, buffer + length);
    return bytes;
}

TEST(SimTcpServerTest, ListensOnLoopbackOnlyOnAnEphemeralPort)
{
    DeviceSimulator device;
    SimTcpServer server(device);
    ASSERT_TRUE(server.Start(0));
    EXPECT_GT(server.Port(), 0);
    TcpClient client;
    EXPECT_EQ(client.Connect("127.0.0.1", server.Port(), 1000, 1000, 1000), NetStatus::Ok);
    TcpClient elsewhere;  // another loopback address is not served
    EXPECT_EQ(elsewhere.Connect("127.0.0.2", server.Port(), 1000, 1000, 1000), NetStatus::Refused);
}

TEST(SimTcpServerTest, OneClientAtATimeAndReconnectsAreAnswered)
{
    DeviceSimulator device;
    device.SetSplitSize(5);  // replies in pieces, as a module may send them
    SimTcpServer server(device);
    ASSERT_TRUE(server.Start(0));

    TcpClient first;
    ASSERT_EQ(first.Connect("127.0.0.1", server.Port(), 1000, 1000, 1000), NetStatus::Ok);
    ASSERT_EQ(first.Send(kVersionRequest, sizeof kVersionRequest), NetStatus::Ok);
    const std::vector<uint8_t> reply = ReceiveBytes(first, 27);
    ASSERT_EQ(reply.size(), 27u);
    EXPECT_EQ(reply[4], 0x53);

    TcpClient second;  // takes the place of the first
    ASSERT_EQ(second.Connect("127.0.0.1", server.Port(), 1000, 1000, 1000), NetStatus::Ok);
    ASSERT_EQ(second.Send(kVersionRequest, sizeof kVersionRequest), NetStatus::Ok);
    // The answer also proves that the server has taken the second client, so the first must be
    // closed by the check below.
    EXPECT_EQ(ReceiveBytes(second, 27), reply);
    int length = 0;
    uint8_t buffer[8];
    EXPECT_EQ(first.Receive(buffer, sizeof buffer, length), NetStatus::Closed);

    // Dropping the client leaves the server listening, and the third client connects without
    // another Start.
    server.DropClient();
    EXPECT_EQ(second.Receive(buffer, sizeof buffer, length), NetStatus::Closed);
    TcpClient third;
    ASSERT_EQ(third.Connect("127.0.0.1", server.Port(), 1000, 1000, 1000), NetStatus::Ok);
    ASSERT_EQ(third.Send(kVersionRequest, sizeof kVersionRequest), NetStatus::Ok);
    EXPECT_EQ(ReceiveBytes(third, 27), reply);
    EXPECT_EQ(server.ClientsAccepted(), 3);
}

// The version text a unit answers over client.
std::string AskVersion(TcpClient& client)
{
    // An empty string stands for any failure, be it a failed send or a short reply, and so never
    // equals an expected version.
    if (client.Send(kVersionRequest, sizeof kVersionRequest) != NetStatus::Ok) return {};
    const std::vector<uint8_t> reply = ReceiveBytes(client, 27);
    return reply.size() == 27 ? std::string(reply.begin() + 14, reply.begin() + 25) : std::string();
}

// Every module leaves the factory on the same address: a new client may reach another unit, while
// the one connected keeps the unit it has.
TEST(SimTcpServerTest, AnotherUnitAnswersTheClientsThatConnectAfterIt)
{
    // The server works on these very objects, as the frame counts at the end show, so both are
    // declared before it and outlive it.
    DeviceSimulator first;
    DeviceSimulator second;
    second.SetVersionText("KRQV-TB1.02");
    SimTcpServer server(first);
    ASSERT_TRUE(server.Start(0));
    TcpClient before;
    ASSERT_EQ(before.Connect("127.0.0.1", server.Port(), 1000, 1000, 1000), NetStatus::Ok);
    EXPECT_EQ(AskVersion(before), "KRQV-TB1.00");
    // The switch touches only later connections: the client already connected asks again and still
    // gets the first unit's text.
    server.AnswerNewClientsWith(second);
    EXPECT_EQ(AskVersion(before), "KRQV-TB1.00");
    TcpClient after;
    ASSERT_EQ(after.Connect("127.0.0.1", server.Port(), 1000, 1000, 1000), NetStatus::Ok);
    EXPECT_EQ(AskVersion(after), "KRQV-TB1.02");
    // The two questions of the earlier client went to the first unit, the one of the later client
    // to the second.
    EXPECT_EQ(first.FramesReceived(), 2);
    EXPECT_EQ(second.FramesReceived(), 1);
}

}  // namespace
