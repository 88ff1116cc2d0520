// sorv-devsim: the simulated processor on 127.0.0.1, for trying the program without hardware.
//   sorv-devsim [--port N] [--serial] [--input-eq peq|geq] [--output-eq peq|geq] [--pattern] [--unit N]
//   --port N    the network module's port (default 8899; 0 picks a free port)
//   --serial    also a serial line on a pseudo-terminal, whose path is printed
//   --input-eq peq|geq  music input bands of a gentle curve in the parametric or graphic mode
//   --output-eq peq|geq  output bands of a gentle curve in the parametric or graphic mode
//   --pattern   every scene filled with a pattern of values out of range, for trying the clamps
//   --unit N    the memory of unit N (1..99) of a fleet tuned car by car (default 1: the factory's);
//               stopping one unit and starting another on the same port swaps the unit that answers

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "devsim/DeviceSimulator.h"
#include "devsim/SimSerialEndpoint.h"
#include "devsim/SimTcpServer.h"
#include "platform/NetAddress.h"

namespace {

volatile std::sig_atomic_t g_bQuit = 0;

void OnSignal(int)
{
    g_bQuit = 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    int port = 8899;
    bool serial = false;
    int inputEq = -1;
    int outputEq = -1;
    bool pattern = false;
    int unit = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--port" && i + 1 < argc) {
            const std::string value = argv[++i];
            const auto parsed = ParsePort(value);
            if (!parsed && value != "0") {
                std::fprintf(stderr, "sorv-devsim: not a port 1..65535: %s\n", value.c_str());
                return 2;
            }
            port = parsed.value_or(0);
        } else if (argument == "--serial") {
            serial = true;
        } else if (argument == "--input-eq" && i + 1 < argc &&
                   (argv[i + 1] == std::string("peq") || argv[i + 1] == std::string("geq"))) {
            inputEq = argv[++i] == std::string("geq") ? 1 : 0;
        } else if (argument == "--output-eq" && i + 1 < argc &&
                   (argv[i + 1] == std::string("peq") || argv[i + 1] == std::string("geq"))) {
            outputEq = argv[++i] == std::string("geq") ? 1 : 0;
        } else if (argument == "--pattern") {
            pattern = true;
        } else if (argument == "--unit" && i + 1 < argc) {
            const std::string value = argv[++i];
            unit = value.size() <= 2 && !value.empty() && value.find_first_not_of("0123456789") == std::string::npos
                       ? std::stoi(value)
                       : 0;
            if (unit < 1) {
                std::fprintf(stderr, "sorv-devsim: not a unit 1..99: %s\n", value.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr,
                         "usage: sorv-devsim [--port N] [--serial] [--input-eq peq|geq] [--output-eq peq|geq] "
                         "[--pattern] [--unit N]\n");
            return 2;
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    DeviceSimulator device;
    device.TuneAsUnit(unit);
    if (pattern) device.FillPattern();
    if (inputEq >= 0) device.SetReadableMusicBands(inputEq == 1);
    if (outputEq >= 0) device.SetOutputEqMode(outputEq == 1);
    SimTcpServer server(device);
    if (!server.Start(port)) {
        std::fprintf(stderr, "sorv-devsim: cannot listen on 127.0.0.1:%d: %s\n", port, std::strerror(errno));
        return 1;
    }
    std::printf("sorv-devsim listening on 127.0.0.1:%d\n", server.Port());
    SimSerialEndpoint line(device);
    if (serial) {
        if (!line.Start()) {
            std::fprintf(stderr, "sorv-devsim: no pseudo-terminal: %s\n", std::strerror(errno));
            return 1;
        }
        std::printf("sorv-devsim serial line on %s\n", line.PortPath().c_str());
    }
    std::fflush(stdout);
    while (!g_bQuit) pause();
    line.Stop();
    server.Stop();
    return 0;
}
