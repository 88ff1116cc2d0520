/*
 * Walks Qt's interface list and keeps one IPv4 address and mask for each active adapter, converted
 * from host-order integers to dotted-order bytes.
 */
#include "platform/NetAdapters.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace {

// Highest byte first: 0xC0A80105 becomes {192, 168, 1, 5}.
Ipv4Bytes BytesOf(quint32 value)
{
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value)};
}

}  // namespace

std::vector<AdapterAddress> ListAdapters()
{
    std::vector<AdapterAddress> adapters;
    for (const QNetworkInterface& adapter : QNetworkInterface::allInterfaces()) {
        if (!adapter.flags().testFlag(QNetworkInterface::IsUp)) continue;
        for (const QNetworkAddressEntry& entry : adapter.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
            adapters.push_back({BytesOf(entry.ip().toIPv4Address()), BytesOf(entry.netmask().toIPv4Address())});
            // Stops at the first IPv4 entry; an adapter without one adds nothing.
            break;
        }
    }
    return adapters;
}
