#pragma once
// What the model wants sent next, without the frame: the link turns it into the frame with its
// builders under the same g_LinkLock (BuildPendingFrame), so the model never includes the link.

#include <cstdint>

enum class SendKind : uint8_t {
    Poll,  // the idle status request
    Record,  // one 8-byte record of a live block
    Block,  // a whole live block
    System,  // a system record
};

struct PendingSend {
    SendKind kind = SendKind::Poll;
    int bank = 0;
    int blockType = 0;
    int channel = 0;
    int index = 0;  // the record index of a record, the sub-id of a system record

    static PendingSend Poll() { return {}; }
    static PendingSend Record(int blockType, int channel, int record)
    {
        return {SendKind::Record, 0, blockType, channel, record};
    }
    static PendingSend Block(int bank, int blockType, int channel)
    {
        return {SendKind::Block, bank, blockType, channel, 0};
    }
    static PendingSend System(int subId, int bank) { return {SendKind::System, bank, 0, 0, subId}; }

    bool operator==(const PendingSend&) const = default;
};
