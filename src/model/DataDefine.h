#pragma once
// The mirror of the device's parameter memory: seven scene images, the system records and the
// device status table, with the byte layout the device uses. InitData gives them their first value.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

// Scene image layout, in bytes.
constexpr size_t kSceneSize = 3800;
constexpr size_t kRecordSize = 8;
constexpr size_t kSceneNameOffset = 0;
constexpr size_t kSceneNameSize = 16;
constexpr size_t kSceneReservedOffset = 16;
constexpr size_t kEffectBlockOffset = 32;
constexpr size_t kEffectBlockSize = 152;  // 19 records
constexpr size_t kEffectBlockSentSize = 96;  // a block write carries the first 12 records
constexpr size_t kMicBlockOffset = 184;
constexpr size_t kMicBlockSize = 112;  // 14 records
constexpr size_t kMusicBlockOffset = 296;
constexpr size_t kMusicBlockSize = 288;  // 36 records
constexpr size_t kOutputBlockOffset = 2024;
constexpr size_t kOutputBlockSize = 296;  // 37 records
constexpr int kChannelCount = 6;  // music inputs and outputs
constexpr int kBankCount = 6;  // stored scenes 1..6; bank 0 is the live scene

constexpr size_t MusicBlockOffset(int channel)
{
    return kMusicBlockOffset + kMusicBlockSize * channel;
}
constexpr size_t OutputBlockOffset(int channel)
{
    return kOutputBlockOffset + kOutputBlockSize * channel;
}

// Block types on the wire; they name the blocks of a scene too.
enum BlockType : uint8_t {
    BLOCK_MIC = 1,
    BLOCK_EFFECT = 2,
    BLOCK_MUSIC = 3,
    BLOCK_OUTPUT = 4,
    BLOCK_POLL = 7,  // not a block: asks BuildRecordFrame for the idle status request
    BLOCK_SYSTEM = 9,
};

// System record sub-ids (byte 8 of a frame of block type 9).
enum SystemSubId : uint8_t {
    SYS_NAME = 0,
    SYS_INPUT_SETTINGS = 2,
    SYS_STATUS = 3,
    SYS_VERSION = 4,
    SYS_DEVICE_SETTINGS = 5,
    SYS_CHANNEL_TYPES = 6,
    SYS_BANK = 52,
    SYS_MODE_TABLE = 64,
    SYS_WIFI_DEFAULTS = 65,
    SYS_DEVICE_MODE = 204,
};

using SceneImage = std::array<uint8_t, kSceneSize>;

// Offset of the block of a given type and channel inside a scene, and its size; false for a
// type that is not a scene block or a channel out of range.
bool SceneBlockSpan(int blockType, int channel, size_t* offset, size_t* size);

// The scene of bank b: 0 is the live scene, 1..6 a stored scene; nullptr for any other bank.
SceneImage* SceneOfBank(int bank);

constexpr size_t kModeTableSize = 50;
constexpr size_t kSystemRecordSize = 8;
constexpr int kDeviceStatusCount = 16;
constexpr int kStatusMeterFirst = 6;  // the six outputs' level meters of the status table
constexpr int kStatusMeterCount = 6;
constexpr int kStateRequestCount = 6;
constexpr int kEffectPresetCount = 20;
constexpr size_t kEffectPresetSize = 168;  // 16-byte name + an EffectBlock

extern SceneImage g_LiveScene;
extern std::array<SceneImage, kBankCount> g_SceneBanks;  // element b-1 is bank b

extern std::array<uint8_t, kModeTableSize> g_ModeTable;
extern std::array<uint8_t, kSystemRecordSize> g_InputSettings;
extern std::array<uint8_t, kSystemRecordSize> g_DeviceSettings;
extern std::array<uint8_t, kSystemRecordSize> g_DeviceChannelTypes;
extern uint8_t g_CurrentBank;  // 0 = none

// g_InputSettings bytes
constexpr size_t kInputSelected = 0;
constexpr size_t kInputMode = 1;
constexpr size_t kInputLayout = 2;
constexpr size_t kInputWay = 3;
constexpr size_t kInputSource = 4;  // g_InputSource: 0..5, 255 OFF
// g_DeviceSettings bytes
constexpr size_t kDevMasterVolume = 0;  // 16-bit
constexpr size_t kDevGroupDelay = 2;
constexpr size_t kDevNoiseThreshold = 3;
constexpr size_t kDevAltInputLook = 4;
constexpr size_t kDevMasterOn = 6;
constexpr size_t kDevNoiseThresholdCopy = 7;

extern std::array<int, kDeviceStatusCount> g_DeviceStatus;
extern std::array<uint8_t, kStateRequestCount> g_StateRequestOrder;
extern uint8_t g_EffectPresets[kEffectPresetCount][kEffectPresetSize];  // nothing fills it

// Selection state of the pages.
extern int g_CurrentPage;
extern int g_CurOutput;
extern int g_CurInput;
extern int g_InputMode;

// Program-wide link state the model reads or writes.
extern std::recursive_mutex g_LinkLock;
extern std::atomic<int> g_bOnline;  // copied into every change mark
extern std::atomic<int> g_bNetLinkUp;
extern std::atomic<int> g_bChangeSent;

void ClearLinkStatus();
