/*
 * Implements Hid with one hidapi device handle, whose presence is the open state. The object owns
 * the handle, so copying is disabled and destruction closes it.
 */
#pragma once
// HID over hidapi's hidraw backend (/dev/hidraw*).

#include "platform/Hid.h"

struct hid_device_;

class HidApi : public Hid {
public:
    HidApi();
    ~HidApi() override { Close(); }
    HidApi(const HidApi&) = delete;
    HidApi& operator=(const HidApi&) = delete;

    std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId, uint16_t productId) override;
    HidOpenStatus Open(const std::string& path) override;
    bool IsOpen() const override { return m_pDevice != nullptr; }
    bool Write(const uint8_t* report) override;
    HidReadStatus Read(uint8_t* report, int timeoutMs, const std::function<bool()>& keepReading) override;
    void Close() override;

private:
    // Null while no device is open; IsOpen tests nothing else.
    hid_device_* m_pDevice = nullptr;
};
