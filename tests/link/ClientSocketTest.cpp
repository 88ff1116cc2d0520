/*
 * Connects a CClientSocket to a local QTcpServer and plays the device from the server's side. A
 * request is queued in the command channel, the simulator turns its bytes into a reply, and the
 * peer socket sends that to the socket under test. The tests cover both ways of receiving, by
 * readiness with the parser attached and by a blocking call with a time limit. No event loop runs,
 * so Qt's waitFor calls and the blocking receive move the data. The queue and the model are
 * globals or shared state, reset before each test.
 */
#include <gtest/gtest.h>

#include <QTcpServer>

#include <chrono>
#include <memory>
#include <mutex>

#include "CoreApplication.h"
#include "devsim/DeviceSimulator.h"
#include "link/ClientSocket.h"
#include "link/Frames.h"
#include "link/KTVCommand.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"

namespace {

class ClientSocketTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The application object has to exist before the sockets below are opened.
        EnsureCoreApplication();
        ResetModelState();
        ResetLinkState();
        ASSERT_TRUE(m_Server.listen(QHostAddress::LocalHost));
        m_pSocket = std::make_unique<CClientSocket>(kLimitMs);
        m_pSocket->connectToHost(QHostAddress::LocalHost, m_Server.serverPort());
        ASSERT_TRUE(m_pSocket->waitForConnected(2000));
        // Both ends are waited for, as the client can be connected before the server has handed
        // out its peer socket.
        ASSERT_TRUE(m_Server.waitForNewConnection(2000));
        // The server owns this socket as its parent, so the raw pointer is not deleted here.
        m_pPeer = m_Server.nextPendingConnection();
        ASSERT_NE(m_pPeer, nullptr);
    }

    // The device's answer to the head packet, sent by the peer.
    void PeerAnswersHead()
    {
        // The lock is held while head is in use, since the pointer refers to a packet the queue
        // owns.
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        const CSendData* head = m_Command.GetHeadCommand();
        for (const auto& piece : m_Device.OnHostBytes(head->GetData(), head->GetLength())) {
            m_pPeer->write(reinterpret_cast<const char*>(piece.data()), static_cast<qint64>(piece.size()));
        }
        // Without an event loop the written bytes could stay in Qt's buffer; flush hands them to
        // the system.
        m_pPeer->flush();
    }

    static constexpr int kLimitMs = 30;
    QTcpServer m_Server;
    QTcpSocket* m_pPeer = nullptr;
    std::unique_ptr<CClientSocket> m_pSocket;
    CKTVCommand m_Command;
    DeviceSimulator m_Device;
};

TEST_F(ClientSocketTest, ReceivedRepliesGoToTheParser)
{
    m_pSocket->SetCommand(&m_Command);
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        m_Command.AddCommand(BuildSystemRequestFrame(SYS_VERSION, 0));
    }
    PeerAnswersHead();
    // The parser runs inside this wait, so the results can be checked as soon as it returns.
    ASSERT_TRUE(m_pSocket->waitForReadyRead(2000));
    EXPECT_EQ(m_Command.GetCommandCount(), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_DeviceVersion)), "KRQV-TB1.00");
}

TEST_F(ClientSocketTest, WithoutACommandChannelTheBytesAreOnlyTaken)
{
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        m_Command.AddCommand(BuildSystemRequestFrame(SYS_VERSION, 0));
    }
    PeerAnswersHead();
    ASSERT_TRUE(m_pSocket->waitForReadyRead(2000));
    // The socket has emptied its buffer, yet the request stays queued because no parser saw the
    // reply.
    EXPECT_EQ(m_pSocket->bytesAvailable(), 0);
    EXPECT_EQ(m_Command.GetCommandCount(), 1);
}

TEST_F(ClientSocketTest, BlockingReceiveTakesWhatArrives)
{
    m_pPeer->write("abc", 3);
    m_pPeer->flush();
    EXPECT_EQ(m_pSocket->ReceiveIntoBuffer(2000), 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_NetRxBuffer), 3), "abc");
    EXPECT_EQ(m_pSocket->ReceiveIntoBuffer(10), -1);  // nothing more within the wait
    EXPECT_EQ(m_pSocket->state(), QAbstractSocket::ConnectedState);
}

TEST_F(ClientSocketTest, TimedBlockingCallIsCancelledPastTheLimit)
{
    m_pSocket->StartTiming();
    const auto start = std::chrono::steady_clock::now();
    // The call may wait 5000 ms but the limit is 30 ms, so the elapsed time shows which of the two
    // ended it.
    EXPECT_EQ(m_pSocket->ReceiveIntoBuffer(5000), -1);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(kLimitMs));
    EXPECT_LT(took, std::chrono::seconds(2));
    // The cancelled call ends the timing itself and also drops the connection.
    EXPECT_FALSE(m_pSocket->IsTiming());
    EXPECT_EQ(m_pSocket->state(), QAbstractSocket::UnconnectedState);
}

TEST_F(ClientSocketTest, StoppedTimingLetsTheCallRunItsCourse)
{
    m_pSocket->StartTiming();
    m_pSocket->StopTiming();
    // The wait of 60 ms outlasts the 30 ms limit. It ends in -1 as a cancelled call does, and only
    // the connected state tells the two apart.
    EXPECT_EQ(m_pSocket->ReceiveIntoBuffer(2 * kLimitMs), -1);
    EXPECT_EQ(m_pSocket->state(), QAbstractSocket::ConnectedState);
}

}  // namespace
