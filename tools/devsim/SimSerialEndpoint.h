#pragma once
// The simulated processor on a serial line: a pseudo-terminal pair whose device side this endpoint
// serves; the program opens the other side by its path, as it would a real port.

#include <atomic>
#include <string>
#include <thread>

class DeviceSimulator;

class SimSerialEndpoint {
public:
    explicit SimSerialEndpoint(DeviceSimulator& device);
    ~SimSerialEndpoint();
    SimSerialEndpoint(const SimSerialEndpoint&) = delete;
    SimSerialEndpoint& operator=(const SimSerialEndpoint&) = delete;

    // Makes the pair and starts serving it; false when the system gives no pseudo-terminal.
    bool Start();
    void Stop();
    // The path the program opens ("/dev/pts/N"); empty before Start.
    const std::string& PortPath() const { return m_PortPath; }
    // The line drops: the device side closes, so the program's side hangs up.
    void DropLine();

private:
    void Serve(std::stop_token stop);
    void CloseDeviceSide();

    DeviceSimulator& m_Device;
    std::atomic<int> m_nMaster{-1};
    int m_nKeepOpen = -1;  // the program's side held open here too, so the pair stays up between opens
    std::string m_PortPath;
    std::jthread m_Thread;
};
