/*
 * Parses addresses and ports strictly from text and applies the loopback guard, which is read from
 * the environment on each check.
 */
#include "platform/NetAddress.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <cstring>

std::optional<Ipv4Bytes> ParseIpv4(const std::string& text)
{
    // c_str() ends at the first NUL, so text after it would otherwise be ignored and the address
    // accepted.
    if (text.find('\0') != std::string::npos) return std::nullopt;
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1) return std::nullopt;
    Ipv4Bytes bytes{};
    std::memcpy(bytes.data(), &address.s_addr, bytes.size());  // network order is dotted order
    return bytes;
}

std::optional<int> ParsePort(const std::string& text)
{
    // Five digits reach at most 99999, so the sum cannot overflow an int; "00080" passes as 80.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

bool IsLoopback(const Ipv4Bytes& address)
{
    return address[0] == 127;
}

bool LoopbackOnly()
{
    const char* value = std::getenv("SORV_LOOPBACK_ONLY");
    return value && std::strcmp(value, "1") == 0;
}

bool IsAddressAllowed(const std::string& text)
{
    const std::optional<Ipv4Bytes> address = ParseIpv4(text);
    return address && (!LoopbackOnly() || IsLoopback(*address));
}
