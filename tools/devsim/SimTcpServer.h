#pragma once
// The network module of the simulated processor: a TCP server on 127.0.0.1 only, one client at a
// time. A new client takes the place of the old one, whose connection is closed, so a program
// that reconnects is always answered. Another unit may take the module's address: every module
// leaves the factory with the same one.

#include <atomic>
#include <mutex>
#include <thread>

class DeviceSimulator;

class SimTcpServer {
public:
    explicit SimTcpServer(DeviceSimulator& device) : m_pDevice(&device), m_pNewClientDevice(&device) {}
    ~SimTcpServer() { Stop(); }
    SimTcpServer(const SimTcpServer&) = delete;
    SimTcpServer& operator=(const SimTcpServer&) = delete;

    // port 0: an ephemeral port, see Port().
    bool Start(int port = 0);
    void Stop();
    int Port() const { return m_nPort; }

    // Closes the client's connection, as a module that drops the link.
    void DropClient();
    // Clients accepted from now on are answered by device: another unit on the same address and
    // port. The client connected now keeps the unit it has.
    void AnswerNewClientsWith(DeviceSimulator& device) { m_pNewClientDevice = &device; }
    int ClientsAccepted() const { return m_nAccepted; }

private:
    void Run();
    void Wake();
    void CloseClient();
    bool PauseMs(int ms);  // false when the server stops or the client is dropped meanwhile

    DeviceSimulator* m_pDevice;  // the serving thread's own: the unit that answers the client
    std::atomic<DeviceSimulator*> m_pNewClientDevice;
    int m_ListenFd = -1;
    int m_ClientFd = -1;  // the serving thread's own
    int m_WakePipe[2] = {-1, -1};
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bDrop{false};
    std::atomic<int> m_nAccepted{0};
    int m_nPort = 0;
    std::thread m_Thread;
};
