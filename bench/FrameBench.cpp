// Cost of building and finishing the frames the link worker sends most.

#include <benchmark/benchmark.h>

#include "link/Frames.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"

namespace {

void BM_RecordFrame(benchmark::State& state)
{
    ResetModelState();
    // The returned frame is a temporary that dies at the end of the statement, so the figure
    // covers freeing it as well as building it.
    for (auto _ : state) benchmark::DoNotOptimize(BuildRecordFrame(BLOCK_OUTPUT, 3, 12));
}
BENCHMARK(BM_RecordFrame);

void BM_IdlePoll(benchmark::State& state)
{
    ResetModelState();
    for (auto _ : state) benchmark::DoNotOptimize(BuildRecordFrame(BLOCK_POLL, 0, 0));
}
BENCHMARK(BM_IdlePoll);

void BM_OutputBlockFrame(benchmark::State& state)
{
    ResetModelState();
    for (auto _ : state) benchmark::DoNotOptimize(BuildBlockFrame(0, BLOCK_OUTPUT, 5, true, false));
    // Must equal the length of the frame built above, or the reported throughput is off.
    state.SetBytesProcessed(state.iterations() * 312);
}
BENCHMARK(BM_OutputBlockFrame);

void BM_FinishFrame(benchmark::State& state)
{
    ResetModelState();
    BuildBlockFrame(0, BLOCK_OUTPUT, 5, true, false);
    uint8_t buffer[312];
    for (auto _ : state) {
        // The same buffer is finished in place on every pass, so allocation stays out of the
        // figure.
        FinishFrame(buffer, sizeof buffer);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_FinishFrame);

}  // namespace
