// The reply parser against any byte stream in any chunking, with a queue of packets of every
// kind. The first bytes choose the queue and the state; the rest arrives in chunks whose sizes
// come from the input too.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "link/Frames.h"
#include "link/KTVCommand.h"
#include "link/LinkNotify.h"
#include "link/LinkProgress.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "link/UpdateFile.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"

namespace {

class NullNotify : public ILinkNotify {
public:
    void PostLinkMessage(unsigned, uintptr_t, intptr_t) override {}
    intptr_t SendLinkMessage(unsigned, uintptr_t, intptr_t) override { return 0; }
};

class NullProgress : public ILinkProgress {
public:
    void SetTransferPosition(int) override {}
    int GetUpdatePosition() const override { return m_nPos; }
    int GetUpdateUpperBound() const override { return 100; }
    void SetUpdatePosition(int position) override { m_nPos = position; }
    void SetUpdateStatusText(const char*) override {}

private:
    int m_nPos = 0;
};

constexpr int kFirmwareCodes[] = {0,
                                  FW_HEX_APPLY,
                                  FW_HEX_START,
                                  FW_HEX_DATA,
                                  FW_HEX_END,
                                  FW_IAP_DSP_REQUEST_INFO,
                                  FW_IAP_DSP_DATA,
                                  FW_IAP_DSP_END_INF};

bool SameScenes(const SceneImage& live, const std::array<SceneImage, kBankCount>& banks)
{
    return live == g_LiveScene && banks == g_SceneBanks;
}

// Turns the tail into well-formed frames (preamble, checksum, trailer), so that the dispatch is
// reached as often as the framing: records of command, bank, block type, channel, mark, data
// length and data. Any third record is spoilt on purpose.
std::vector<uint8_t> WellFormedFrames(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> stream;
    size_t at = 0;
    for (int count = 0; at + 6 <= size; ++count) {
        const uint8_t* r = data + at;
        const size_t n = r[5] < size - at - 6 ? r[5] : size - at - 6;
        const size_t length = r[5] == 0xFF ? 296 : n;  // a full output block, padded with zeros
        std::vector<uint8_t> frame = {0x72,
                                      0x72,
                                      0x72,
                                      0xEE,
                                      r[0],
                                      1,
                                      r[1],
                                      r[2],
                                      r[3],
                                      r[4],
                                      0,
                                      0,
                                      static_cast<uint8_t>(length & 0xFF),
                                      static_cast<uint8_t>(length >> 8)};
        frame.insert(frame.end(), r + 6, r + 6 + n);
        frame.resize(14 + length, 0);
        uint8_t x = 0;
        for (size_t i = 4; i < frame.size(); ++i) x ^= frame[i];
        frame.push_back(count % 3 == 2 ? static_cast<uint8_t>(x ^ r[0]) : x);
        frame.push_back(0xAA);
        stream.insert(stream.end(), frame.begin(), frame.end());
        at += 6 + n;
    }
    return stream;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ResetModelState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    ResetLinkState();
    NullNotify notify;
    NullProgress progress;
    CKTVCommand command;
    command.SetNotifyWnd(&notify);
    g_pLinkProgress = &progress;

    const uint8_t setup = data[0];
    const int queued = data[1] & 7;
    g_bAwaitModeReply = setup & 1;
    g_bMcuImageLoaded = (setup >> 1) & 1;
    g_bUpdateAborting = (setup >> 2) & 1;
    g_LinkType = (setup >> 3) & 1 ? LINK_USB : LINK_NONE;
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        for (int i = 0; i < queued; ++i) {
            auto packet = BuildSystemRequestFrame(SYS_STATUS, 0);
            const uint8_t kind = data[2] >> i;
            packet->SetSequence(kind & 1 ? i + 1 : 0);
            packet->SetLastOfRead((kind >> 1) & 1);
            packet->SetLastOfWrite((setup >> 4) & 1);
            packet->SetLongOperation((setup >> 5) & (i == 0));
            packet->SetCommandCode(kFirmwareCodes[(data[1] >> 3) & 7]);
            packet->SetEndsTransfer((setup >> 6) & (i == 1));
            command.AddCommand(std::move(packet));
        }
    }
    // With nothing queued no reply may change the scenes.
    static SceneImage live;
    static std::array<SceneImage, kBankCount> banks;
    if (queued == 0) {
        live = g_LiveScene;
        banks = g_SceneBanks;
    }

    const int path = setup >> 7;
    if (data[1] & 0x40) {
        // Well-formed frames in chunks of one size, over TCP or as reports.
        const std::vector<uint8_t> stream = WellFormedFrames(data + 3, size - 3);
        const size_t chunk = 1 + data[2] % (kHidReportSize - 1);
        for (size_t at = 0; at < stream.size(); at += chunk) {
            const size_t n = chunk < stream.size() - at ? chunk : stream.size() - at;
            if (path == 0) {
                std::memcpy(g_NetRxBuffer, stream.data() + at, n);
                command.ParseNetBytes(static_cast<int>(n));
            } else {
                std::memset(g_HidInReport, 0, sizeof g_HidInReport);
                std::memcpy(g_HidInReport + 1, stream.data() + at, n);
                command.ParseHidReport(kHidReportSize);
            }
        }
    }
    // Raw chunks: a length byte, then that many bytes, as a TCP receive, a report or serial bytes.
    size_t at = 3;
    while (!(data[1] & 0x40) && at < size) {
        const size_t want = data[at++];
        const size_t n = want < size - at ? want : size - at;
        if (path == 0) {
            std::memcpy(g_NetRxBuffer, data + at, n);
            command.ParseNetBytes(static_cast<int>(n));
        } else if (n >= 1 && (data[at] & 1)) {
            for (size_t i = 0; i < n; ++i) command.ParseSerialByte(data[at + i]);
        } else {
            const size_t report = n < kHidReportSize - 1 ? n : kHidReportSize - 1;
            std::memset(g_HidInReport, 0, sizeof g_HidInReport);
            std::memcpy(g_HidInReport + 1, data + at, report);
            command.ParseHidReport(kHidReportSize);
        }
        at += n;
    }

    if (command.GetCommandCount() > queued) std::abort();
    if (queued == 0 && !SameScenes(live, banks)) std::abort();
    if (g_CurrentBank > kBankCount) std::abort();
    if (g_DeviceChannelTypes[6] != 0 || g_DeviceChannelTypes[7] != 0) std::abort();
    for (int i = 0; i < kChannelCount; ++i) {
        if (g_DeviceChannelTypes[i] > 24) std::abort();
    }
    return 0;
}
