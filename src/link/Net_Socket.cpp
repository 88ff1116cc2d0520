/*
 * Carries the bytes exchanged with the module over one TCP socket and decides when that socket may
 * be opened. The watch thread runs PollReachability, which looks for a local adapter on the
 * module's subnet, pings the module and raises m_bReachable; Connect refuses until that flag is up
 * and then pings once more. Received bytes land in the shared g_NetRxBuffer. Address and port are
 * process-wide and read again at each connect, so a change does not touch a connection that is
 * already open.
 */
#include "link/Net_Socket.h"

#include <QDebug>

#include <mutex>

#include "link/LinkNotify.h"
#include "link/LinkState.h"
#include "link/Ping_Net_Thread.h"
#include "link/UpdateFile.h"
#include "platform/NetAddress.h"
#include "platform/PingProbe.h"

namespace {

constexpr int kShortReceiveBytes = 16;

std::mutex g_DeviceIpLock;  // the settings dialog writes it while the watch reads it
std::string g_DeviceIp = kFactoryDeviceIp;
std::atomic<int> g_DevicePort{kFactoryDevicePort};

}  // namespace

std::string GetDeviceIp()
{
    std::lock_guard<std::mutex> lock(g_DeviceIpLock);
    return g_DeviceIp;
}

bool SetDeviceIp(const std::string& address)
{
    if (!ParseIpv4(address)) return false;
    std::lock_guard<std::mutex> lock(g_DeviceIpLock);
    g_DeviceIp = address;
    return true;
}

int GetDevicePort()
{
    return g_DevicePort;
}

bool SetDevicePort(int port)
{
    if (port < 1 || port > 65535) return false;
    g_DevicePort = port;
    return true;
}

void ResetDeviceAddress()
{
    SetDeviceIp(kFactoryDeviceIp);
    g_DevicePort = kFactoryDevicePort;
}

bool IsOnDeviceSubnet(const AdapterAddress& adapter, const Ipv4Bytes& device)
{
    bool anyFull = false;
    for (size_t i = 0; i < device.size(); ++i) {
        if (adapter.mask[i] != 255) continue;
        anyFull = true;
        if (adapter.address[i] != device[i]) return false;
    }
    return anyFull;
}

CNet_Socket::CNet_Socket(const LinkTimings& timings, AdapterSource adapters, PingRunner ping)
    : m_Timings(timings), m_Adapters(std::move(adapters)), m_Ping(std::move(ping))
{
    if (!m_Ping) {
        m_Ping = [](const std::string& address, int timeoutMs, const std::function<bool()>& keepGoing) {
            return PingProbe().Ping(address, timeoutMs, keepGoing);
        };
    }
    // Created last because the thread runs at once and its step uses the members set above. No
    // step comes before StartPolling arms the timer.
    m_pWatchThread = std::make_unique<CPing_Net_Thread>([this](CPing_Net_Thread& watch) { PollReachability(watch); });
}

CNet_Socket::~CNet_Socket()
{
    // The watch step uses this object, so its thread is joined before the members go.
    StopPolling(false);
    m_pWatchThread.reset();
    Close();
}

void CNet_Socket::StartPolling()
{
    if (m_pWatchThread) m_pWatchThread->StartTimer(m_Timings.watchPeriodMs);
}

void CNet_Socket::StopPolling(bool keepThread)
{
    if (!m_pWatchThread) return;
    m_pWatchThread->StopTimer();
    // Quit is final: a later StartPolling arms the timer, but no thread is left to run a step.
    if (!keepThread) m_pWatchThread->Quit();
}

bool CNet_Socket::Connect()
{
    const std::string address = GetDeviceIp();
    if (!IsAddressAllowed(address)) {
        qWarning("Network link refused: %s is not a loopback address (SORV_LOOPBACK_ONLY=1)", address.c_str());
        return false;
    }
    if (!m_bReachable || !PingDevice()) return false;
    // Counted before the attempt, so a failed connect changes the number too. A close followed by
    // a connect adds two; compare for a difference, not for one more.
    ++m_nConnectionCount;
    m_nReceiveTimeoutMs = -1;
    const bool connected = m_Socket.Connect(address, GetDevicePort(), m_Timings.netConnectMs, m_Timings.netSendMs,
                                            m_Timings.netReceiveMs) == NetStatus::Ok;
    if (connected) m_nReceiveTimeoutMs = m_Timings.netReceiveMs;
    return connected;
}

bool CNet_Socket::Close()
{
    m_Socket.Close();
    ++m_nConnectionCount;
    m_nReceiveTimeoutMs = -1;
    return true;
}

bool CNet_Socket::Send(const uint8_t* data, int length)
{
    // A negative length is refused before the cast, which would turn -1 into a huge size.
    return length >= 0 && m_Socket.Send(data, static_cast<size_t>(length)) == NetStatus::Ok;
}

NetStatus CNet_Socket::ReceiveInto(int capacity, int& length)
{
    // Each receive writes from the start of g_NetRxBuffer, so the earlier bytes must be used
    // first. The capacity must not exceed that buffer.
    return m_Socket.Receive(g_NetRxBuffer, static_cast<size_t>(capacity), length);
}

NetStatus CNet_Socket::Receive(int& length)
{
    return ReceiveInto(kNetRxBufferSize, length);
}

NetStatus CNet_Socket::ReceiveShort(int& length)
{
    return ReceiveInto(kShortReceiveBytes, length);
}

bool CNet_Socket::SetReceiveTimeout(int ms)
{
    // The remembered value counts only while the socket is open; on a closed one the call goes
    // through and its failure is reported.
    if (ms == m_nReceiveTimeoutMs && m_Socket.IsOpen()) return true;
    const bool set = m_Socket.SetReceiveTimeout(ms);
    m_nReceiveTimeoutMs = set ? ms : -1;
    return set;
}

bool CNet_Socket::IsDeviceSubnetPresent()
{
    const std::optional<Ipv4Bytes> device = ParseIpv4(GetDeviceIp());
    if (!device) return false;
    for (const AdapterAddress& adapter : m_Adapters())
        if (IsOnDeviceSubnet(adapter, *device)) return true;
    return false;
}

bool CNet_Socket::PingWhile(const std::function<bool()>& keepGoing)
{
    const std::string address = GetDeviceIp();
    return IsAddressAllowed(address) && m_Ping(address, m_Timings.pingMs, keepGoing);
}

bool CNet_Socket::PingDevice()
{
    // The empty function means there is no condition for going on; a ping runner handed to the
    // constructor must accept it.
    return PingWhile({});
}

// Once m_bReachable is up, a step checks only the address and the adapter, so a module that falls
// silent is not noticed here. ClearReachable, or losing the adapter, makes the next steps ping and
// post again.
int CNet_Socket::PollReachability(CPing_Net_Thread& watch)
{
    if (!IsAddressAllowed(GetDeviceIp())) {
        if (!m_bGuardWarned)
            qWarning("Network watch refused: %s is not a loopback address (SORV_LOOPBACK_ONLY=1)",
                     GetDeviceIp().c_str());
        m_bGuardWarned = true;
        m_bReachable = 0;
        watch.Pause(m_Timings.watchPauseMs);
        return 0;
    }
    if (!IsDeviceSubnetPresent()) {
        if (!watch.IsActive()) return 0;
        m_bReachable = 0;
        watch.Pause(m_Timings.watchPauseMs);
        return 0;
    }
    if (!watch.IsActive()) return 0;
    if (!m_bReachable) {
        // Tied to the timer so that the runner can give up early: StopTimer waits for the running
        // step to end.
        if (!PingWhile([&watch] { return watch.IsActive(); })) {
            watch.Pause(m_Timings.watchPauseMs);
            return 0;
        }
        // The module restarts after a firmware update before it takes a connection.
        if (g_bFirmwareDone && !watch.Pause(m_Timings.firmwareRestartMs)) return 0;
        // Cleared only after the full pause; if the pause was cut short the flag stays, and a
        // later step waits again.
        g_bFirmwareDone = 0;
        // Set before the post, so the view's connect finds the module reachable.
        m_bReachable = 1;
        if (g_pLinkNotifyWnd) g_pLinkNotifyWnd->PostLinkMessage(WM_NET_REACHABLE, 0, 0);
    }
    if (!watch.IsActive()) return 0;
    watch.Pause(m_Timings.watchPauseMs);
    return m_bReachable;
}
