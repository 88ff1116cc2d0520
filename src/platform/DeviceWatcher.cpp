/*
 * Reports HID devices coming and going through one signal, fed either by udev events or by a timer
 * that compares enumerations. Start tries udev first if allowed and falls back to the timer, and
 * Stop releases whatever either way has set up. On the polling way, m_Known holds the paths seen
 * last and each CheckNow replaces it.
 */
#include "platform/DeviceWatcher.h"

#include <libudev.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>

#include <cstring>

namespace {

constexpr int kPollPeriodMs = 1000;
constexpr const char* kUdevControl = "/run/udev/control";  // present while the udev daemon runs

}  // namespace

DeviceWatcher::DeviceWatcher(Hid& hid, QObject* parent) : QObject(parent), m_Hid(hid) {}

DeviceWatcher::~DeviceWatcher()
{
    Stop();
}

DeviceWatcher::Source DeviceWatcher::Start(bool allowUdev)
{
    // Lets Start be called again without leaving a second timer or monitor behind.
    Stop();
    if (allowUdev && StartUdev()) {
        m_Source = Source::Udev;
        return m_Source;
    }
    // Taken before the timer starts, so devices already plugged in are not reported as arrivals.
    m_Known = PresentPaths();
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &DeviceWatcher::CheckNow);
    m_pTimer->start(kPollPeriodMs);
    m_Source = Source::Polling;
    return m_Source;
}

void DeviceWatcher::Stop()
{
    delete m_pTimer;
    m_pTimer = nullptr;
    // The notifier watches the monitor's descriptor, so it goes before the monitor that owns it.
    delete m_pNotifier;
    m_pNotifier = nullptr;
    if (m_pMonitor) udev_monitor_unref(m_pMonitor);
    m_pMonitor = nullptr;
    if (m_pUdev) udev_unref(m_pUdev);
    m_pUdev = nullptr;
    m_Source = Source::None;
}

bool DeviceWatcher::StartUdev()
{
    if (::access(kUdevControl, F_OK) != 0) return false;
    m_pUdev = udev_new();
    // The "udev" source delivers events after the daemon has processed its rules, so permissions
    // set by a rule are in place when an arrival is reported.
    if (m_pUdev) m_pMonitor = udev_monitor_new_from_netlink(m_pUdev, "udev");
    // A null monitor also covers a failed udev_new. Stop then frees whatever was created, and
    // Start falls back to polling.
    if (!m_pMonitor || udev_monitor_filter_add_match_subsystem_devtype(m_pMonitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(m_pMonitor) < 0) {
        Stop();
        return false;
    }
    m_pNotifier = new QSocketNotifier(udev_monitor_get_fd(m_pMonitor), QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &DeviceWatcher::ReadUdevEvents);
    return true;
}

void DeviceWatcher::ReadUdevEvents()
{
    // One activation may stand for several queued events, so the loop reads until none is left.
    while (udev_device* device = udev_monitor_receive_device(m_pMonitor)) {
        const char* action = udev_device_get_action(device);
        const char* node = udev_device_get_devnode(device);
        if (action && node) {
            if (std::strcmp(action, "add") == 0)
                emit DeviceChanged(DeviceChange::Arrival, QString::fromUtf8(node));
            else if (std::strcmp(action, "remove") == 0)
                emit DeviceChanged(DeviceChange::Removal, QString::fromUtf8(node));
        }
        udev_device_unref(device);
    }
}

std::set<std::string> DeviceWatcher::PresentPaths()
{
    std::set<std::string> paths;
    for (const HidDeviceInfo& device : m_Hid.Enumerate(0, 0)) paths.insert(device.path);
    return paths;
}

void DeviceWatcher::CheckNow()
{
    const std::set<std::string> present = PresentPaths();
    const std::set<std::string> known = m_Known;
    // Updated before any signal goes out, so a slot that calls CheckNow again does not get the
    // same changes twice; the loops run on local copies.
    m_Known = present;
    for (const std::string& path : known)
        if (!present.count(path)) emit DeviceChanged(DeviceChange::Removal, QString::fromStdString(path));
    for (const std::string& path : present)
        if (!known.count(path)) emit DeviceChanged(DeviceChange::Arrival, QString::fromStdString(path));
}
