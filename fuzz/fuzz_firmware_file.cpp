// Feeds arbitrary bytes to the firmware file loader and, when a file is taken, sends the whole
// update through the packet builders. The first input byte chooses whether the rest is a file of
// its own or the part behind a DSP image, so the DSP layout is reached with short inputs.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "link/Frames.h"
#include "link/KTVCommand.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "link/UpdateFile.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    ResetLinkState();
    std::vector<uint8_t> file;
    if (data[0] & 1) {
        file.assign({'W', 'D', 'S', 'P'});
        file.resize(kDspFileMinSize, 0x5A);
    }
    file.insert(file.end(), data + 1, data + size);

    CUpdateFile update;
    CKTVCommand command;
    const FirmwareLoadResult result = update.LoadFirmwareImage(file.data(), file.size());
    Check(result.loaded == (result.message == nullptr));
    if (!result.loaded) {
        update.QueueNextFirmwarePackets(command);
        Check(command.GetCommandCount() == 0);
        return 0;
    }

    // Every packet is a whole frame with its own header; the update ends with one HEXEnd.
    int ends = 0;
    for (;;) {
        update.QueueNextFirmwarePackets(command);
        const int queued = command.GetCommandCount();
        if (queued == 0) break;
        Check(queued <= 3);
        while (CSendData* head = command.GetHeadCommand()) {
            const uint8_t* frame = head->GetData();
            Check(head->GetLength() == GetU16(frame, kFrameLength) + static_cast<int>(kFrameOverhead));
            Check(frame[kFrameCommand] == CMD_WRITE && frame[kFrameBlockType] == BLOCK_SYSTEM);
            Check(frame[kFrameChannel] == static_cast<uint8_t>(head->GetCommandCode()));
            Check(frame[kFrameLinkFlag] == 0 && frame[head->GetLength() - 1] == kFrameTrailer);
            if (head->GetCommandCode() == FW_HEX_END) ++ends;
            command.PopCommand();
        }
    }
    Check(ends == 1);
    Check(update.DspBytesLeft() == 0 && update.McuBytesLeft() == 0);
    return 0;
}
