#pragma once
// The firmware update file and the update packets it is cut into.
//
// File layouts, told apart by length:
//   MCU file (< 0x40004 bytes): "WMCU", then the MCU image (Intel HEX text).
//   DSP file (>= 0x40004 bytes): "WDSP", the DSP image of 0x3FFFF raw bytes, one unused byte,
//   then either nothing or "WMCU" and an MCU image.
// The MCU image is sent as text, as it stands; the loader only checks it.
//
// The packets are built on demand while the update runs, so the images are consumed from the
// front and the queue never holds more than three update packets.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CKTVCommand;

constexpr size_t kFirmwareTagSize = 4;
constexpr size_t kDspFileMinSize = 0x40004;
constexpr size_t kDspImageSize = 0x3FFFF;
constexpr size_t kDspMcuTagOffset = 0x40004;
constexpr size_t kDspBlockDataSize = 44;  // image bytes in one IAP_DSP_DATA packet
constexpr size_t kMcuStartSize = 4;  // image bytes in HEXStart
constexpr size_t kMcuBlockSize = 48;  // image bytes in one HEXData packet
constexpr size_t kFirmwareRequestSize = 16;  // the zero data of HEXApply and IAP_DSP_REQUEST_INFO
constexpr size_t kFirmwareBlockPacketSize = 48;  // data bytes of HEXData, IAP_DSP_DATA, boot entry
// Start value of the end byte that HEXEnd carries; the device's boot loader starts from the same
// value. A DSP-only update sends it as it is.
constexpr uint8_t kHexEndStartByte = 0;

// Process-wide update state; a load resets it. Read by the reply handling and the transports.
extern std::string g_UpdateFilePath;
extern std::atomic<int> g_bDspImageLoaded;
extern std::atomic<int> g_bMcuImageLoaded;
extern std::atomic<int> g_bBootEntryPending;
extern std::atomic<int> g_DspSendStep;  // 0 HEXApply due, 1 blocks, 2 HEXEnd due, 3 MCU follows, 4 done
extern std::atomic<int> g_McuSendStep;  // 0 HEXApply due, 1 HEXStart due, 2 blocks, 3 HEXEnd due, 4 done
extern std::atomic<uint32_t> g_DspBlockAddress;
extern std::atomic<int> g_UpdateProgressMax;
extern std::atomic<int> g_bFirmwareDone;
extern std::atomic<int> g_LastFirmwareOpcode;

void ResetFirmwareUpdateState();

struct TextPair;

struct FirmwareLoadResult {
    bool loaded = false;
    const TextPair* message = nullptr;  // when not loaded: for the message box with the prompt caption
};

class CUpdateFile {
public:
    // Loads g_UpdateFilePath. The whole file is checked first; a refused file leaves nothing to
    // send. A file that cannot be opened also empties g_UpdateFilePath.
    FirmwareLoadResult LoadFirmwareFile();
    // The same checks and loading for a file's bytes.
    FirmwareLoadResult LoadFirmwareImage(const uint8_t* file, size_t size);

    // Called on the link worker whenever the command queue is empty: queues the next packets of
    // the update, or nothing once everything has been queued.
    void QueueNextFirmwarePackets(CKTVCommand& command);
    void QueueBootEntryPacket(CKTVCommand& command);
    void QueueDspFirmwarePackets(CKTVCommand& command);
    void QueueMcuFirmwarePackets(CKTVCommand& command);

    size_t DspBytesLeft() const { return m_DspImage.size() - m_nDspSent; }
    size_t McuBytesLeft() const { return m_McuImage.size() - m_nMcuSent; }
    uint8_t GetMcuEndByte() const { return m_McuEndByte; }
    const std::array<uint8_t, kFirmwareTagSize>& GetFirmwareTag() const { return m_FirmwareTag; }

    // The opcode of the update packet being sent, kept by the firmware-mode senders.
    void SetCurrentOpcode(int opcode) { m_nCurrentOpcode = opcode; }
    int GetCurrentOpcode() const { return m_nCurrentOpcode; }

private:
    bool ReadDspTag(const uint8_t* file, size_t size, size_t offset);
    bool ReadMcuTag(const uint8_t* file, size_t size, size_t offset);
    bool ReadTag(const uint8_t* file, size_t size, size_t offset, const char* tag);
    void Clear();

    std::vector<uint8_t> m_DspImage;
    size_t m_nDspSent = 0;  // bytes taken from the front of m_DspImage
    std::vector<uint8_t> m_McuImage;
    size_t m_nMcuSent = 0;
    uint8_t m_McuEndByte = kHexEndStartByte;
    std::array<uint8_t, kFirmwareTagSize> m_FirmwareTag{};
    int m_nCurrentOpcode = 0;
};
