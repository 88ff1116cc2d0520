/*
 * Keeps a copy of the device's live state, built from its replies and from the writes it accepted.
 * PartOf maps a frame's block type and channel to a slot; TakeReply and TakeAccepted fill slots,
 * while ForgetWhatMayChange clears those an unconfirmed frame could have altered. AgreesWith then
 * compares two such copies. Bytes in a slot count only while its known flag is set.
 */
#include "link/DeviceMemory.h"

#include <algorithm>

#include "link/Frames.h"
#include "link/SendData.h"
#include "model/Bytes.h"

void CDeviceMemory::Forget()
{
    for (Known& part : m_Parts) part = Known{};
}

// With six channels, the music blocks take parts 6..11 and the output blocks 12..17, so output
// channel 2 is part 14. Code below relies on this order: part >= kMusic0 means a block, anything
// lower a system record.
int CDeviceMemory::PartOf(int blockType, int channel)
{
    if ((blockType == BLOCK_MUSIC || blockType == BLOCK_OUTPUT) && channel >= 0 && channel < kChannelCount)
        return (blockType == BLOCK_MUSIC ? kMusic0 : kOutput0) + channel;
    if (blockType != BLOCK_SYSTEM) return -1;
    switch (channel) {
    case SYS_VERSION: return kVersion;
    case SYS_NAME: return kName;
    case SYS_BANK: return kBank;
    case SYS_INPUT_SETTINGS: return kInputSettings;
    case SYS_DEVICE_SETTINGS: return kDeviceSettings;
    case SYS_CHANNEL_TYPES: return kChannelTypes;
    default: return -1;
    }
}

void CDeviceMemory::Keep(int part, const uint8_t* data, int length)
{
    m_Parts[part].known = true;
    m_Parts[part].bytes.assign(data, data + std::max(length, 0));
}

void CDeviceMemory::ForgetRecall()
{
    // A recall makes a stored scene live, its name and the current bank with it.
    m_Parts[kName].known = false;
    m_Parts[kBank].known = false;
}

void CDeviceMemory::TakeReply(int bank, int blockType, int channel, int mark, const uint8_t* data, int length)
{
    const int part = PartOf(blockType, channel);
    // Data marked as a stored bank's says nothing about the live scene, and a name counts only for
    // bank 0.
    if (part < 0 || (mark == kStoredBankMark && bank > 0) || (part == kName && bank != 0)) return;
    // Unmarked block data of a stored bank answers a recall.
    if (part >= kMusic0 && bank > 0) ForgetRecall();
    Keep(part, data, length);
}

void CDeviceMemory::TakeAccepted(const CSendData& packet)
{
    const uint8_t* frame = packet.GetData();
    const int length = packet.GetLength();
    if (!frame || length < static_cast<int>(kFrameOverhead) || packet.GetCommandCode() != 0 ||
        frame[kFrameCommand] != CMD_WRITE)
        return;
    const int part = PartOf(frame[kFrameBlockType], frame[kFrameChannel]);
    if (part < 0 || !IsLive(part, frame[kFrameBank])) return;
    // The length field is capped by what the packet holds: a packet of 24 bytes has at most 24 -
    // 16 = 8 data bytes.
    const int n = std::min<int>(GetU16(frame, kFrameLength), length - static_cast<int>(kFrameOverhead));
    const uint8_t* data = frame + kFrameHeaderSize;
    Known& known = m_Parts[part];
    if (part >= kMusic0 && n == static_cast<int>(kRecordSize)) {
        // One record: known only inside a block known whole.
        const size_t at = kRecordSize * frame[kFrameRecord];
        // If the block is not known, it stays so, as one record would leave the others open. A
        // record beyond the block's end is ignored.
        if (known.known && at + kRecordSize <= known.bytes.size())
            std::copy(data, data + kRecordSize, known.bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return;
    }
    Keep(part, data, n);
}

void CDeviceMemory::ForgetWhatMayChange(const CSendData& packet)
{
    const uint8_t* frame = packet.GetData();
    if (!frame || packet.GetLength() < static_cast<int>(kFrameOverhead) || packet.GetCommandCode() != 0) return;
    const int part = PartOf(frame[kFrameBlockType], frame[kFrameChannel]);
    if (part < 0) return;
    const int bank = frame[kFrameBank];
    if (frame[kFrameCommand] == CMD_WRITE && IsLive(part, bank)) {
        m_Parts[part].known = false;
    } else if (frame[kFrameCommand] == CMD_REQUEST && part >= kMusic0 && bank > 0 &&
               frame[kFrameRecord] != kStoredBankMark) {
        ForgetRecall();
        m_Parts[part].known = false;
    }
}

bool CDeviceMemory::AgreesWith(const CDeviceMemory& read) const
{
    for (int part = 0; part < kPartCount; ++part) {
        const Known& mine = m_Parts[part];
        const Known& theirs = read.m_Parts[part];
        // The comparison runs one way: read may know more than this, and with nothing known here
        // any device agrees.
        if (!mine.known) continue;
        if (!theirs.known || mine.bytes.size() != theirs.bytes.size()) return false;
        for (size_t i = 0; i < mine.bytes.size(); ++i) {
            // The unit picks its input and source itself; its status reports them.
            if (part == kInputSettings && (i == kInputSelected || i == kInputSource)) continue;
            if (mine.bytes[i] != theirs.bytes[i]) return false;
        }
    }
    return true;
}
