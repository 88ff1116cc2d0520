#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/DeviceWatcher.h"

namespace {

// Enumeration only: the watcher never opens anything.
class ListedHid : public Hid {
public:
    std::vector<std::string> paths;
    std::vector<HidDeviceInfo> Enumerate(uint16_t, uint16_t) override
    {
        std::vector<HidDeviceInfo> devices;
        // The ids are the same for each entry, so the path is all that tells two devices apart.
        for (const std::string& path : paths) devices.push_back({path, 0x0483, 0x5750, 0x0200});
        return devices;
    }
    HidOpenStatus Open(const std::string&) override { return HidOpenStatus::Failed; }
    bool IsOpen() const override { return false; }
    bool Write(const uint8_t*) override { return false; }
    HidReadStatus Read(uint8_t*, int, const std::function<bool()>&) override { return HidReadStatus::Failed; }
    void Close() override {}
};

TEST(DeviceWatcherTest, ComparingEnumerationsReportsEachArrivalAndRemovalOnce)
{
    ListedHid hid;
    hid.paths = {"/dev/hidraw0"};
    // The watcher sees later edits of the path list through this object, so it has to be declared
    // first and outlive the watcher.
    DeviceWatcher watcher(hid);
    std::vector<std::pair<DeviceChange, std::string>> seen;
    // Connected before the start, so a signal sent for the device already present would be
    // recorded too.
    QObject::connect(&watcher, &DeviceWatcher::DeviceChanged,
                     [&](DeviceChange change, const QString& path) { seen.emplace_back(change, path.toStdString()); });
    ASSERT_EQ(watcher.Start(false), DeviceWatcher::Source::Polling);

    watcher.CheckNow();
    EXPECT_TRUE(seen.empty());  // what was there at the start is not news

    hid.paths = {"/dev/hidraw0", "/dev/hidraw1"};
    watcher.CheckNow();
    hid.paths = {"/dev/hidraw1"};
    watcher.CheckNow();
    hid.paths = {"/dev/hidraw2"};  // the device came back under a new path
    watcher.CheckNow();
    // The list has not changed since the previous check, so this one must add nothing.
    watcher.CheckNow();

    // When one check finds both a removal and an arrival, the removal comes first, as in the last
    // two entries. The order is part of the comparison.
    const std::vector<std::pair<DeviceChange, std::string>> expected = {
        {DeviceChange::Arrival, "/dev/hidraw1"},
        {DeviceChange::Removal, "/dev/hidraw0"},
        {DeviceChange::Removal, "/dev/hidraw1"},
        {DeviceChange::Arrival, "/dev/hidraw2"},
    };
    EXPECT_EQ(seen, expected);
    watcher.Stop();
    EXPECT_EQ(watcher.GetSource(), DeviceWatcher::Source::None);
}

}  // namespace
