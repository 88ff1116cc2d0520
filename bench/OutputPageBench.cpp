// Switching the output page's current output (page refreshed and painted offscreen) and
// refreshing every channel after a load. Goal: median under 16 ms each, one frame at 60 Hz.

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "UiBenchMain.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/ModelState.h"
#include "pages/OutputDlg.h"
#include "res/UiResources.h"

namespace {

constexpr double kGoalMs = 1000.0 / 60;

template <typename Step>
void MeasurePage(benchmark::State& state, Step step)
{
    ResetModelState();
    CreateSharedResources();
    auto model = std::make_unique<CKTV_Data>();
    COutputDlg page;
    page.AttachModel(model.get());
    page.ApplyLanguage();
    page.RefreshAllChannels();
    page.show();
    // The painted page goes into an image: the offscreen platform would not expose a window.
    QImage painted(page.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> steps;
    int k = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step(page, k++);
        page.render(&painted);
        steps.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(steps.begin(), steps.end());
    state.counters["median_ms"] = steps.empty() ? 0 : steps[steps.size() / 2];
    state.counters["goal_ms"] = kGoalMs;
}

void BM_SelectChannel(benchmark::State& state)
{
    // Between output 1 and output 5, so the band count and the background change every step.
    MeasurePage(state, [](COutputDlg& page, int k) { page.SelectChannel(k % 2 ? 0 : 4); });
}
BENCHMARK(BM_SelectChannel)->Unit(benchmark::kMillisecond);

void BM_RefreshAllChannels(benchmark::State& state)
{
    MeasurePage(state, [](COutputDlg& page, int) { page.RefreshAllChannels(); });
}
BENCHMARK(BM_RefreshAllChannels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunUiBenchmarks(argc, argv);
}
