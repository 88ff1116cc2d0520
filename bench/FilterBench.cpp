// Cost of recomputing an output's summed response curve: every band and both crossover filters
// over the 241 grid frequencies, as a drag does on every mouse move; and of the load path, when a
// full read or a recall lands and the model takes the whole live scene (goal: 1 ms for six
// outputs).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/DataDefine.h"
#include "model/KTVEQ.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/ModelState.h"

namespace {

// An output with every band in use and both crossover filters at their steepest.
std::unique_ptr<CKTVEQ> BusyOutput(int channel)
{
    auto eq = std::make_unique<CKTVEQ>();
    eq->CreateOutputFilters(30, 32, 11, 20, 20000);
    eq->SetCurveRect({0, 0, 600, 240});
    for (int i = 0; i <= 30; ++i) {
        eq->GetAt(i)->SetBandwidthCode(40 + 7 * i);
        eq->GetAt(i)->SetGainCode(120 + (i * 37 + channel * 11) % 160);
    }
    eq->GetAt(0)->SetEqTypeCode(2);
    eq->GetAt(30)->SetEqTypeCode(3);
    eq->GetHighPass()->SetFamily(FAMILY_BESSEL, false);
    eq->GetHighPass()->SetSlope(7, false);
    eq->GetHighPass()->SetFrequency(60 + channel * 10, false);
    eq->GetLowPass()->SetFamily(FAMILY_LINKWITZ_RILEY, false);
    eq->GetLowPass()->SetSlope(7, false);
    eq->GetLowPass()->SetFrequency(8000 - channel * 500, false);
    return eq;
}

void Recompute(CKTVEQ& eq)
{
    for (int i = 0; i < eq.GetSize(); ++i) eq.GetAt(i)->UpdateResponse();
    eq.CalcSumCurveFloat();
}

void BM_OneOutputSummedCurve(benchmark::State& state)
{
    ResetModelState();
    auto eq = BusyOutput(0);
    for (auto _ : state) {
        Recompute(*eq);
        benchmark::DoNotOptimize(eq->GetSmoothCurve().data());
    }
}
BENCHMARK(BM_OneOutputSummedCurve)->Unit(benchmark::kMicrosecond);

void BM_SixOutputsSummedCurves(benchmark::State& state)
{
    ResetModelState();
    std::vector<std::unique_ptr<CKTVEQ>> outputs;
    for (int channel = 0; channel < kChannelCount; ++channel) outputs.push_back(BusyOutput(channel));
    for (auto _ : state) {
        for (auto& eq : outputs) Recompute(*eq);
        benchmark::DoNotOptimize(outputs.front()->GetSmoothCurve().data());
    }
}
BENCHMARK(BM_SixOutputsSummedCurves)->Unit(benchmark::kMicrosecond);

// One mouse move of a point drag: the band's setters recompute it, then the output's sum.
void BM_PointDragMove(benchmark::State& state)
{
    ResetModelState();
    auto eq = BusyOutput(0);
    CFilter* band = eq->GetAt(5);
    band->BeginPointDrag(band->GetPointHandle().CenterPoint());
    int y = 40;
    for (auto _ : state) {
        y = y == 40 ? 200 : 40;
        band->DragPoint({380, y});
        eq->CalcSumCurveFloat();
        benchmark::DoNotOptimize(eq->GetSmoothCurve().data());
    }
}
BENCHMARK(BM_PointDragMove)->Unit(benchmark::kMicrosecond);

// A live scene landing (a full read, a recall): the model loads every block, then the six
// outputs' summed curves are drawn.
void BM_SceneLoadSixOutputs(benchmark::State& state)
{
    ResetModelState();
    CKTV_Data model;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        CKTVEQ& target = model.GetOutput(channel)->GetEq();
        target.SetCurveRect({0, 0, 600, 240});
        target.CopyFrom(*BusyOutput(channel));
    }
    model.WriteLiveImage();
    SceneImage scene = g_LiveScene;
    for (auto _ : state) {
        model.LoadFromScene(scene, 0);
        for (int channel = 0; channel < kChannelCount; ++channel) model.GetOutput(channel)->GetEq().CalcSumCurveFloat();
        benchmark::DoNotOptimize(model.GetOutput(0)->GetEq().GetSmoothCurve().data());
    }
    state.counters["goal_ms"] = 1.0;
}
BENCHMARK(BM_SceneLoadSixOutputs)->Unit(benchmark::kMillisecond);

}  // namespace
