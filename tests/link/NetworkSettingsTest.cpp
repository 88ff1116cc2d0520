/*
 * Checks how the module's address and port are taken from an ini file and from the command line.
 * Both end in the same global address and port, so the link state is reset around each test. A bad
 * stored value falls back to its own default, while a bad command line is refused whole and the
 * earlier values stay.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "link/Net_Socket.h"
#include "link/NetworkSettings.h"
#include "platform/Settings.h"

namespace {

class NetworkSettingsTest : public testing::Test {
protected:
    void SetUp() override { ResetLinkState(); }
    void TearDown() override { ResetLinkState(); }

    QTemporaryDir folder;
    QString File() const { return folder.filePath("sorv.ini"); }
};

TEST_F(NetworkSettingsTest, StoredAddressAndPortAreTakenOnlyWhenValid)
{
    struct Case {
        const char* address;
        const char* port;
        const char* wantAddress;
        int wantPort;
    };
    const Case cases[] = {
        {nullptr, nullptr, "10.10.100.254", 8899}, {"127.0.0.1", "9000", "127.0.0.1", 9000},
        {"127.1", "0", "10.10.100.254", 8899},     {"1.2.3.4;x", "70000", "10.10.100.254", 8899},
        {"127.0.0.2", "port", "127.0.0.2", 8899},
    };
    for (const Case& c : cases) {
        QFile::remove(File());
        Settings settings(File());
        if (c.address) settings.WriteString("Network", "Address", c.address);
        if (c.port) settings.WriteString("Network", "Port", c.port);
        // No row expects this address, so a load that left the old one standing would fail.
        SetDeviceIp("127.9.9.9");
        LoadNetworkSettings(settings);
        EXPECT_EQ(GetDeviceIp(), c.wantAddress) << (c.address ? c.address : "(none)");
        EXPECT_EQ(GetDevicePort(), c.wantPort) << (c.port ? c.port : "(none)");
    }
}

TEST_F(NetworkSettingsTest, CommandLineOverridesAfterChecking)
{
    QString error;
    EXPECT_TRUE(ApplyNetworkArguments({"sorv", "--device-address", "127.0.0.1", "--device-port=4321"}, error));
    EXPECT_EQ(GetDeviceIp(), "127.0.0.1");
    EXPECT_EQ(GetDevicePort(), 4321);

    // The fourth line pairs a good address with port 65536, one past the limit, so the address may
    // not be stored before the port has passed.
    const QStringList refused[] = {
        {"sorv", "--device-address", "127.1"},
        {"sorv", "--device-address=-c1"},
        {"sorv", "--device-port", "0"},
        {"sorv", "--device-address", "127.0.0.5", "--device-port", "65536"},
        {"sorv", "--device-port"},
    };
    for (const QStringList& arguments : refused) {
        error.clear();
        EXPECT_FALSE(ApplyNetworkArguments(arguments, error)) << arguments.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(GetDeviceIp(), "127.0.0.1");  // nothing of a refused line is taken
        EXPECT_EQ(GetDevicePort(), 4321);
    }
}

}  // namespace
