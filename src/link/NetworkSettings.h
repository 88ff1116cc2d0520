#pragma once
// Where the module's address and port come from: the settings (Network/Address, Network/Port),
// then the command line (--device-address A, --device-port N) for runs against the simulator.

#include <QString>
#include <QStringList>

class Settings;

// A stored value that is not a dotted IPv4 address or a port 1..65535 leaves the default.
void LoadNetworkSettings(const Settings& settings);

// Takes "--device-address A" / "--device-address=A" and the same for --device-port. A bad value
// changes nothing and is named in error; false then.
bool ApplyNetworkArguments(const QStringList& arguments, QString& error);
