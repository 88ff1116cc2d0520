// The full read after the handshake, over loopback TCP against the simulated processor with the
// program's own time limits: from the moment the read is queued until its last reply is in and
// the queue is empty. Printed beside its ideal: the frames it took times one cycle gap plus one
// round trip of a frame, measured by hand on the same server before the program starts.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "UiBenchMain.h"
#include "app/LinkControl.h"
#include "app/TavrinApp.h"
#include "app/TavrinView.h"
#include "devsim/DeviceSimulator.h"
#include "devsim/FakeHidBus.h"
#include "devsim/SimTcpServer.h"
#include "link/Frames.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "link/SendData.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "platform/TcpClient.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Median time of an idle status request and its whole reply on a connection of its own.
double MedianRoundTripMs(int port)
{
    TcpClient client;
    if (client.Connect("127.0.0.1", port, 1000, 1000, 1000) != NetStatus::Ok) return 0;
    std::vector<double> samples;
    uint8_t buffer[400];
    for (int i = 0; i < 50; ++i) {
        std::unique_ptr<CSendData> poll;
        {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            poll = BuildRecordFrame(BLOCK_POLL, 0, 0);
        }
        const Clock::time_point start = Clock::now();
        if (client.Send(poll->GetData(), poll->GetLength()) != NetStatus::Ok) return 0;
        for (int got = 0; got < static_cast<int>(kFrameOverhead) + kDeviceStatusCount;) {
            int length = 0;
            if (client.Receive(buffer, sizeof buffer, length) != NetStatus::Ok) return 0;
            got += length;
        }
        samples.push_back(Ms(Clock::now() - start));
    }
    client.Close();
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

int QueuedCount(CTavrinView& view)
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    return view.Command().GetCommandCount();
}

void BM_FullReadAtConnect(benchmark::State& state)
{
    constexpr int kFullReadFrames = 23;  // 11 system requests and 12 blocks
    std::string program = "sorv", lang = "--lang", en = "en", addressSwitch = "--device-address", address = "127.0.0.1",
                portSwitch = "--device-port";
    std::vector<double> reads, ideals;
    double frameSum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetModelState();
        ResetLinkState();
        DeviceSimulator device;
        SimTcpServer server(device);
        FakeHidBus bus;  // no USB device: the program connects over the network
        FakeHid hid(bus);
        if (!server.Start()) {
            state.SkipWithError("no loopback server");
            return;
        }
        const double roundTripMs = MedianRoundTripMs(server.Port());
        LinkParts parts;
        parts.hid = &hid;
        parts.adapters = [] { return std::vector<AdapterAddress>{{{127, 0, 0, 1}, {255, 0, 0, 0}}}; };
        parts.ping = [](const std::string&, int, const std::function<bool()>&) { return true; };
        parts.allowUdev = false;
        CTavrinApp app(std::make_unique<CLinkControl>(parts));
        std::string port = std::to_string(server.Port());
        char* argv[] = {program.data(), lang.data(),       en.data(),  addressSwitch.data(),
                        address.data(), portSwitch.data(), port.data()};
        int argc = 7;
        if (roundTripMs <= 0 || !app.InitInstance(argc, argv)) {
            state.SkipWithError("start-up failed");
            return;
        }
        CTavrinView& view = *app.View();
        const Clock::time_point limit = Clock::now() + std::chrono::seconds(20);
        while (QueuedCount(view) < kFullReadFrames && Clock::now() < limit) QCoreApplication::processEvents();
        state.ResumeTiming();

        const Clock::time_point start = Clock::now();
        const int framesBefore = device.FramesReceived();
        while ((QueuedCount(view) > 0 || g_bTransferActive) && Clock::now() < limit) QCoreApplication::processEvents();
        const Clock::time_point end = Clock::now();
        const int frames = device.FramesReceived() - framesBefore;

        state.PauseTiming();
        if (end >= limit || !view.IsConnected()) {
            state.SkipWithError("the full read did not finish");
            return;
        }
        reads.push_back(Ms(end - start));
        ideals.push_back(frames * (LinkTimings{}.cycleGapMs + roundTripMs));
        frameSum += frames;
        state.ResumeTiming();
    }
    if (reads.empty()) return;
    std::sort(reads.begin(), reads.end());
    std::sort(ideals.begin(), ideals.end());
    const double read = reads[reads.size() / 2], ideal = ideals[ideals.size() / 2];
    state.counters["read_ms"] = read;
    state.counters["ideal_ms"] = ideal;
    state.counters["frames"] = frameSum / static_cast<double>(reads.size());
    state.counters["over_ideal_pct"] = ideal > 0 ? 100.0 * (read - ideal) / ideal : 0;
}
BENCHMARK(BM_FullReadAtConnect)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    return RunUiBenchmarks(argc, argv);
}
