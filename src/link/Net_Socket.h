#pragma once
// The TCP link to the device's network module and the watch that tells the view when the module
// can be reached: a local adapter on the module's subnet, and the module answering a ping.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/LinkTimings.h"
#include "platform/NetAdapters.h"
#include "platform/TcpClient.h"

class CPing_Net_Thread;

constexpr const char* kFactoryDeviceIp = "10.10.100.254";  // the module's own network
constexpr int kFactoryDevicePort = 8899;

// g_DeviceIp and g_DevicePort. The address is dotted IPv4 text: a setter refuses anything else
// and leaves the value as it was.
std::string GetDeviceIp();
bool SetDeviceIp(const std::string& address);
int GetDevicePort();
bool SetDevicePort(int port);
void ResetDeviceAddress();  // the module's factory address and port

// The adapter is on the device's subnet when its mask has at least one byte 255 and the adapter
// and the device agree in every byte where the mask is 255.
bool IsOnDeviceSubnet(const AdapterAddress& adapter, const Ipv4Bytes& device);

class CNet_Socket {
public:
    using AdapterSource = std::function<std::vector<AdapterAddress>()>;
    using PingRunner =
        std::function<bool(const std::string& address, int timeoutMs, const std::function<bool()>& keepGoing)>;

    // Starts the watch thread with its timer disarmed. The system's adapters and ping by default.
    explicit CNet_Socket(const LinkTimings& timings = {}, AdapterSource adapters = ListAdapters, PingRunner ping = {});
    ~CNet_Socket();
    CNet_Socket(const CNet_Socket&) = delete;
    CNet_Socket& operator=(const CNet_Socket&) = delete;

    // Arms the watch (every watchPeriodMs).
    void StartPolling();
    // Disarms it; without keepThread the watch thread ends too.
    void StopPolling(bool keepThread);

    // Only to a module found reachable that answers a fresh ping.
    bool Connect();
    bool Close();
    bool Send(const uint8_t* data, int length);
    // One receive into g_NetRxBuffer, at most 400 bytes; length = bytes, -1 when not Ok.
    NetStatus Receive(int& length);
    NetStatus ReceiveShort(int& length);  // at most 16 bytes (firmware replies)
    // On failure the connection is closed. The socket is told only when the time-out changes.
    bool SetReceiveTimeout(int ms);
    // Counts every close and every connect, so a reader can tell that its bytes come from a new
    // connection.
    unsigned ConnectionCount() const { return m_nConnectionCount.load(); }

    bool IsDeviceSubnetPresent();
    bool PingDevice();
    // One step of the watch: posts WM_NET_REACHABLE when the module turns reachable.
    int PollReachability(CPing_Net_Thread& watch);

    bool IsReachable() const { return m_bReachable.load() != 0; }
    void ClearReachable() { m_bReachable = 0; }

private:
    bool PingWhile(const std::function<bool()>& keepGoing);
    NetStatus ReceiveInto(int capacity, int& length);

    LinkTimings m_Timings;
    AdapterSource m_Adapters;
    PingRunner m_Ping;
    TcpClient m_Socket;
    std::atomic<int> m_bReachable{0};
    std::atomic<unsigned> m_nConnectionCount{0};
    int m_nReceiveTimeoutMs = -1;  // what the open socket has, -1 unknown
    bool m_bGuardWarned = false;  // the watch's refusal is told once
    std::unique_ptr<CPing_Net_Thread> m_pWatchThread;
};
