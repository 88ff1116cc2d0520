/*
 * Talks to the simulated device through a pseudo-terminal, as a program would through a serial
 * port. The endpoint is started first and names its port; the test opens that path raw, writes a
 * request and collects the reply with a bounded wait. The same reader tells a silent line from one
 * that was hung up, which is what the second test needs.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <vector>

#include "devsim/DeviceSimulator.h"
#include "devsim/SimSerialEndpoint.h"

namespace {

const uint8_t kVersionRequest[] = {0x72, 0x72, 0x72, 0xEE, 0xA2, 0x01, 0x00, 0x09, 0x04, 0x00, 0x00, 0x00,
                                   0x08, 0x00, 0,    0,    0,    0,    0,    0,    0,    0,    0xA6, 0xAA};

// The program's side of the line, raw.
int OpenLine(const std::string& path)
{
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    termios tio{};
    // Raw mode turns off echo, line buffering and character translation, which would hold back or
    // alter binary frames.
    if (fd >= 0 && ::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    return fd;
}

// Reads until n bytes have come, the line hangs up or a second passes without a byte.
std::vector<uint8_t> ReadBytes(int fd, size_t n, bool* hungUp = nullptr)
{
    std::vector<uint8_t> bytes;
    uint8_t buffer[64];
    while (bytes.size() < n) {
        pollfd p{fd, POLLIN, 0};
        // A timeout or a poll error ends the read without setting hungUp. A hangup wakes poll
        // although only POLLIN is asked for, and shows in the read below.
        if (::poll(&p, 1, 1000) <= 0) break;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            if (hungUp) *hungUp = true;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

TEST(SimSerialEndpointTest, AnswersFramesOnThePseudoTerminal)
{
    DeviceSimulator device;
    // The 27-byte reply leaves as five pieces of 5 bytes and one of 2, so the reader has to join
    // them.
    device.SetSplitSize(5);
    SimSerialEndpoint endpoint(device);
    ASSERT_TRUE(endpoint.Start());
    EXPECT_EQ(endpoint.PortPath().rfind("/dev/pts/", 0), 0u);
    const int fd = OpenLine(endpoint.PortPath());
    ASSERT_GE(fd, 0);
    // Byte by byte, as a slow line would carry it.
    for (uint8_t byte : kVersionRequest) ASSERT_EQ(::write(fd, &byte, 1), 1);
    const std::vector<uint8_t> reply = ReadBytes(fd, 27);
    ASSERT_EQ(reply.size(), 27u);
    EXPECT_EQ(reply[4], 0x53);
    // The version text is the 11 bytes from 14 to 24; two more bytes close the frame.
    EXPECT_EQ(std::string(reply.begin() + 14, reply.begin() + 25), "KRQV-TB1.00");
    ::close(fd);
}

TEST(SimSerialEndpointTest, ADroppedLineHangsUpTheProgramsSide)
{
    DeviceSimulator device;
    SimSerialEndpoint endpoint(device);
    ASSERT_TRUE(endpoint.Start());
    const int fd = OpenLine(endpoint.PortPath());
    ASSERT_GE(fd, 0);
    endpoint.DropLine();
    bool hungUp = false;
    // One byte is asked for so that the loop runs at all; with 0 it would return before seeing the
    // hangup.
    EXPECT_TRUE(ReadBytes(fd, 1, &hungUp).empty());
    EXPECT_TRUE(hungUp);
    ::close(fd);
}

}  // namespace
