// What one link cycle's change scan costs: on an idle model (the watchdog poll, every 5 ms) and
// with every mark of the model set (one scan per record until all went out).

#include <benchmark/benchmark.h>

#include <mutex>

#include "link/PendingFrame.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/ModelState.h"

namespace {

void MarkEverything(CKTV_Data& model)
{
    g_bDeviceSettingsPending = 1;
    g_bInputSettingsPending = 1;
    g_bNameChanged = 1;
    for (int i = 0; i < kChannelCount; ++i) {
        model.GetMusic(i)->SetAllChangeMarks(1);
        model.GetOutput(i)->SetAllChangeMarks(1);
    }
}

void BM_ScanIdle(benchmark::State& state)
{
    ResetModelState();
    CKTV_Data model;
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    for (auto _ : state) benchmark::DoNotOptimize(model.SendNextPending());
}
BENCHMARK(BM_ScanIdle);

void BM_ScanIdleWithFrame(benchmark::State& state)
{
    ResetModelState();
    CKTV_Data model;
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    for (auto _ : state) benchmark::DoNotOptimize(BuildPendingFrame(model.SendNextPending()));
}
BENCHMARK(BM_ScanIdleWithFrame);

// Items are scans: the figure per item is one call on a model with every mark set.
void BM_ScanEveryMarkSet(benchmark::State& state)
{
    ResetModelState();
    g_bOnline = 1;
    CKTV_Data model;
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    int64_t scans = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MarkEverything(model);
        state.ResumeTiming();
        while (model.SendNextPending().kind != SendKind::Poll) ++scans;
    }
    state.SetItemsProcessed(scans);
}
BENCHMARK(BM_ScanEveryMarkSet);

}  // namespace
