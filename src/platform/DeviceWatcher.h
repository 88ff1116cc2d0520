#pragma once
// Arrival and removal of HID devices, with the device path, delivered on the thread that owns
// the watcher through its event loop. It listens to a udev monitor on hidraw; where no udev
// daemon runs (as in many containers) it compares enumerations once a second instead.

#include <QObject>
#include <QString>

#include <set>
#include <string>

#include "platform/Hid.h"

class QSocketNotifier;
class QTimer;
struct udev;
struct udev_monitor;

enum class DeviceChange { Arrival, Removal };

class DeviceWatcher : public QObject {
    Q_OBJECT
public:
    enum class Source { None, Udev, Polling };

    // The enumeration of hid serves the comparison and the first list.
    explicit DeviceWatcher(Hid& hid, QObject* parent = nullptr);
    ~DeviceWatcher() override;

    // allowUdev false: always compare enumerations (what tests use).
    Source Start(bool allowUdev = true);
    void Stop();
    Source GetSource() const { return m_Source; }

    // One comparison step: every path that came or went since the last is reported.
    void CheckNow();

signals:
    void DeviceChanged(DeviceChange change, const QString& path);

private:
    bool StartUdev();
    void ReadUdevEvents();
    std::set<std::string> PresentPaths();

    Hid& m_Hid;
    Source m_Source = Source::None;
    std::set<std::string> m_Known;
    QTimer* m_pTimer = nullptr;
    QSocketNotifier* m_pNotifier = nullptr;
    udev* m_pUdev = nullptr;
    udev_monitor* m_pMonitor = nullptr;
};
