#pragma once
// The device frame and its builders. A frame with n data bytes is n + 16 bytes:
//   72 72 72 EE | command | address | bank | block type | channel or sub-id | record index |
//   link flag | 0 | length (16-bit) | data... | XOR of command..last data byte | AA
// Frames are assembled in one shared build area; a header field a builder does not set keeps the
// value of the previous frame (the idle poll repeats the previous payload this way).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "link/SendData.h"

enum FrameCommand : uint8_t {
    CMD_WRITE = 0xA1,
    CMD_REQUEST = 0xA2,
    REPLY_ACCEPTED = 0x51,
    REPLY_REJECTED = 0x52,
    REPLY_DATA = 0x53,
};

enum FirmwareOpcode : int {
    FW_HEX_APPLY = 0x36,
    FW_HEX_START = 0x37,
    FW_HEX_DATA = 0x38,
    FW_HEX_END = 0x39,
    FW_IAP_DSP_REQUEST_INFO = 0x3A,
    FW_IAP_DSP_DATA = 0x3B,
    FW_IAP_DSP_END_INF = 0x3C,
    FW_BOOT_ENTRY = 255,
};

// Header byte positions.
constexpr size_t kFrameCommand = 4;
constexpr size_t kFrameAddress = 5;
constexpr size_t kFrameBank = 6;
constexpr size_t kFrameBlockType = 7;
constexpr size_t kFrameChannel = 8;
constexpr size_t kFrameRecord = 9;
constexpr size_t kFrameLinkFlag = 10;
constexpr size_t kFrameLength = 12;
constexpr size_t kFrameHeaderSize = 14;
constexpr size_t kFrameOverhead = 16;  // header, checksum and trailer
constexpr size_t kFramePayloadSize = 400;
constexpr size_t kFrameMaxDataSize = 296;  // an output block: the most data any frame carries
constexpr uint8_t kStoredBankMark = 0x77;
constexpr uint8_t kFrameTrailer = 0xAA;

extern uint8_t g_FrameHeader[kFrameHeaderSize];
extern uint8_t g_FramePayload[kFramePayloadSize];

// Preamble and start mark in, every other byte of the build area zero.
void ResetFrameBuildArea();

// Copies the header and as many payload bytes as its length field says into buffer, then adds
// the checksum and the trailer. length = data length + 16.
void FinishFrame(uint8_t* buffer, size_t length);

// Wraps the build area's current header and payload into a new packet; the firmware builders
// use it after setting their own fields.
std::unique_ptr<CSendData> MakeFramePacket();

// All builders use the build area: call them with g_LinkLock held, together with the
// AddCommand that queues the result.
std::unique_ptr<CSendData> BuildRecordFrame(int blockType, int channel, int recordIndex);
std::unique_ptr<CSendData> BuildBlockFrame(int bank, int blockType, int channel, bool fromLive, bool fromStore);
std::unique_ptr<CSendData> BuildRequestFrame(int bank, int blockType, int channel, bool live, bool stored);
std::unique_ptr<CSendData> BuildSystemRequestFrame(int subId, int bank);
std::unique_ptr<CSendData> BuildSystemFrame(int subId, int bank);
