#pragma once
// The local network adapters as the subnet test sees them.

#include <vector>

#include "platform/NetAddress.h"

struct AdapterAddress {
    Ipv4Bytes address;
    Ipv4Bytes mask;
};

// The first IPv4 address and its mask of each adapter that is up, in the system's order.
std::vector<AdapterAddress> ListAdapters();
