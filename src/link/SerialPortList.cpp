/*
 * Turns the system's list of serial ports into records and then into the entries of a port list.
 * Each port is first put into one text with its name in parentheses, which is parsed back into a
 * record; busy ports can then be dropped, and gaps in the remaining records are filled. All steps
 * edit the same vector.
 */
#include "link/SerialPortList.h"

#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>

#include "link/LinkState.h"

namespace {

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

std::optional<SerialPortInfo> MakeSerialPortRecord(const std::string& devicePath, const std::string& friendlyName,
                                                   const std::string& description)
{
    if (friendlyName.empty() || description.empty()) return std::nullopt;
    SerialPortInfo port;
    port.devicePath = devicePath;
    port.usb = Contains(friendlyName, "USB");
    const size_t open = friendlyName.find('(');
    // Searched from behind the opening parenthesis, so an earlier ")" is ignored. "USB-Serial
    // Controller (ttyUSB0)" gives "ttyUSB0", and "()" gives an empty name, which is refused below.
    const size_t close = open == std::string::npos ? std::string::npos : friendlyName.find(')', open + 1);
    if (close == std::string::npos) return std::nullopt;
    port.friendlyName = friendlyName.substr(open + 1, close - open - 1);
    if (port.friendlyName.empty()) return std::nullopt;
    port.description = description;
    return port;
}

void CompleteSerialPortRecord(SerialPortInfo& port)
{
    if (port.friendlyName.empty()) port.friendlyName = port.portName;
    if (!port.description.empty()) return;
    port.description = port.friendlyName;
    const size_t at = port.friendlyName.find(" (");
    // With at > 0 a name that begins with " (" is kept whole and the description does not become
    // empty.
    if (at != std::string::npos && at > 0 && port.friendlyName.back() == ')')
        port.description = port.friendlyName.substr(0, at);
}

void DropBusySerialPorts(std::vector<SerialPortInfo>& ports)
{
    std::erase_if(ports, [](const SerialPortInfo& port) {
        // The probe really opens the port and closes it again when it goes out of scope, so the
        // result holds only for that moment.
        QSerialPort probe;
        probe.setPortName(QString::fromStdString(port.devicePath));
        return !probe.open(QIODevice::ReadWrite);
    });
}

std::string ListSerialPorts(std::vector<SerialPortInfo>& ports, bool skipBusy)
{
    ports.clear();
    // The system's enumeration cannot be refused here: a machine without ports gives an empty list.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const std::string name = info.portName().toStdString();
        // The name stands in for a missing description, because MakeSerialPortRecord refuses an
        // empty one.
        const std::string label = info.description().isEmpty() ? name : info.description().toStdString();
        // The system's own text and the port's name, as "USB-Serial Controller (ttyUSB0)".
        if (auto port = MakeSerialPortRecord(info.systemLocation().toStdString(), label + " (" + name + ")", label)) {
            ports.push_back(*port);
        }
    }
    if (skipBusy) DropBusySerialPorts(ports);
    for (SerialPortInfo& port : ports) CompleteSerialPortRecord(port);
    return {};
}

std::vector<std::string> SerialPortEntries(const std::vector<SerialPortInfo>& ports)
{
    std::vector<std::string> entries;
    for (const SerialPortInfo& port : ports) entries.push_back(port.friendlyName);
    if (entries.empty()) entries.push_back(kNoSerialPort);
    return entries;
}
