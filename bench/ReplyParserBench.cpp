// Cost of parsing and dispatching the replies of the full read after connecting: eleven system
// records and the twelve live blocks, as TCP receives and as 64-byte input reports.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "devsim/DeviceSimulator.h"
#include "link/Frames.h"
#include "link/KTVCommand.h"
#include "link/LinkNotify.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"

namespace {

// Swallows what the parser posts or sends, so the figures hold no window work.
class NullNotify : public ILinkNotify {
public:
    void PostLinkMessage(unsigned, uintptr_t, intptr_t) override {}
    intptr_t SendLinkMessage(unsigned, uintptr_t, intptr_t) override { return 0; }
};

// The packets serve twice, as input for the simulator and as the parser's queue, so both see one
// order: the bank names, five more system requests, then the music blocks before the output
// blocks.
std::vector<std::unique_ptr<CSendData>> FullReadPackets()
{
    std::vector<std::unique_ptr<CSendData>> packets;
    for (int bank = 1; bank <= kBankCount; ++bank) packets.push_back(BuildSystemRequestFrame(SYS_NAME, bank));
    // SYS_NAME comes again here with 0, a number the bank loop leaves out because it starts at 1.
    for (int subId : {SYS_NAME, SYS_BANK, SYS_INPUT_SETTINGS, SYS_DEVICE_SETTINGS, SYS_CHANNEL_TYPES}) {
        packets.push_back(BuildSystemRequestFrame(subId, 0));
    }
    for (int type : {BLOCK_MUSIC, BLOCK_OUTPUT}) {
        for (int ch = 0; ch < kChannelCount; ++ch) packets.push_back(BuildRequestFrame(0, type, ch, true, true));
    }
    return packets;
}

// The simulator's replies to the full read, one entry per reply frame.
std::vector<std::vector<uint8_t>> FullReadReplies()
{
    DeviceSimulator device;
    std::vector<std::vector<uint8_t>> replies;
    for (const auto& packet : FullReadPackets()) {
        for (auto& piece : device.OnHostBytes(packet->GetData(), packet->GetLength())) replies.push_back(piece);
    }
    return replies;
}

void ParseFullRead(benchmark::State& state, bool overHid)
{
    ResetModelState();
    ResetLinkState();
    NullNotify notify;
    CKTVCommand command;
    // The parser is given a bare address; declared before it, notify is destroyed after it.
    command.SetNotifyWnd(&notify);
    // Made once before the loop, so the simulator's own work is not timed.
    const auto replies = FullReadReplies();
    size_t bytes = 0;
    for (const auto& reply : replies) bytes += reply.size();

    for (auto _ : state) {
        state.PauseTiming();
        {
            // Every pass queues the full set of requests again with the clock stopped. The lock
            // covers only the queueing and is released before the parsing starts.
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            for (auto& packet : FullReadPackets()) command.AddCommand(std::move(packet));
        }
        state.ResumeTiming();
        for (const auto& reply : replies) {
            if (!overHid) {
                // The parse call takes only a length, so the bytes must already be in the shared
                // receive buffer; this copy is timed too.
                std::memcpy(g_NetRxBuffer, reply.data(), reply.size());
                benchmark::DoNotOptimize(command.ParseNetBytes(static_cast<int>(reply.size())));
                continue;
            }
            // Byte 0 of a report is not payload, which leaves 63 of 64 bytes: a reply of 312 bytes
            // would go out as four full reports and a fifth with 60.
            for (size_t at = 0; at < reply.size(); at += kHidReportSize - 1) {
                const size_t n = std::min<size_t>(kHidReportSize - 1, reply.size() - at);
                // Without clearing, a short last report would carry the tail of the one before.
                std::memset(g_HidInReport, 0, sizeof g_HidInReport);
                std::memcpy(g_HidInReport + 1, reply.data() + at, n);
                benchmark::DoNotOptimize(command.ParseHidReport(kHidReportSize));
            }
        }
    }
    // Counts reply bytes without report padding, so the TCP and USB rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["replies"] = static_cast<double>(replies.size());
}

void BM_FullReadOverTcp(benchmark::State& state)
{
    ParseFullRead(state, false);
}
BENCHMARK(BM_FullReadOverTcp);

void BM_FullReadOverUsb(benchmark::State& state)
{
    ParseFullRead(state, true);
}
BENCHMARK(BM_FullReadOverUsb);

}  // namespace
