#pragma once
// One USB HID handle: enumeration of the system's HID interfaces, and 65-byte reports to and from
// one open device (byte 0 is the report id, always 0). The hidapi implementation is HidApi; the
// simulator has a fake. Reads wait in short slices, so a stop request ends them promptly.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int kHidReportBytes = 65;
constexpr int kHidReadSliceMs = 20;

struct HidDeviceInfo {
    std::string path;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t release = 0;
};

enum class HidOpenStatus { Ok, NotFound, PermissionDenied, Failed };
enum class HidReadStatus { Report, Timeout, Stopped, Failed };

class Hid {
public:
    virtual ~Hid() = default;

    // Vendor and product id 0 match every device.
    virtual std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId, uint16_t productId) = 0;
    // Opens the device for reading and writing; a device already open is closed first.
    virtual HidOpenStatus Open(const std::string& path) = 0;
    virtual bool IsOpen() const = 0;
    virtual bool Write(const uint8_t* report) = 0;  // kHidReportBytes bytes
    // Reads one input report into bytes 1..64 (byte 0 := 0). Stops when keepReading turns false.
    virtual HidReadStatus Read(uint8_t* report, int timeoutMs, const std::function<bool()>& keepReading) = 0;
    virtual void Close() = 0;
};

// What the user is told when a device cannot be opened; empty when there is nothing to add.
std::string HidOpenErrorText(HidOpenStatus status, const std::string& path);
