/*
 * Checks the HID wrapper without needing a device: a failed open leaves the handle closed, and
 * reads and writes on it then fail.
 */
#include <gtest/gtest.h>

#include "platform/HidApi.h"

namespace {

TEST(HidApiTest, AMissingDeviceIsNotFoundAndAClosedHandleMovesNothing)
{
    HidApi hid;
    EXPECT_EQ(hid.Open("/dev/hidraw-none-such"), HidOpenStatus::NotFound);
    EXPECT_FALSE(hid.IsOpen());
    uint8_t report[kHidReportBytes]{};
    EXPECT_FALSE(hid.Write(report));
    EXPECT_EQ(hid.Read(report, 10, {}), HidReadStatus::Failed);
    // With no matching device the body never runs, so this checks the filter only where there is
    // something to filter.
    for (const HidDeviceInfo& device : hid.Enumerate(0x0483, 0x5750)) {  // whatever this machine has
        EXPECT_EQ(device.vendorId, 0x0483);
        EXPECT_EQ(device.productId, 0x5750);
    }
    EXPECT_TRUE(HidOpenErrorText(HidOpenStatus::NotFound, "/dev/hidraw0").empty());
    EXPECT_NE(HidOpenErrorText(HidOpenStatus::PermissionDenied, "/dev/hidraw0").find("60-sorv.rules"),
              std::string::npos);
}

}  // namespace
