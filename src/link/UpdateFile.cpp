/*
 * Loads a firmware file and feeds it to the command queue in small portions. A load checks the
 * tags and the HEX text, splits the file into a DSP and an MCU image and marks the boot entry as
 * pending. Each later call of QueueNextFirmwarePackets queues the next portion: the boot entry,
 * then the DSP blocks, then the MCU blocks. The position is kept in the send steps and the
 * sent-byte counts, which change under g_LinkLock, and every load starts them afresh.
 */
#include "link/UpdateFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>

#include "link/Frames.h"
#include "link/KTVCommand.h"
#include "link/LinkState.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/FirmwareTexts.h"

std::string g_UpdateFilePath;
std::atomic<int> g_bDspImageLoaded{0};
std::atomic<int> g_bMcuImageLoaded{0};
std::atomic<int> g_bBootEntryPending{0};
// 0 sends the opening requests, 1 the data blocks and 2 HEXEnd; 3 means that an MCU part follows,
// 4 that the sequence is over.
std::atomic<int> g_DspSendStep{0};
// 0 sends HEXApply, 1 the start packet, 2 the data blocks and 3 HEXEnd; 4 means done.
std::atomic<int> g_McuSendStep{0};
std::atomic<uint32_t> g_DspBlockAddress{0};
std::atomic<int> g_UpdateProgressMax{0};
std::atomic<int> g_bFirmwareDone{0};
std::atomic<int> g_LastFirmwareOpcode{0};

namespace {

constexpr size_t kDspMcuImageOffset = kDspMcuTagOffset + kFirmwareTagSize;
constexpr size_t kFrameReserved = kFrameLinkFlag + 1;
constexpr uint8_t kBootEntryPair[2] = {0x43, 0x11};  // 'C', 0x11
constexpr uint8_t kMcuBlockPadding = 0xFF;
constexpr uint8_t kHexRecordMark = ':';
constexpr uint8_t kHexTypeEndOfFile = 1;
// Data length of the Intel HEX record types 1..5; data records (type 0) have any length.
constexpr int kHexFixedLength[] = {-1, 0, 2, 4, 2, 4};

int HexDigitValue(uint8_t c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool ReadHexByte(const uint8_t* text, size_t size, size_t pos, uint8_t* value)
{
    // Refuses a pair that would run past the end, so the callers need no length check of their
    // own.
    if (pos + 2 > size) return false;
    const int high = HexDigitValue(text[pos]);
    const int low = HexDigitValue(text[pos + 1]);
    if (high < 0 || low < 0) return false;
    *value = static_cast<uint8_t>(high << 4 | low);
    return true;
}

bool IsLineEnd(uint8_t c)
{
    return c == '\r' || c == '\n';
}

// An Intel HEX text: records ":LLAAAATT<data>CC", one per line, starting at the first byte and
// ending with the end-of-file record; the bytes of every record sum to 0 modulo 256. The device
// gets the text as it stands, so a damaged record is refused here rather than by the loader.
bool IsValidHexImage(const uint8_t* text, size_t size)
{
    if (size == 0 || text[0] != kHexRecordMark) return false;
    bool ended = false;
    size_t pos = 0;
    while (pos < size) {
        if (IsLineEnd(text[pos])) {
            ++pos;
            continue;
        }
        // Behind the end-of-file record only line ends may follow.
        if (ended || text[pos] != kHexRecordMark) return false;
        ++pos;
        uint8_t length = 0;
        if (!ReadHexByte(text, size, pos, &length)) return false;
        // For ":00000001FF" the length is 0 and count is 5; the bytes add up to 0 + 0 + 0 + 1 +
        // 255 = 256, which wraps to 0 in sum. The loop reads the length byte a second time so that
        // it enters the sum.
        const size_t count = 5u + length;  // length, address (2), type, data, checksum
        uint8_t sum = 0, type = 0;
        for (size_t i = 0; i < count; ++i) {
            uint8_t value = 0;
            if (!ReadHexByte(text, size, pos + 2 * i, &value)) return false;
            if (i == 3) type = value;
            sum = static_cast<uint8_t>(sum + value);
        }
        // The type is checked here, before it is used as an index into the table.
        if (sum != 0 || type >= std::size(kHexFixedLength)) return false;
        if (kHexFixedLength[type] >= 0 && length != kHexFixedLength[type]) return false;
        pos += 2 * count;
        // Further characters on the line mean that the length byte does not match the record.
        if (pos < size && !IsLineEnd(text[pos])) return false;
        ended = type == kHexTypeEndOfFile;
    }
    // A text cut off between two records passes every check above and is refused here.
    return ended;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return false;
    uint8_t chunk[65536];
    size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes->insert(bytes->end(), chunk, chunk + count);
    // fread returns 0 at the end of the file and on an error alike; this tells them apart.
    return !std::ferror(file.get());
}

FirmwareLoadResult FileError()
{
    return {false, &g_MsgUpdateFileError};
}

// Every header field is written, so nothing of the previous frame in the build area (a link
// flag, a bank, a record index) goes out with an update packet.
void QueueFirmwarePacket(CKTVCommand& command, int opcode, const uint8_t* data, size_t length)
{
    // Header and payload are build areas shared by all frames, so the caller holds g_LinkLock
    // until the packet has been made from them.
    g_FrameHeader[kFrameCommand] = CMD_WRITE;
    g_FrameHeader[kFrameAddress] = g_DeviceAddress;
    g_FrameHeader[kFrameBank] = 0;
    g_FrameHeader[kFrameBlockType] = BLOCK_SYSTEM;
    g_FrameHeader[kFrameChannel] = static_cast<uint8_t>(opcode);
    g_FrameHeader[kFrameRecord] = 0;
    g_FrameHeader[kFrameLinkFlag] = 0;
    g_FrameHeader[kFrameReserved] = 0;
    PutU16(g_FrameHeader, kFrameLength, static_cast<uint16_t>(length));
    std::memcpy(g_FramePayload, data, length);
    std::unique_ptr<CSendData> packet = MakeFramePacket();
    packet->SetCommandCode(opcode);
    command.AddCommand(std::move(packet));
}

void QueueZeroRequest(CKTVCommand& command, int opcode)
{
    const uint8_t data[kFirmwareRequestSize] = {};
    QueueFirmwarePacket(command, opcode, data, sizeof data);
}

// What a load starts from; the path and the last opcode handed to a transport are kept.
void ResetLoadState()
{
    g_bDspImageLoaded = 0;
    g_bMcuImageLoaded = 0;
    g_bBootEntryPending = 0;
    g_DspSendStep = 0;
    g_McuSendStep = 0;
    g_DspBlockAddress = 0;
    g_UpdateProgressMax = 0;
    g_bFirmwareDone = 0;
}

}  // namespace

void ResetFirmwareUpdateState()
{
    ResetLoadState();
    g_UpdateFilePath.clear();
    g_LastFirmwareOpcode = 0;
}

FirmwareLoadResult CUpdateFile::LoadFirmwareFile()
{
    std::vector<uint8_t> bytes;
    // Read before the lock is taken, so a slow disk does not hold up the link.
    if (!ReadWholeFile(g_UpdateFilePath, &bytes)) {
        // An unreadable file also loses its path; one that is read but refused for its content
        // keeps it.
        g_UpdateFilePath.clear();
        std::lock_guard lock(g_LinkLock);
        Clear();
        return FileError();
    }
    return LoadFirmwareImage(bytes.data(), bytes.size());
}

FirmwareLoadResult CUpdateFile::LoadFirmwareImage(const uint8_t* file, size_t size)
{
    std::lock_guard lock(g_LinkLock);
    Clear();
    m_FirmwareTag.fill(0);

    // The size alone decides the kind: a smaller file must be a tagged MCU text, a larger one must
    // begin with a DSP image.
    if (size < kDspFileMinSize) {
        // The tag test goes first: it fails for a file shorter than the tag, so the subtraction
        // behind it cannot wrap.
        if (!ReadMcuTag(file, size, 0) || !IsValidHexImage(file + kFirmwareTagSize, size - kFirmwareTagSize)) {
            return FileError();
        }
        m_McuImage.assign(file + kFirmwareTagSize, file + size);
    } else {
        if (!ReadDspTag(file, size, 0)) return FileError();
        // Bytes behind the DSP image must form a whole MCU part, or the file is damaged.
        if (size > kDspMcuTagOffset) {
            if (!ReadMcuTag(file, size, kDspMcuTagOffset) ||
                !IsValidHexImage(file + kDspMcuImageOffset, size - kDspMcuImageOffset)) {
                return FileError();
            }
            m_McuImage.assign(file + kDspMcuImageOffset, file + size);
        }
        // Copied only after an attached MCU part has passed its checks, so a damaged one leaves
        // both images empty.
        m_DspImage.assign(file + kFirmwareTagSize, file + kFirmwareTagSize + kDspImageSize);
        g_bDspImageLoaded = 1;
        g_McuSendStep = 1;  // the DSP sequence has sent HEXApply already
    }
    if (!m_McuImage.empty()) {
        // The end byte is the XOR of the text behind the start packet, begun with the value that
        // Clear sets. The start packet's bytes and the padding of the last block do not enter it.
        for (size_t i = kMcuStartSize; i < m_McuImage.size(); ++i) m_McuEndByte ^= m_McuImage[i];
        g_bMcuImageLoaded = 1;
    }

    // The bar's bound: the DSP blocks plus the MCU blocks, less the tags and the unused byte.
    const size_t estimate = g_bDspImageLoaded ? (size - kFirmwareTagSize - 1 - kDspImageSize) / kMcuBlockSize +
                                                    kDspImageSize / kDspBlockDataSize
                                              : size / kMcuBlockSize;
    g_UpdateProgressMax = static_cast<int>(estimate + 6);
    // Reached only for an accepted file, so a refused one never queues the boot entry.
    g_bBootEntryPending = 1;
    return {true, nullptr};
}

bool CUpdateFile::ReadTag(const uint8_t* file, size_t size, size_t offset, const char* tag)
{
    if (offset + kFirmwareTagSize > size) return false;
    // The bytes found are kept in m_FirmwareTag even when they do not match.
    std::memcpy(m_FirmwareTag.data(), file + offset, kFirmwareTagSize);
    return std::memcmp(m_FirmwareTag.data(), tag, kFirmwareTagSize) == 0;
}

bool CUpdateFile::ReadDspTag(const uint8_t* file, size_t size, size_t offset)
{
    return ReadTag(file, size, offset, "WDSP");
}

bool CUpdateFile::ReadMcuTag(const uint8_t* file, size_t size, size_t offset)
{
    return ReadTag(file, size, offset, "WMCU");
}

// A refused or unreadable file leaves nothing to send, not even the boot entry.
void CUpdateFile::Clear()
{
    m_DspImage.clear();
    m_nDspSent = 0;
    m_McuImage.clear();
    m_nMcuSent = 0;
    m_McuEndByte = kHexEndStartByte;
    ResetLoadState();
}

void CUpdateFile::QueueNextFirmwarePackets(CKTVCommand& command)
{
    // The lock is recursive; the methods called below take it again.
    std::lock_guard lock(g_LinkLock);
    if (g_bBootEntryPending) {
        QueueBootEntryPacket(command);
        g_bBootEntryPending = 0;
    } else if (DspBytesLeft() > 0) {
        QueueDspFirmwarePackets(command);
    } else if (McuBytesLeft() > 0) {
        QueueMcuFirmwarePackets(command);
    }
}

// The transports never send this frame: its command code tells them to send the raw
// boot-entry reports instead.
void CUpdateFile::QueueBootEntryPacket(CKTVCommand& command)
{
    uint8_t data[kFirmwareBlockPacketSize];
    // Copies two bytes at a time, so the packet size must be even.
    for (size_t i = 0; i < sizeof data; i += 2) std::memcpy(data + i, kBootEntryPair, 2);
    std::lock_guard lock(g_LinkLock);
    QueueFirmwarePacket(command, FW_BOOT_ENTRY, data, sizeof data);
}

// The steps are separate ifs, so one call can run through several: the first queues HEXApply, the
// info request and the first data block, later ones a block each.
void CUpdateFile::QueueDspFirmwarePackets(CKTVCommand& command)
{
    std::lock_guard lock(g_LinkLock);
    if (g_DspSendStep == 0) {
        QueueZeroRequest(command, FW_HEX_APPLY);
        QueueZeroRequest(command, FW_IAP_DSP_REQUEST_INFO);
        g_DspSendStep = 1;
    }
    if (g_DspSendStep == 1) {
        const size_t left = DspBytesLeft();
        if (left == 0) return;
        const size_t count = std::min(left, kDspBlockDataSize);
        const uint32_t address = g_DspBlockAddress;
        // Zeroed, so a short last block is padded with zeros to the full packet size.
        uint8_t data[kFirmwareBlockPacketSize] = {};
        // The block address goes ahead of the data as two 16-bit halves, low half first:
        // 0x00012345 becomes 0x2345 and 0x0001.
        PutU16(data, 0, static_cast<uint16_t>(address & 0xFFFF));
        PutU16(data, 2, static_cast<uint16_t>(address >> 16));
        std::memcpy(data + 4, m_DspImage.data() + m_nDspSent, count);
        m_nDspSent += count;
        QueueFirmwarePacket(command, FW_IAP_DSP_DATA, data, sizeof data);
        // left still includes the block just queued, so exactly one full block also counts as the
        // last.
        if (left > kDspBlockDataSize) {
            g_DspBlockAddress = address + kDspBlockDataSize;
            return;
        }
        // HEXEnd goes out once per update: with an MCU part to come it is left to that sequence,
        // otherwise step 2 sends it in this same call.
        g_DspSendStep = McuBytesLeft() > 0 ? 3 : 2;
    }
    if (g_DspSendStep == 2) {
        QueueFirmwarePacket(command, FW_HEX_END, &m_McuEndByte, 1);
        g_DspSendStep = 4;
    }
}

// The first call queues the start packet and a data block together, with HEXApply ahead of them
// when no DSP image came before.
void CUpdateFile::QueueMcuFirmwarePackets(CKTVCommand& command)
{
    std::lock_guard lock(g_LinkLock);
    if (g_McuSendStep == 0) {
        QueueZeroRequest(command, FW_HEX_APPLY);
        g_McuSendStep = 1;
    }
    if (g_McuSendStep == 1) {
        // A text shorter than the start packet is filled up with zeros, whereas data blocks are
        // filled with 0xFF.
        uint8_t data[kMcuStartSize] = {};
        const size_t count = std::min(McuBytesLeft(), kMcuStartSize);
        if (count > 0) std::memcpy(data, m_McuImage.data() + m_nMcuSent, count);
        m_nMcuSent += count;
        QueueFirmwarePacket(command, FW_HEX_START, data, sizeof data);
        g_McuSendStep = 2;
    }
    if (g_McuSendStep == 2) {
        const size_t left = McuBytesLeft();
        const size_t count = std::min(left, kMcuBlockSize);
        uint8_t data[kMcuBlockSize];
        std::memset(data, kMcuBlockPadding, sizeof data);
        if (count > 0) std::memcpy(data, m_McuImage.data() + m_nMcuSent, count);
        m_nMcuSent += count;
        QueueFirmwarePacket(command, FW_HEX_DATA, data, sizeof data);
        // The last block must run on into HEXEnd in this call: once no bytes are left,
        // QueueNextFirmwarePackets does not come back here.
        if (left > kMcuBlockSize) return;
        g_McuSendStep = 3;
    }
    if (g_McuSendStep == 3) {
        QueueFirmwarePacket(command, FW_HEX_END, &m_McuEndByte, 1);
        g_McuSendStep = 4;
    }
}
