/*
 * Keeps a table of simulated HID devices behind one mutex and turns what the host writes into
 * queued input reports, each with a due time. FakeHid::Write passes the payload to the
 * DeviceSimulator and appends the cut-up replies to the device's queue; FakeHid::Read waits on the
 * bus's condition variable until the front report is due. A restarting device is taken out by
 * LeaveIfDone and plugged in again by ComeBackWhenDue, which runs only from Enumerate and Open, so
 * no timer thread is needed. Handles share ownership of a device, so being plugged in is decided
 * by the table and not by the pointer.
 */
#include "devsim/FakeHidBus.h"

#include <algorithm>
#include <cstring>

#include "devsim/DeviceSimulator.h"

namespace {

// Payload of one report: the leading byte is left out, which Write skips and Read sets to 0.
constexpr size_t kReportData = kHidReportBytes - 1;

}  // namespace

std::string FakeHidBus::Plug(DeviceSimulator* device, uint16_t vendorId, uint16_t productId, uint16_t release)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return PlugLocked(device, vendorId, productId, release);
}

// The caller holds m_Mutex, which is not recursive; that is why ComeBackWhenDue comes here and not
// to Plug. The number in the path only grows, so a path is not reused.
std::string FakeHidBus::PlugLocked(DeviceSimulator* device, uint16_t vendorId, uint16_t productId, uint16_t release)
{
    auto entry = std::make_shared<Device>();
    entry->info = {"/dev/hidraw-sim" + std::to_string(m_nNextNumber++), vendorId, productId, release};
    entry->simulator = device;
    m_Devices[entry->info.path] = entry;
    return entry->info.path;
}

void FakeHidBus::Unplug(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Only the table's share goes. A handle that has the device open keeps the object alive, and
    // the notification lets a waiting Read find it gone and fail without sleeping out its slice.
    m_Devices.erase(path);
    m_Changed.notify_all();
}

void FakeHidBus::SetRestartDelayMs(int ms)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nRestartDelayMs = ms;
}

void FakeHidBus::HoldAnswers(bool hold)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bHoldAnswers = hold;
    m_Changed.notify_all();
}

int FakeHidBus::Arrivals() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The path counter starts at 0 and grows by one per plug, so it doubles as the count of
    // arrivals, returns after a restart included.
    return m_nNextNumber;
}

void FakeHidBus::LeaveIfDone(const std::shared_ptr<Device>& device)
{
    // Called after Write has queued the replies and after each report Read takes. A restart
    // without replies leaves at once; one with three reports leaves when the third has been read.
    if (!device->leaving || !device->input.empty()) return;
    m_Devices.erase(device->info.path);
    if (m_nRestartDelayMs >= 0)
        m_Returning.push_back(
            {Clock::now() + std::chrono::milliseconds(m_nRestartDelayMs), device->info, device->simulator});
    m_Changed.notify_all();
}

void FakeHidBus::ComeBackWhenDue()
{
    const auto now = Clock::now();
    for (auto it = m_Returning.begin(); it != m_Returning.end();) {
        if (it->due > now) {
            ++it;
            continue;
        }
        // IDs, release and simulator carry over; the path, the denial flag, the written count and
        // the queue start afresh.
        PlugLocked(it->simulator, it->info.vendorId, it->info.productId, it->info.release);
        // erase yields the following entry, so the iterator is advanced by hand only where an
        // entry stays.
        it = m_Returning.erase(it);
    }
}

void FakeHidBus::DenyAccess(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (auto found = m_Devices.find(path); found != m_Devices.end()) found->second->denied = true;
}

int FakeHidBus::ReportsWritten(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Devices.find(path);
    return found == m_Devices.end() ? 0 : found->second->reportsWritten;
}

int FakeHidBus::ReportsUnread(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Devices.find(path);
    return found == m_Devices.end() ? 0 : static_cast<int>(found->second->input.size());
}

std::vector<HidDeviceInfo> FakeHid::Enumerate(uint16_t vendorId, uint16_t productId)
{
    std::lock_guard<std::mutex> lock(m_Bus.m_Mutex);
    m_Bus.ComeBackWhenDue();
    std::vector<HidDeviceInfo> devices;
    for (const auto& [path, device] : m_Bus.m_Devices) {
        // An ID of 0 matches every device, so 0x0483 with 0 lists all products of that vendor.
        if ((vendorId && device->info.vendorId != vendorId) || (productId && device->info.productId != productId))
            continue;
        devices.push_back(device->info);
    }
    return devices;
}

HidOpenStatus FakeHid::Open(const std::string& path)
{
    // A failed open therefore leaves the handle closed, not on its former device.
    Close();
    std::lock_guard<std::mutex> lock(m_Bus.m_Mutex);
    m_Bus.ComeBackWhenDue();
    auto found = m_Bus.m_Devices.find(path);
    if (found == m_Bus.m_Devices.end()) return HidOpenStatus::NotFound;
    if (found->second->denied) return HidOpenStatus::PermissionDenied;
    found->second->input.clear();  // a new handle starts with no reports of an old one
    m_pDevice = found->second;
    return HidOpenStatus::Ok;
}

bool FakeHid::IsOpen() const
{
    return m_pDevice != nullptr;
}

// The caller holds the bus mutex. Path and pointer must both match the table's entry.
std::shared_ptr<FakeHidBus::Device> FakeHid::PresentDevice() const
{
    if (!m_pDevice) return nullptr;
    auto found = m_Bus.m_Devices.find(m_pDevice->info.path);
    return found != m_Bus.m_Devices.end() && found->second == m_pDevice ? m_pDevice : nullptr;
}

bool FakeHid::Write(const uint8_t* report)
{
    DeviceSimulator* simulator;
    {
        std::lock_guard<std::mutex> lock(m_Bus.m_Mutex);
        auto device = PresentDevice();
        if (!device) return false;
        ++device->reportsWritten;
        simulator = device->simulator;
    }
    if (!simulator) return true;
    // The device answers outside the bus lock; it has its own.
    const auto replies = simulator->OnHostBytes(report + 1, kReportData);
    // Asked after OnHostBytes, so a restart set off by this very report is seen together with its
    // replies.
    const bool restarts = simulator->TakeRestart();
    const auto due = FakeHidBus::Clock::now() + std::chrono::milliseconds(simulator->ReplyDelayMs());
    std::lock_guard<std::mutex> lock(m_Bus.m_Mutex);
    // The lock was free while the simulator answered, so the device may be gone by now; its
    // replies are then discarded.
    auto device = PresentDevice();
    if (!device) return false;
    for (const auto& reply : replies) {
        // Each reply starts a new report and the last one is padded with zeros: with 64 payload
        // bytes, a reply of 100 becomes 64 bytes, then 36 and 28 zeros.
        for (size_t offset = 0; offset < reply.size(); offset += kReportData) {
            std::vector<uint8_t> bytes(kReportData, 0);
            const size_t n = std::min(kReportData, reply.size() - offset);
            std::memcpy(bytes.data(), reply.data() + offset, n);
            device->input.push_back({due, std::move(bytes)});
        }
    }
    if (restarts) {
        // Set only once the replies are queued, or LeaveIfDone would find an empty queue and
        // remove the device before they could be read.
        device->leaving = true;
        m_Bus.LeaveIfDone(device);
    }
    m_Bus.m_Changed.notify_all();
    return true;
}

HidReadStatus FakeHid::Read(uint8_t* report, int timeoutMs, const std::function<bool()>& keepReading)
{
    const auto deadline = FakeHidBus::Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(m_Bus.m_Mutex);
    for (;;) {
        auto device = PresentDevice();
        if (!device) return HidReadStatus::Failed;
        const auto now = FakeHidBus::Clock::now();
        // Tested before the deadline, so a timeout of 0 still delivers a report that is already
        // due.
        if (!m_Bus.m_bHoldAnswers && !device->input.empty() && device->input.front().due <= now) {
            report[0] = 0;
            std::memcpy(report + 1, device->input.front().bytes.data(), kReportData);
            device->input.pop_front();
            m_Bus.LeaveIfDone(device);
            return HidReadStatus::Report;
        }
        // The callback runs without the lock, so it may call the bus itself without deadlock.
        lock.unlock();
        const bool keep = !keepReading || keepReading();
        lock.lock();
        if (!keep) return HidReadStatus::Stopped;
        // now was taken before the queue was looked at, so a timeout is reported only after a look
        // at or past the deadline.
        if (now >= deadline) return HidReadStatus::Timeout;
        // The slice bounds the sleep so that keepReading is asked regularly even when nothing
        // arrives.
        auto wake = std::min(deadline, now + std::chrono::milliseconds(kHidReadSliceMs));
        if (!device->input.empty()) wake = std::min(wake, device->input.front().due);
        m_Bus.m_Changed.wait_until(lock, wake);
    }
}

void FakeHid::Close()
{
    m_pDevice.reset();
}
