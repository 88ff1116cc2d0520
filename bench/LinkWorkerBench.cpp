// The link worker against the simulated processor over loopback TCP, with the program's own time
// limits: how long an edit takes from the setter call until the device has the frame, and how
// many idle polls run per second. Each is printed beside its ideal: one cycle gap plus one round
// trip of a frame, measured on the same connection before the worker starts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "link/LinkWorkerRig.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[samples.size() / 2];
}

// One idle status request and its whole reply, sent and read by hand: the transfer itself.
double MedianRoundTripMs(LinkWorkerRig& rig)
{
    std::vector<double> samples;
    for (int i = 0; i < 50; ++i) {
        std::unique_ptr<CSendData> poll;
        {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            poll = BuildRecordFrame(BLOCK_POLL, 0, 0);
        }
        const Clock::time_point start = Clock::now();
        if (!rig.NetSocket().Send(poll->GetData(), poll->GetLength())) return 0;
        const int replyBytes = kFrameOverhead + kDeviceStatusCount;
        for (int got = 0; got < replyBytes;) {
            int length = 0;
            if (rig.NetSocket().Receive(length) != NetStatus::Ok) return 0;
            got += length;
        }
        samples.push_back(Ms(Clock::now() - start));
    }
    return Median(samples);
}

void StartOverTcp(LinkWorkerRig& rig, benchmark::State& state, double& roundTripMs)
{
    rig.Connect(LINK_NET);
    roundTripMs = rig.IsReady() ? MedianRoundTripMs(rig) : 0;
    if (roundTripMs <= 0) {
        state.SkipWithError("no loopback link to the simulated processor");
        return;
    }
    rig.Start();
}

void BM_EditToDevice(benchmark::State& state)
{
    LinkWorkerRig rig(LinkTimings{});
    double roundTripMs = 0;
    StartOverTcp(rig, state, roundTripMs);
    std::vector<double> samples;
    std::minstd_rand phase(7);
    int code = 100;
    for (auto _ : state) {
        // Edits come at any point of the worker's cycle, not just after the last one landed.
        std::this_thread::sleep_for(std::chrono::microseconds(phase() % (2000 * LinkTimings{}.cycleGapMs)));
        code = code == 100 ? 200 : 100;
        const LinkWorkerRig::Record before = rig.DeviceOutputBasic(0);
        const Clock::time_point start = Clock::now();
        rig.EditOutputLevel(0, code);
        if (!rig.WaitUntil([&] {
                const LinkWorkerRig::Record now = rig.DeviceOutputBasic(0);
                return now != before && now == rig.LiveOutputBasic(0);
            })) {
            state.SkipWithError("the edit did not reach the device");
            break;
        }
        const Clock::duration took = Clock::now() - start;
        samples.push_back(Ms(took));
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
    state.counters["median_ms"] = Median(samples);
    state.counters["ideal_ms"] = LinkTimings{}.cycleGapMs + roundTripMs;
    rig.Stop();
}
BENCHMARK(BM_EditToDevice)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_IdlePolls(benchmark::State& state)
{
    LinkWorkerRig rig(LinkTimings{});
    double roundTripMs = 0;
    StartOverTcp(rig, state, roundTripMs);
    double pollsPerSecond = 0;
    for (auto _ : state) {
        const int before = rig.Device().PollCount();
        const Clock::time_point start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        pollsPerSecond =
            (rig.Device().PollCount() - before) / std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["polls_per_s"] = pollsPerSecond;
    state.counters["ideal_per_s"] = 1000.0 / (LinkTimings{}.cycleGapMs + roundTripMs);
    rig.Stop();
}
BENCHMARK(BM_IdlePolls)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
