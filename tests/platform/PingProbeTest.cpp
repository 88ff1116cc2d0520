/*
 * Runs the ping probe against a shell script, which lets a test choose the exit code or a hang and
 * see whether a process was started at all. Only exit code zero counts as an answer; a missing
 * program, a hang past the time-out, a stop request and a refused address all give false.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/PingProbe.h"

namespace {

namespace fs = std::filesystem;

// A stand-in for the system ping that notes its arguments and behaves as the body says.
class FakePing {
public:
    explicit FakePing(const std::string& body)
    {
        // The process id keeps parallel runs apart, and the counter keeps the fakes within one run
        // apart.
        m_Folder =
            fs::temp_directory_path() / ("sorv-ping-" + std::to_string(getpid()) + "-" + std::to_string(s_nNext++));
        fs::create_directories(m_Folder);
        // The script notes its arguments before the body runs, so Ran holds even for a ping that
        // fails or hangs. The temporary stream closes at the end of this statement, so the script
        // is complete before it is started.
        std::ofstream(Program()) << "#!/bin/sh\nprintf '%s\\n' \"$*\" > '" << Marker().string() << "'\n"
                                 << body << "\n";
        fs::permissions(Program(), fs::perms::owner_all);
    }
    ~FakePing() { fs::remove_all(m_Folder); }
    fs::path Program() const { return m_Folder / "ping"; }
    fs::path Marker() const { return m_Folder / "ran"; }
    bool Ran() const { return fs::exists(Marker()); }
    std::string Arguments() const
    {
        std::string line;
        std::getline(std::ifstream(Marker()), line);
        return line;
    }
    PingProbe Probe() const { return PingProbe(QString::fromStdString(Program().string())); }

private:
    static inline int s_nNext = 0;
    fs::path m_Folder;
};

TEST(PingProbeTest, AnsweredWhenPingExitsZero)
{
    FakePing answers("exit 0");
    EXPECT_TRUE(answers.Probe().Ping("127.0.0.1", 2000, {}));
    // The limit of 2000 ms reaches ping as 3 whole seconds, more than was asked for.
    EXPECT_EQ(answers.Arguments(), "-n -c 1 -W 3 127.0.0.1");

    FakePing silent("exit 1");
    EXPECT_FALSE(silent.Probe().Ping("127.0.0.1", 2000, {}));
    EXPECT_TRUE(silent.Ran());

    bool fromWatchThread = false;  // the watch pings from a thread of its own
    std::thread([&] { fromWatchThread = answers.Probe().Ping("127.0.0.1", 2000, {}); }).join();
    EXPECT_TRUE(fromWatchThread);

    PingProbe missing("/nonexistent/ping");
    EXPECT_FALSE(missing.Ping("127.0.0.1", 2000, {}));
}

TEST(PingProbeTest, APingThatHangsIsKilledAtItsTimeOutOrOnStop)
{
    // exec replaces the shell with sleep, so killing the started process ends the sleep too and
    // leaves no child behind.
    FakePing hangs("exec sleep 30");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(hangs.Probe().Ping("127.0.0.1", 100, {}));
    // The callback's false means stop, so this call ends long before its 20 seconds.
    EXPECT_FALSE(hangs.Probe().Ping("127.0.0.1", 20000, [] { return false; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(PingProbeTest, RefusedAddressesStartNoProcess)
{
    FakePing answers("exit 0");
    for (const char* address : {"1.2.3", "127.1", "01.2.3.4", "1.2.3.4;x", "-c1", "", "10.10.100.254"})
        EXPECT_FALSE(answers.Probe().Ping(address, 2000, {})) << '"' << address << '"';
    EXPECT_FALSE(answers.Ran());
}

}  // namespace
