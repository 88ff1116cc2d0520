// The link worker against the simulated processor over loopback TCP, with the program's own time
// limits: how long an edit takes from the setter call until the device has the frame, and how
// many idle polls run per second. Each is printed beside its ideal: one cycle gap plus one round
// trip of a frame, measured on the same connection before the worker starts. The idle polls also
// give the worker thread's CPU time per poll, beside its goal and beside the floor of the poll's
// own waits and transfers, done by hand on that connection.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "link/LinkWorker.h"
#include "link/LinkWorkerRig.h"
#include "platform/EventSet.h"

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
bool PollByHand(LinkWorkerRig& rig)
{
    std::unique_ptr<CSendData> poll;
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        poll = BuildRecordFrame(BLOCK_POLL, 0, 0);
    }
    if (!rig.NetSocket().Send(poll->GetData(), poll->GetLength())) return false;
    const int replyBytes = kFrameOverhead + kDeviceStatusCount;
    for (int got = 0; got < replyBytes;) {
        int length = 0;
        if (rig.NetSocket().Receive(length) != NetStatus::Ok) return false;
        got += length;
    }
    return true;
}

double MedianRoundTripMs(LinkWorkerRig& rig)
{
    std::vector<double> samples;
    for (int i = 0; i < 50; ++i) {
        const Clock::time_point start = Clock::now();
        if (!PollByHand(rig)) return 0;
        samples.push_back(Ms(Clock::now() - start));
    }
    return Median(samples);
}

long long ThreadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The CPU time per poll of the poll's waits and transfers alone, done by hand: the pause of one
// cycle gap, the request sent and the reply read. What the worker spends beyond it is its own.
double FloorCpuUsPerPoll(LinkWorkerRig& rig)
{
    constexpr int kPolls = 100;
    EventSet never;
    const long long before = ThreadCpuNs();
    for (int i = 0; i < kPolls; ++i) {
        never.Wait(std::chrono::milliseconds(LinkTimings{}.cycleGapMs), EventSet::Bit(0));
        if (!PollByHand(rig)) return 0;
    }
    return (ThreadCpuNs() - before) / 1000.0 / kPolls;
}

void StartOverTcp(LinkWorkerRig& rig, benchmark::State& state, double& roundTripMs, double* floorUsPerPoll = nullptr)
{
    rig.Connect(LINK_NET);
    roundTripMs = rig.IsReady() ? MedianRoundTripMs(rig) : 0;
    if (floorUsPerPoll && roundTripMs > 0) *floorUsPerPoll = FloorCpuUsPerPoll(rig);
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

// The CPU time the worker thread has used, in nanoseconds, from the scheduler's own account; 0
// when the thread is not found.
long long WorkerCpuNs()
{
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name != CLinkWorker::kThreadName) continue;
        long long ns = 0;
        std::ifstream(task.path() / "schedstat") >> ns;
        return ns;
    }
    return 0;
}

void BM_IdlePolls(benchmark::State& state)
{
    constexpr double kGoalUsPerPoll = 40;  // 0.8 % of a core at 200 polls a second
    LinkWorkerRig rig(LinkTimings{});
    double roundTripMs = 0, floorUsPerPoll = 0;
    StartOverTcp(rig, state, roundTripMs, &floorUsPerPoll);
    double pollsPerSecond = 0;
    std::vector<double> cpuPerPoll;
    for (auto _ : state) {
        const int before = rig.Device().PollCount();
        const long long cpuBefore = WorkerCpuNs();
        const Clock::time_point start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const int polls = rig.Device().PollCount() - before;
        pollsPerSecond = polls / std::chrono::duration<double>(Clock::now() - start).count();
        if (polls > 0) cpuPerPoll.push_back((WorkerCpuNs() - cpuBefore) / 1000.0 / polls);
    }
    state.counters["polls_per_s"] = pollsPerSecond;
    state.counters["ideal_per_s"] = 1000.0 / (LinkTimings{}.cycleGapMs + roundTripMs);
    state.counters["worker_cpu_us_per_poll"] = Median(cpuPerPoll);
    state.counters["goal_us_per_poll"] = kGoalUsPerPoll;
    state.counters["floor_us_per_poll"] = floorUsPerPoll;
    rig.Stop();
}
BENCHMARK(BM_IdlePolls)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
