/*
 * Builds the frames sent to the device. Each builder fills the shared header with SetHeader, then
 * the length and data with SetPayload or SetZeroPayload, and MakeFramePacket copies both into a
 * packet of its own. After that the build area is free for the next frame. Builders that cannot
 * find their data return null before touching the area, so the previous frame's bytes stay for the
 * poll to repeat.
 */
#include "link/Frames.h"

#include <cstring>

#include "link/LinkState.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/LinkGroups.h"

uint8_t g_FrameHeader[kFrameHeaderSize] = {0x72, 0x72, 0x72, 0xEE};
uint8_t g_FramePayload[kFramePayloadSize]{};

namespace {

constexpr size_t kRequestDataSize = 8;
constexpr int kEffectPresetFirstId = 21;

// Leaves the preamble, byte 11 and the length alone; the length is set together with the payload.
void SetHeader(uint8_t command, int bank, int blockType, int channel, int record, int linkFlag)
{
    g_FrameHeader[kFrameCommand] = command;
    g_FrameHeader[kFrameAddress] = g_DeviceAddress;
    g_FrameHeader[kFrameBank] = static_cast<uint8_t>(bank);
    g_FrameHeader[kFrameBlockType] = static_cast<uint8_t>(blockType);
    g_FrameHeader[kFrameChannel] = static_cast<uint8_t>(channel);
    g_FrameHeader[kFrameRecord] = static_cast<uint8_t>(record);
    g_FrameHeader[kFrameLinkFlag] = static_cast<uint8_t>(linkFlag);
}

// Null data sets only the length and keeps the payload of the frame before. The length must not
// exceed kFramePayloadSize, as it is not checked.
void SetPayload(const uint8_t* data, size_t length)
{
    PutU16(g_FrameHeader, kFrameLength, static_cast<uint16_t>(length));
    if (data) std::memcpy(g_FramePayload, data, length);
}

void SetZeroPayload(size_t length)
{
    PutU16(g_FrameHeader, kFrameLength, static_cast<uint16_t>(length));
    std::memset(g_FramePayload, 0, length);
}

// Bytes a block write carries: the effect block sends only its first 12 records.
size_t BlockWriteSize(int blockType, size_t blockSize)
{
    return blockType == BLOCK_EFFECT ? kEffectBlockSentSize : blockSize;
}

}  // namespace

void ResetFrameBuildArea()
{
    std::memset(g_FrameHeader, 0, sizeof g_FrameHeader);
    std::memset(g_FramePayload, 0, sizeof g_FramePayload);
    g_FrameHeader[0] = g_FrameHeader[1] = g_FrameHeader[2] = 0x72;
    g_FrameHeader[3] = 0xEE;
}

// The buffer must have room for length bytes, and length must match the header's length field, or
// the checksum and trailer land in the wrong place.
void FinishFrame(uint8_t* buffer, size_t length)
{
    std::memcpy(buffer, g_FrameHeader, kFrameHeaderSize);
    std::memcpy(buffer + kFrameHeaderSize, g_FramePayload, GetU16(g_FrameHeader, kFrameLength));
    uint8_t checksum = 0;
    // With 8 data bytes the length is 24: bytes 4..21 are XORed, the checksum goes to 22 and the
    // trailer to 23.
    for (size_t i = kFrameCommand; i + 2 < length; ++i) checksum ^= buffer[i];
    buffer[length - 2] = checksum;
    buffer[length - 1] = kFrameTrailer;
}

std::unique_ptr<CSendData> MakeFramePacket()
{
    const size_t length = GetU16(g_FrameHeader, kFrameLength) + kFrameOverhead;
    auto buffer = std::make_unique<uint8_t[]>(length);
    FinishFrame(buffer.get(), length);
    auto packet = std::make_unique<CSendData>();
    packet->SetData(std::move(buffer));
    packet->SetLength(static_cast<int>(length));
    return packet;
}

std::unique_ptr<CSendData> BuildRecordFrame(int blockType, int channel, int recordIndex)
{
    // BLOCK_POLL never travels as a block type: it becomes a request for the system status, and
    // channel and record index are ignored.
    if (blockType == BLOCK_POLL) {
        // The eight data bytes are left as the previous frame put them.
        SetHeader(CMD_REQUEST, 0, BLOCK_SYSTEM, SYS_STATUS, 0, 0);
        SetPayload(nullptr, kRequestDataSize);
        return MakeFramePacket();
    }
    size_t offset = 0, size = 0;
    if (!SceneBlockSpan(blockType, channel, &offset, &size) || recordIndex < 0 ||
        static_cast<size_t>(recordIndex) >= size / kRecordSize) {
        return nullptr;
    }
    int linkFlag = 0;
    // Output records 0..30, 32 and 33 carry the link flag; record 31 and those from 34 on go out
    // with 0.
    if (blockType == BLOCK_OUTPUT && recordIndex <= 33 && recordIndex != 31) linkFlag = InSameLinkGroup(channel);
    SetHeader(CMD_WRITE, 0, blockType, channel, recordIndex, linkFlag);
    SetPayload(g_LiveScene.data() + offset + kRecordSize * recordIndex, kRecordSize);
    return MakeFramePacket();
}

// The bank always goes into the header, while the flags choose where the data comes from. fromLive
// wins over fromStore, so the live scene can be written to a stored bank; fromStore matters only
// for the effect block.
std::unique_ptr<CSendData> BuildBlockFrame(int bank, int blockType, int channel, bool fromLive, bool fromStore)
{
    size_t offset = 0, size = 0;
    if (!SceneBlockSpan(blockType, channel, &offset, &size)) return nullptr;
    const size_t length = BlockWriteSize(blockType, size);

    const uint8_t* source = nullptr;
    if (fromLive) {
        source = g_LiveScene.data() + offset;
        if (blockType == BLOCK_MUSIC || blockType == BLOCK_OUTPUT) g_bChangeSent = 1;
    } else if (blockType != BLOCK_EFFECT || fromStore) {
        SceneImage* scene = SceneOfBank(bank);
        if (!scene) return nullptr;
        source = scene->data() + offset;
    } else {
        // An effect preset id 21..40 in place of the bank.
        const int row = bank - kEffectPresetFirstId;
        if (row < 0 || row >= kEffectPresetCount) return nullptr;
        // Skips the name at the start of the preset, so that only the effect data is sent.
        source = g_EffectPresets[row] + kSceneNameSize;
    }

    const int linkFlag = blockType == BLOCK_OUTPUT ? InSameLinkGroup(channel) : 0;
    SetHeader(CMD_WRITE, bank, blockType, channel, 0, linkFlag);
    SetPayload(source, length);
    return MakeFramePacket();
}

std::unique_ptr<CSendData> BuildRequestFrame(int bank, int blockType, int channel, bool live, bool stored)
{
    // Bank 3 with live set gives 0, which makes the request a recall; bank 3 without live, or bank
    // 0 in either case, gives the mark. CDeviceMemory tells recalls from plain reads by this byte.
    const uint8_t mark = (live && bank != 0) ? 0 : kStoredBankMark;
    SetHeader(CMD_REQUEST, bank, blockType, channel, mark, 0);
    SetZeroPayload(kRequestDataSize);
    return MakeFramePacket();
}

std::unique_ptr<CSendData> BuildSystemRequestFrame(int subId, int bank)
{
    SetHeader(CMD_REQUEST, bank, BLOCK_SYSTEM, subId, 0, 0);
    SetZeroPayload(kRequestDataSize);
    return MakeFramePacket();
}

std::unique_ptr<CSendData> BuildSystemFrame(int subId, int bank)
{
    // Sized for the mode table, the longest record built here, and zeroed, so a case that copies
    // nothing sends zeros.
    uint8_t data[kModeTableSize] = {};
    size_t length = kSystemRecordSize;
    switch (subId) {
    case SYS_NAME: {
        const SceneImage* scene = SceneOfBank(bank);
        if (!scene) return nullptr;
        // The last byte is not copied but set to 0, so the name goes out terminated even if the
        // stored one fills its field.
        std::memcpy(data, scene->data() + kSceneNameOffset, kSceneNameSize - 1);
        data[kSceneNameSize - 1] = 0;
        length = kSceneNameSize;
        break;
    }
    case SYS_INPUT_SETTINGS: std::memcpy(data, g_InputSettings.data(), length); break;
    case SYS_DEVICE_SETTINGS:
        std::memcpy(data, g_DeviceSettings.data(), length);
        // The noise threshold goes out only once the device's copy of it is known.
        if (g_DeviceSettings[kDevNoiseThresholdCopy] == 0) data[kDevNoiseThreshold] = 0;
        break;
    case SYS_CHANNEL_TYPES: std::memcpy(data, g_DeviceChannelTypes.data(), length); break;
    case SYS_BANK:
        data[0] = g_CurrentBank;
        length = 1;
        break;
    case SYS_MODE_TABLE:
        std::memcpy(data, g_ModeTable.data(), kModeTableSize);
        length = kModeTableSize;
        break;
    // Sends a record of kSystemRecordSize zero bytes.
    case SYS_WIFI_DEFAULTS: break;
    default: return nullptr;
    }
    SetHeader(CMD_WRITE, bank, BLOCK_SYSTEM, subId, 0, 0);
    SetPayload(data, length);
    return MakeFramePacket();
}
