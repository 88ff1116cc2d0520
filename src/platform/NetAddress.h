#pragma once
// The device's network address as the program takes it: dotted IPv4 only, read strictly, and
// the loopback-only guard that keeps test and scripted runs on this machine.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

using Ipv4Bytes = std::array<uint8_t, 4>;  // in dotted order

// Exactly four decimal parts without leading zeros (inet_pton); nothing else is an address.
std::optional<Ipv4Bytes> ParseIpv4(const std::string& text);
// A decimal TCP port 1..65535, digits only.
std::optional<int> ParsePort(const std::string& text);
bool IsLoopback(const Ipv4Bytes& address);  // 127.0.0.0/8

// SORV_LOOPBACK_ONLY=1: connect, ping and the network watch refuse every other address.
bool LoopbackOnly();
// A valid address that the guard lets through.
bool IsAddressAllowed(const std::string& text);
