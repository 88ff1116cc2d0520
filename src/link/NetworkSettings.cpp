/*
 * Fills the process-wide device address and port from the stored settings, then from the command
 * line. LoadNetworkSettings has to run first, because it starts with a reset that would wipe out
 * what ApplyNetworkArguments had set.
 */
#include "link/NetworkSettings.h"

#include <optional>

#include "link/Net_Socket.h"
#include "platform/NetAddress.h"
#include "platform/Settings.h"

namespace {

const QString kNetworkKey = QStringLiteral("Network");

// The value of --name, given as the next argument or after '='.
std::optional<QString> OptionValue(const QStringList& arguments, const QString& name, bool& missing)
{
    std::optional<QString> value;
    // The scan runs to the end, so the last of several values for one option wins.
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == name) {
            if (i + 1 >= arguments.size())
                missing = true;
            else
                value = arguments[++i];
        } else if (arguments[i].startsWith(name + u'=')) {
            // For "--device-port=9000" the name has 13 characters, so the value starts at position
            // 14.
            value = arguments[i].mid(name.size() + 1);
        }
    }
    return value;
}

}  // namespace

void LoadNetworkSettings(const Settings& settings)
{
    // A refused value leaves the current one in place, so the factory values must be there first.
    ResetDeviceAddress();
    SetDeviceIp(settings.ReadString(kNetworkKey, QStringLiteral("Address"), kFactoryDeviceIp).toStdString());
    if (const std::optional<int> port =
            ParsePort(settings.ReadString(kNetworkKey, QStringLiteral("Port"), QString::number(kFactoryDevicePort))
                          .toStdString()))
        SetDevicePort(*port);
}

bool ApplyNetworkArguments(const QStringList& arguments, QString& error)
{
    bool missing = false;
    const std::optional<QString> address = OptionValue(arguments, QStringLiteral("--device-address"), missing);
    const std::optional<QString> portText = OptionValue(arguments, QStringLiteral("--device-port"), missing);
    if (missing) {
        error = QStringLiteral("--device-address and --device-port need a value");
        return false;
    }
    if (address && !ParseIpv4(address->toStdString())) {
        error = QStringLiteral("--device-address: not a dotted IPv4 address: ") + *address;
        return false;
    }
    std::optional<int> port;
    if (portText && !(port = ParsePort(portText->toStdString()))) {
        error = QStringLiteral("--device-port: not a port 1..65535: ") + *portText;
        return false;
    }
    // Stored only after both options passed their checks, so a good address beside a bad port is
    // not taken.
    if (address) SetDeviceIp(address->toStdString());
    if (port) SetDevicePort(*port);
    return true;
}
