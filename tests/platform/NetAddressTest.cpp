/*
 * Pins the syntax accepted for addresses and ports, and the guard that admits only loopback while
 * an environment variable is set. An address needs four decimal parts, with no leading zeros,
 * spaces or trailing text. The guard comes on top of that syntax, so a malformed address is
 * refused with or without it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/NetAddress.h"

namespace {

struct AddressCase {
    const char* text;
    bool valid;
};

const AddressCase kAddresses[] = {
    {"127.0.0.1", true},   {"10.10.100.254", true},
    {"0.0.0.0", true},     {"255.255.255.255", true},
    {"1.2.3", false},      {"127.1", false},
    {"01.2.3.4", false},   {"1.2.3.4;x", false},
    {"-c1", false},        {"", false},
    {" 1.2.3.4", false},   {"1.2.3.4 ", false},
    {"256.1.1.1", false},  {"1.2.3.4.5", false},
    {"0x7f.0.0.1", false}, {"localhost", false},
    {"::1", false},
};

TEST(NetAddressTest, OnlyStrictDottedIpv4IsAnAddress)
{
    for (const AddressCase& c : kAddresses) EXPECT_EQ(ParseIpv4(c.text).has_value(), c.valid) << '"' << c.text << '"';
    // The explicit length keeps the NUL and the x behind it in the string; a parser that stopped
    // at the NUL would see a valid 1.2.3.4.
    EXPECT_FALSE(ParseIpv4(std::string("1.2.3.4\0x", 9)));
    EXPECT_EQ(*ParseIpv4("10.10.100.254"), (Ipv4Bytes{10, 10, 100, 254}));
}

TEST(NetAddressTest, PortsAreDecimalOneTo65535)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1", 1},
        {"8899", 8899},
        {"65535", 65535},
        {"0", std::nullopt},
        {"65536", std::nullopt},
        {"-1", std::nullopt},
        {"+80", std::nullopt},
        {"80x", std::nullopt},
        {"", std::nullopt},
        {"008899", std::nullopt},
    };
    for (const auto& [text, port] : cases) EXPECT_EQ(ParsePort(text), port) << '"' << text << '"';
}

TEST(NetAddressTest, TheGuardLetsOnlyLoopbackThrough)
{
    ASSERT_TRUE(LoopbackOnly());  // the test runner sets it
    EXPECT_TRUE(IsAddressAllowed("127.0.0.1"));
    EXPECT_TRUE(IsAddressAllowed("127.200.1.9"));
    EXPECT_FALSE(IsAddressAllowed("10.10.100.254"));
    EXPECT_FALSE(IsAddressAllowed("128.0.0.1"));
    EXPECT_FALSE(IsAddressAllowed("127.1"));

    // The guard follows the variable at run time, so it must be set again below, or later tests in
    // this process would run without it.
    unsetenv("SORV_LOOPBACK_ONLY");
    EXPECT_TRUE(IsAddressAllowed("10.10.100.254"));
    EXPECT_FALSE(IsAddressAllowed("127.1"));  // validity does not depend on the guard
    setenv("SORV_LOOPBACK_ONLY", "1", 1);
}

}  // namespace
