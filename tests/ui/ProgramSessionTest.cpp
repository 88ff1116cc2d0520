#include <gtest/gtest.h>

#include <QProcess>

#include <chrono>
#include <thread>

#include "devsim/DeviceSimulator.h"
#include "devsim/SimTcpServer.h"

namespace {

using namespace std::chrono_literals;

// The program itself, started against the simulated processor on 127.0.0.1, as a session runs it.
class ProgramSessionTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_Server.Start()); }

    bool StartProgram()
    {
        m_Program.setProgram(QStringLiteral(SORV_PROGRAM_PATH));
        m_Program.setArguments(
            {"--lang", "en", "--device-address", "127.0.0.1", "--device-port", QString::number(m_Server.Port())});
        m_Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_Program.start();
        return m_Program.waitForStarted(5000);
    }

    // Until the device has taken count frames: the connect steps and part of the full read.
    bool WaitForFrames(int count, std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (m_Device.FramesReceived() < count) {
            if (std::chrono::steady_clock::now() > end || m_Program.state() != QProcess::Running) return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    DeviceSimulator m_Device;
    SimTcpServer m_Server{m_Device};
    QProcess m_Program;
};

// A session that ends (SIGTERM) in the middle of the full read, with the transfer dialog up,
// ends the program at once and cleanly: its own exit steps, then a normal exit.
TEST_F(ProgramSessionTest, TermDuringTheFullReadEndsTheProgramWithinTwoSeconds)
{
    m_Device.SetReplyDelayMs(40);  // the full read lasts seconds
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(WaitForFrames(12, 30s));
    const auto start = std::chrono::steady_clock::now();
    m_Program.terminate();
    ASSERT_TRUE(m_Program.waitForFinished(2000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(m_Program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_Program.exitCode(), 0);
}

}  // namespace
