/*
 * Serves a simulated device over a pseudo-terminal: a thread polls the master side, hands incoming
 * bytes to the DeviceSimulator and writes its replies back after their delay. Stop and DropLine
 * both join that thread before they close a descriptor, so Serve can keep using the number it
 * copied at its start.
 */
#include "devsim/SimSerialEndpoint.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "devsim/DeviceSimulator.h"

namespace {

// Bounds how long an idle Serve takes to notice a stop request.
constexpr int kPollSliceMs = 5;

// A pause that ends early when the endpoint stops.
void PauseUnlessStopped(std::stop_token stop, int ms)
{
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate is never true, so a spurious wake-up does not shorten the pause; only the time
    // or the stop token ends it.
    wake.wait_for(lock, stop, std::chrono::milliseconds(ms), [] { return false; });
}

bool WriteAll(int fd, const uint8_t* data, size_t n)
{
    while (n > 0) {
        // write may take only part: of 100 bytes with 60 taken, the next round offers the
        // remaining 40.
        const ssize_t written = ::write(fd, data, n);
        if (written < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        data += written;
        n -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

SimSerialEndpoint::SimSerialEndpoint(DeviceSimulator& device) : m_Device(device) {}

SimSerialEndpoint::~SimSerialEndpoint()
{
    Stop();
}

bool SimSerialEndpoint::Start()
{
    Stop();
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) return false;
    char name[128];
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        return false;
    }
    // Raw bytes both ways: no echo, no line editing, no newline translation.
    termios tio{};
    if (::tcgetattr(master, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(master, TCSANOW, &tio);
    }
    m_nKeepOpen = ::open(name, O_RDWR | O_NOCTTY);
    m_PortPath = name;
    m_nMaster = master;
    // Started last, because Serve reads m_nMaster once, at its beginning.
    m_Thread = std::jthread([this](std::stop_token stop) { Serve(stop); });
    return true;
}

void SimSerialEndpoint::Stop()
{
    // Not joinable before Start or after an earlier join, so repeated calls do no harm.
    if (m_Thread.joinable()) {
        m_Thread.request_stop();
        m_Thread.join();
    }
    CloseDeviceSide();
    if (m_nKeepOpen >= 0) ::close(m_nKeepOpen);
    m_nKeepOpen = -1;
}

void SimSerialEndpoint::DropLine()
{
    if (m_Thread.joinable()) {
        m_Thread.request_stop();
        m_Thread.join();
    }
    // Without the keeping descriptor the program's side is the last one, so it sees the hang-up.
    if (m_nKeepOpen >= 0) ::close(m_nKeepOpen);
    m_nKeepOpen = -1;
    CloseDeviceSide();
}

void SimSerialEndpoint::CloseDeviceSide()
{
    // The exchange hands the descriptor to one caller only, so a Stop after DropLine does not
    // close it twice.
    const int master = m_nMaster.exchange(-1);
    if (master >= 0) ::close(master);
}

void SimSerialEndpoint::Serve(std::stop_token stop)
{
    const int master = m_nMaster;
    std::vector<uint8_t> buffer(512);
    while (!stop.stop_requested()) {
        pollfd fd{master, POLLIN, 0};
        const int ready = ::poll(&fd, 1, kPollSliceMs);
        if (ready <= 0 || !(fd.revents & POLLIN)) continue;
        const ssize_t n = ::read(master, buffer.data(), buffer.size());
        if (n <= 0) continue;
        for (const auto& piece : m_Device.OnHostBytes(buffer.data(), static_cast<size_t>(n))) {
            // The delay applies to each piece: three pieces at 20 ms take about 60 ms in all.
            if (const int delay = m_Device.ReplyDelayMs(); delay > 0) PauseUnlessStopped(stop, delay);
            // The pause may have been cut short by a stop, so this is checked again before
            // writing. A failed write ends the serving thread.
            if (stop.stop_requested() || !WriteAll(master, piece.data(), piece.size())) return;
        }
    }
}
