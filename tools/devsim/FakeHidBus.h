#pragma once
// The simulator's HID devices: a bus of plugged-in devices, each answered by a DeviceSimulator,
// and handles onto it that stand in for the hidapi handle (one handle per copy of the program).
// Each arrival gets a new path, as the system gives a device that comes back. A device that
// restarts (its boot loader) leaves the bus once its last reply has been read and comes back
// after the restart delay under a new path.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Hid.h"

class DeviceSimulator;

class FakeHidBus {
public:
    // Plugs a device in and returns its new path. device may be null for a HID device that is
    // not ours (it never answers).
    std::string Plug(DeviceSimulator* device, uint16_t vendorId = 0x0483, uint16_t productId = 0x5750,
                     uint16_t release = 0x0200);
    void Unplug(const std::string& path);
    void DenyAccess(const std::string& path);  // opening it fails for lack of permission
    int ReportsWritten(const std::string& path) const;
    int ReportsUnread(const std::string& path) const;  // answers given and not read yet
    // How long a restarting device is away; below 0 it never comes back.
    void SetRestartDelayMs(int ms);
    // While held, the devices take what is written and answer it, but no answer can be read
    // until the hold is released: a test orders its steps around an answer on its way.
    void HoldAnswers(bool hold);
    int Arrivals() const;

private:
    friend class FakeHid;
    using Clock = std::chrono::steady_clock;
    struct PendingReport {
        Clock::time_point due;  // the device's reply delay
        std::vector<uint8_t> bytes;  // 64
    };
    struct Device {
        HidDeviceInfo info;
        DeviceSimulator* simulator = nullptr;
        bool denied = false;
        int reportsWritten = 0;
        bool leaving = false;  // restarting: gone once its input has been read
        std::deque<PendingReport> input;
    };
    struct Returning {
        Clock::time_point due;
        HidDeviceInfo info;
        DeviceSimulator* simulator;
    };

    // Under m_Mutex.
    std::string PlugLocked(DeviceSimulator* device, uint16_t vendorId, uint16_t productId, uint16_t release);
    void LeaveIfDone(const std::shared_ptr<Device>& device);
    void ComeBackWhenDue();

    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::map<std::string, std::shared_ptr<Device>> m_Devices;
    std::vector<Returning> m_Returning;
    int m_nNextNumber = 0;
    int m_nRestartDelayMs = 0;
    bool m_bHoldAnswers = false;
};

class FakeHid : public Hid {
public:
    explicit FakeHid(FakeHidBus& bus) : m_Bus(bus) {}

    std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId, uint16_t productId) override;
    HidOpenStatus Open(const std::string& path) override;
    bool IsOpen() const override;
    bool Write(const uint8_t* report) override;
    HidReadStatus Read(uint8_t* report, int timeoutMs, const std::function<bool()>& keepReading) override;
    void Close() override;

private:
    // The open device, or null once it has been unplugged.
    std::shared_ptr<FakeHidBus::Device> PresentDevice() const;

    FakeHidBus& m_Bus;
    std::shared_ptr<FakeHidBus::Device> m_pDevice;  // kept while open, even when unplugged
};
