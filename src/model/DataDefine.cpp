/*
 * Defines the zero-initialised mirror of device memory and the shared selection and link state,
 * and maps block types and bank numbers to places in it. SceneBlockSpan gives offsets relative to
 * a scene, so they apply equally to the live scene and to a stored bank.
 */
#include "model/DataDefine.h"

SceneImage g_LiveScene{};
std::array<SceneImage, kBankCount> g_SceneBanks{};

std::array<uint8_t, kModeTableSize> g_ModeTable{};
std::array<uint8_t, kSystemRecordSize> g_InputSettings{};
std::array<uint8_t, kSystemRecordSize> g_DeviceSettings{};
std::array<uint8_t, kSystemRecordSize> g_DeviceChannelTypes{};
uint8_t g_CurrentBank = 0;

std::array<int, kDeviceStatusCount> g_DeviceStatus{};
std::array<uint8_t, kStateRequestCount> g_StateRequestOrder{};
uint8_t g_EffectPresets[kEffectPresetCount][kEffectPresetSize]{};

int g_CurrentPage = 0;
int g_CurOutput = 0;
int g_CurInput = 0;
int g_InputMode = 0;

std::recursive_mutex g_LinkLock;
std::atomic<int> g_bOnline{0};
std::atomic<int> g_bNetLinkUp{0};
std::atomic<int> g_bChangeSent{0};

// offset and size are written only when the result is true. For the mic and effect blocks channel
// is ignored.
bool SceneBlockSpan(int blockType, int channel, size_t* offset, size_t* size)
{
    switch (blockType) {
    case BLOCK_MIC:
        *offset = kMicBlockOffset;
        *size = kMicBlockSize;
        return true;
    case BLOCK_EFFECT:
        *offset = kEffectBlockOffset;
        *size = kEffectBlockSize;
        return true;
    case BLOCK_MUSIC:
        if (channel < 0 || channel >= kChannelCount) return false;
        *offset = MusicBlockOffset(channel);
        *size = kMusicBlockSize;
        return true;
    case BLOCK_OUTPUT:
        // Channel 5 starts at 2024 + 5 * 296 = 3504 and ends at 3800, exactly the scene size.
        if (channel < 0 || channel >= kChannelCount) return false;
        *offset = OutputBlockOffset(channel);
        *size = kOutputBlockSize;
        return true;
    default: return false;
    }
}

SceneImage* SceneOfBank(int bank)
{
    if (bank == 0) return &g_LiveScene;
    if (bank >= 1 && bank <= kBankCount) return &g_SceneBanks[bank - 1];
    return nullptr;
}

void ClearLinkStatus()
{
    g_bNetLinkUp = 0;
}
