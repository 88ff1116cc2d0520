#pragma once
// The machine's serial ports, for the port lists of the connection and upgrade dialogs.

#include <optional>
#include <string>
#include <vector>

struct SerialPortInfo {
    std::string devicePath;
    std::string portName;
    std::string friendlyName;  // the port's name as the lists show it ("ttyUSB0")
    bool usb = false;  // the port sits on USB
    std::string description;
};

// One port as the system describes it: the friendly name ("USB-Serial Controller (ttyUSB0)") and
// the description are both needed; the list shows the text in the friendly name's parentheses.
// The port sits on USB when its friendly name says "USB". nullopt for a port that is not listed.
std::optional<SerialPortInfo> MakeSerialPortRecord(const std::string& devicePath, const std::string& friendlyName,
                                                   const std::string& description);

// Fills in what a record lacks: the port name for an empty friendly name, and the friendly name
// without its " (...)" part for an empty description.
void CompleteSerialPortRecord(SerialPortInfo& port);

// Removes the ports that cannot be opened for reading and writing right now.
void DropBusySerialPorts(std::vector<SerialPortInfo>& ports);

// Empties ports and fills it with the machine's serial ports, without the busy ones when
// skipBusy is set. Returns the error text when the system refuses the enumeration, else "".
std::string ListSerialPorts(std::vector<SerialPortInfo>& ports, bool skipBusy);

// The entries of a port list: the friendly names, or the single entry "NULL" without ports.
std::vector<std::string> SerialPortEntries(const std::vector<SerialPortInfo>& ports);
