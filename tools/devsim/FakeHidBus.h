#pragma once
// The simulator's HID devices: a bus of plugged-in devices, each answered by a DeviceSimulator,
// and handles onto it that stand in for the hidapi handle (one handle per copy of the program).
// Each arrival gets a new path, as the system gives a device that comes back.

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
        std::deque<PendingReport> input;
    };

    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::map<std::string, std::shared_ptr<Device>> m_Devices;
    int m_nNextNumber = 0;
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
