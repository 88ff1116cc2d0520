/*
 * Implements the Hid interface on hidapi with one device handle, which is null while nothing is
 * open. Open replaces the handle, Write and Read fail without one, and Close resets it to null.
 * Read splits its wait into slices so that the stop callback is asked regularly.
 */
#include "platform/HidApi.h"

#include <hidapi.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>

namespace {

std::once_flag g_HidInitOnce;

}  // namespace

std::string HidOpenErrorText(HidOpenStatus status, const std::string& path)
{
    if (status != HidOpenStatus::PermissionDenied) return {};
    return "No permission to open " + path +
           ": a udev rule is needed. Install 60-sorv.rules into /etc/udev/rules.d, run "
           "'udevadm control --reload' and plug the device in again.";
}

HidApi::HidApi()
{
    // Shared by all instances, so hidapi is initialised once per process even if several are
    // created at the same time.
    std::call_once(g_HidInitOnce, [] { hid_init(); });
}

std::vector<HidDeviceInfo> HidApi::Enumerate(uint16_t vendorId, uint16_t productId)
{
    std::vector<HidDeviceInfo> devices;
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (const hid_device_info* info = list; info; info = info->next) {
        // Building a std::string from a null path would be undefined behaviour.
        if (!info->path) continue;
        devices.push_back({info->path, info->vendor_id, info->product_id, info->release_number});
    }
    // The paths were copied into strings above, so the result outlives the list.
    hid_free_enumeration(list);
    return devices;
}

HidOpenStatus HidApi::Open(const std::string& path)
{
    Close();
    m_pDevice = hid_open_path(path.c_str());
    if (m_pDevice) return HidOpenStatus::Ok;
    // hidapi does not keep errno; the node itself says why.
    if (::access(path.c_str(), F_OK) != 0) return HidOpenStatus::NotFound;
    // errno is read only after access has failed, since a successful call does not set it.
    if (::access(path.c_str(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM))
        return HidOpenStatus::PermissionDenied;
    return HidOpenStatus::Failed;
}

bool HidApi::Write(const uint8_t* report)
{
    return m_pDevice && hid_write(m_pDevice, report, kHidReportBytes) >= 0;
}

HidReadStatus HidApi::Read(uint8_t* report, int timeoutMs, const std::function<bool()>& keepReading)
{
    if (!m_pDevice) return HidReadStatus::Failed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Asked before each slice, so a stop request waits for at most about one slice.
        if (keepReading && !keepReading()) return HidReadStatus::Stopped;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return HidReadStatus::Timeout;
        // A wait of 50 ms is read as slices of about 20, 20 and 10 ms; a slice without data
        // returns 0 and the loop goes on.
        const int slice = static_cast<int>(std::min<long long>(left.count(), kHidReadSliceMs));
        const int n = hid_read_timeout(m_pDevice, report + 1, kHidReportBytes - 1, slice);
        if (n < 0) return HidReadStatus::Failed;
        if (n > 0) {
            report[0] = 0;
            // After a 10-byte report, bytes 11 to 64 are zeroed, so a reused buffer shows nothing
            // of an earlier report.
            std::memset(report + 1 + n, 0, static_cast<size_t>(kHidReportBytes - 1 - n));
            return HidReadStatus::Report;
        }
    }
}

void HidApi::Close()
{
    if (!m_pDevice) return;
    hid_close(m_pDevice);
    m_pDevice = nullptr;
}
