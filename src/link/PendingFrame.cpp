/*
 * Picks the frame builder by the kind of the pending send and hands it the descriptor's fields.
 */
#include "link/PendingFrame.h"

#include "link/Frames.h"
#include "model/DataDefine.h"

std::unique_ptr<CSendData> BuildPendingFrame(const PendingSend& pending)
{
    switch (pending.kind) {
    case SendKind::Poll: return BuildRecordFrame(BLOCK_POLL, 0, 0);
    case SendKind::Record: return BuildRecordFrame(pending.blockType, pending.channel, pending.index);
    case SendKind::Block: return BuildBlockFrame(pending.bank, pending.blockType, pending.channel, true, false);
    case SendKind::System: return BuildSystemFrame(pending.index, pending.bank);
    }
    // Reached by a kind that no case names; the caller must handle null.
    return nullptr;
}
