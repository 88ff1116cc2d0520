/*
 * Runs the ping program as a child process and waits for it in short slices, so that both the
 * deadline and keepGoing can end it early. The address guard comes before the process is even set
 * up.
 */
#include "platform/PingProbe.h"

#include <QProcess>

#include <chrono>

#include "platform/NetAddress.h"

namespace {

constexpr int kWaitSliceMs = 20;  // how soon a stop request ends the wait

}  // namespace

QStringList PingProbe::Arguments(const std::string& address)
{
    return {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"),
            QStringLiteral("-W"), QStringLiteral("3"),  QString::fromStdString(address)};
}

bool PingProbe::Ping(const std::string& address, int timeoutMs, const std::function<bool()>& keepGoing) const
{
    if (!IsAddressAllowed(address)) return false;
    QProcess process;
    process.setProgram(m_Program);
    process.setArguments(Arguments(address));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(timeoutMs)) return false;

    // The clock starts once the process runs, so starting and running may each take up to
    // timeoutMs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(kWaitSliceMs)) {
        // waitForFinished also returns false for a process that has already ended, which must not
        // be taken for a time-out.
        if (process.state() == QProcess::NotRunning) break;
        if (std::chrono::steady_clock::now() >= deadline || (keepGoing && !keepGoing())) {
            process.kill();
            // Collects the killed child before QProcess is destroyed, waiting one second at most.
            process.waitForFinished(1000);
            return false;
        }
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
