/*
 * Checks how the system's descriptions of serial ports become list entries: a record is built from
 * friendly name and description, missing texts are filled in, and the entries show the friendly
 * names. Tables of texts drive the first tests, while the last two ask the machine itself and use
 * simulated endpoints. A record does not say whether its port can be opened, so busy ports are
 * dropped in a step of their own.
 */
#include <gtest/gtest.h>

#include "CoreApplication.h"
#include "devsim/DeviceSimulator.h"
#include "devsim/SimSerialEndpoint.h"
#include "link/KTVCommand.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "link/SerialPort.h"
#include "link/SerialPortList.h"

namespace {

// For rows with listed false, shownName and usb are never read.
struct RecordCase {
    const char* friendlyName;
    const char* description;
    bool listed;
    const char* shownName;
    bool usb;
};

// The shown name is the text between the first "(" and the ")" behind it: "Port (COM2) (old)"
// gives COM2. An empty or unclosed pair refuses the port, as does an empty friendly name or
// description.
const RecordCase kRecordCases[] = {
    {"USB-SERIAL CH340 (ttyUSB0)", "USB-SERIAL CH340", true, "ttyUSB0", true},
    {"Communications Port (COM1)", "Communications Port", true, "COM1", false},
    {"FT232R UART (ttyUSB3)", "FT232R UART", true, "ttyUSB3", true},  // the port name says USB
    {"STM32 Virtual ComPort (ttyACM0)", "STM32 Virtual ComPort", true, "ttyACM0", false},
    {"Port (COM2) (old)", "Port", true, "COM2", false},  // the first parentheses count
    {"", "Communications Port", false, "", false},  // no friendly name
    {"Communications Port (COM1)", "", false, "", false},  // no description
    {"Communications Port", "Communications Port", false, "", false},  // no port name
    {"Communications Port ()", "Communications Port", false, "", false},
    {"Communications Port (COM1", "Communications Port", false, "", false},
};

TEST(SerialPortListTest, RecordRulesAsTheSystemDescribesAPort)
{
    for (const RecordCase& c : kRecordCases) {
        const auto port = MakeSerialPortRecord("/dev/x", c.friendlyName, c.description);
        ASSERT_EQ(port.has_value(), c.listed) << c.friendlyName;
        if (!port) continue;
        EXPECT_EQ(port->friendlyName, c.shownName) << c.friendlyName;
        EXPECT_EQ(port->usb, c.usb) << c.friendlyName;
        EXPECT_EQ(port->description, c.description) << c.friendlyName;
        EXPECT_EQ(port->devicePath, "/dev/x");
        // The port name stays empty here; CompleteSerialPortRecord uses it as the source for a
        // missing friendly name.
        EXPECT_EQ(port->portName, "");
    }
}

struct CompleteCase {
    const char* portName;
    const char* friendlyName;
    const char* description;
    const char* friendlyAfter;
    const char* descriptionAfter;
};

// An empty friendly name takes the port name. An empty description takes the friendly name without
// its closing parentheses, so "Modem (COM3)" gives "Modem"; if the text has no such ending, the
// whole friendly name is used.
const CompleteCase kCompleteCases[] = {
    {"COM3", "", "Modem", "COM3", "Modem"},
    {"COM3", "Modem (COM3)", "", "Modem (COM3)", "Modem"},
    {"COM3", "(COM3)", "", "(COM3)", "(COM3)"},  // " (" must not stand first
    {"COM3", "Modem (COM3) x", "", "Modem (COM3) x", "Modem (COM3) x"},  // ")" must be last
    {"COM3", "ttyS0", "", "ttyS0", "ttyS0"},
};

TEST(SerialPortListTest, MissingTextsAreFilledFromTheOthers)
{
    for (const CompleteCase& c : kCompleteCases) {
        SerialPortInfo port{"/dev/x", c.portName, c.friendlyName, false, c.description};
        CompleteSerialPortRecord(port);
        EXPECT_EQ(port.friendlyName, c.friendlyAfter) << c.friendlyName;
        EXPECT_EQ(port.description, c.descriptionAfter) << c.friendlyName;
    }
}

TEST(SerialPortListTest, WithoutPortsTheListHoldsNull)
{
    EXPECT_EQ(SerialPortEntries({}), std::vector<std::string>{"NULL"});
    const std::vector<SerialPortInfo> ports = {{"/dev/ttyUSB0", "", "ttyUSB0", true, "a"},
                                               {"/dev/ttyS0", "", "ttyS0", false, "b"}};
    EXPECT_EQ(SerialPortEntries(ports), (std::vector<std::string>{"ttyUSB0", "ttyS0"}));
}

TEST(SerialPortListTest, ListingTheMachineGivesNoErrorAndOnlyNamedPorts)
{
    // The stale entry shows that the list is replaced, not appended to. On a machine without ports
    // the loop below checks nothing.
    std::vector<SerialPortInfo> ports = {{"stale", "", "stale", false, ""}};
    EXPECT_EQ(ListSerialPorts(ports, true), "");
    for (const SerialPortInfo& port : ports) {
        EXPECT_FALSE(port.friendlyName.empty());
        EXPECT_FALSE(port.description.empty());
        EXPECT_NE(port.devicePath, "stale");
    }
}

TEST(SerialPortListTest, BusyPortsAreDropped)
{
    EnsureCoreApplication();
    ResetLinkState();
    DeviceSimulator device;
    SimSerialEndpoint held(device), free(device);
    ASSERT_TRUE(held.Start());
    ASSERT_TRUE(free.Start());
    CKTVCommand command;
    CSerialPort port(command);
    // The port must stay open until the drop has run: being held is what makes the first entry
    // busy. The third path cannot be opened at all and has to go too, which leaves one entry.
    ASSERT_TRUE(port.OpenPort(0, held.PortPath(), 57600, 'N', 8, 1, EV_RXCHAR, 512));
    std::vector<SerialPortInfo> ports = {{held.PortPath(), "", "held", false, "x"},
                                         {free.PortPath(), "", "free", false, "x"},
                                         {"/dev/no-such-port", "", "gone", false, "x"}};
    DropBusySerialPorts(ports);
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].friendlyName, "free");
}

}  // namespace
