/*
 * Puts the model's globals into their start-up state. ResetModelState holds g_LinkLock while it
 * empties them, then hands over to InitData, which writes the defaults that are not zero. InitData
 * clears only chosen bytes of the live scene, so the others keep what they held before the call.
 */
#include "model/ModelState.h"

#include <cstring>

#include "model/Bytes.h"
#include "model/ChannelClipboard.h"
#include "model/DataDefine.h"
#include "model/InputSourceTable.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/ModelNotify.h"
#include "model/NameFields.h"
#include "model/ProgramResources.h"
#include "model/SpeakerGroupTable.h"
#include "model/SpeakerMap.h"
#include "model/SpeakerPair.h"

namespace {

// A bypassed peaking band at 1000 Hz.
void PutDefaultBandRecord(uint8_t* record)
{
    PutU16(record, 0, 1000);
    PutU16(record, 2, 600);
    PutU16(record, 4, 0);
    record[6] = 0;
    record[7] = 0;
}

// Records are 8 bytes, so 31 of them fill bytes 0..247 and stop just short of record 31.
void PutDefaultBandRecords(uint8_t* block, int count)
{
    for (int k = 0; k < count; ++k) PutDefaultBandRecord(block + kRecordSize * k);
}

// Both ends are included: from 1 to 7 clears seven bytes and leaves byte 0 alone.
void ClearBytes(uint8_t* record, int from, int to)
{
    std::memset(record + from, 0, to - from + 1);
}

}  // namespace

void InitData()
{
    uint8_t* live = g_LiveScene.data();

    for (int i = 0; i < kChannelCount; ++i) {
        uint8_t* block = live + MusicBlockOffset(i);
        block[kRecordSize * 31 + 0] = 0;
        block[kRecordSize * 31 + 2] = 1;  // graphic-equaliser mode
        ClearBytes(block + kRecordSize * 33, 1, 7);
        ClearBytes(block + kRecordSize * 34, 4, 7);
        PutDefaultBandRecords(block, 31);
    }

    uint8_t* mic = live + kMicBlockOffset;
    ClearBytes(mic + kRecordSize * 11, 1, 7);
    ClearBytes(mic + kRecordSize * 12, 4, 7);
    PutDefaultBandRecords(mic, 9);

    for (int i = 0; i < kChannelCount; ++i) {
        uint8_t* block = live + OutputBlockOffset(i);
        block[kRecordSize * 31 + 6] = 0;
        ClearBytes(block + kRecordSize * 33, 0, 7);
        ClearBytes(block + kRecordSize * 34, 0, 6);
        ClearBytes(block + kRecordSize * 35, 6, 7);
        ClearBytes(block + kRecordSize * 36, 0, 1);
        // Band records 9..30 stay as they are until the block is first written whole.
        PutDefaultBandRecords(block, 9);
    }

    uint8_t* effect = live + kEffectBlockOffset;
    // The bytes between the listed ones, such as 3 and 6 of record 16, keep their values.
    for (int b : {2, 4, 5, 7}) effect[kRecordSize * 16 + b] = 0;
    for (int b : {4, 5, 6}) effect[kRecordSize * 17 + b] = 0;
    PutDefaultBandRecords(effect, 8);

    for (SceneImage& bank : g_SceneBanks) {
        // Blanks fill the name up to its last byte, which takes the closing 0. Read as a string,
        // such a name trims to an empty text.
        std::memset(bank.data() + kSceneNameOffset, ' ', kSceneNameSize - 1);
        bank[kSceneNameOffset + kSceneNameSize - 1] = 0;
    }

    g_ModeTable.fill(0);
    g_InputSettings = {1, 0, 3, 0, 255, 0, 0, 2};
    g_DeviceSettings.fill(0);
    // Must follow the fill above, which would wipe the 60.
    PutU16(g_DeviceSettings.data(), kDevMasterVolume, 60);
    g_DeviceSettings[kDevMasterOn] = 1;

    g_CurrentPage = 1;
    g_CurOutput = 0;
    g_CurInput = 0;
    g_InputMode = 0;

    g_DeviceStatus.fill(0);
    g_StateRequestOrder = {SYS_NAME, SYS_BANK, SYS_INPUT_SETTINGS, SYS_DEVICE_SETTINGS, SYS_CHANNEL_TYPES, SYS_VERSION};

    ResetSpeakerStates();
    // Outputs 0..5 get a speaker type each; the last two of the eight entries belong to no output
    // and are 0.
    const uint8_t defaultTypes[8] = {6, 12, 15, 18, 22, 23, 0, 0};
    std::memcpy(g_SpeakerMap.channelType, defaultTypes, sizeof defaultTypes);
    // Copied once the default types are in, so both maps start with the same types.
    g_DefaultSpeakerMap = g_SpeakerMap;
    std::memcpy(g_DeviceChannelTypes.data(), g_SpeakerMap.channelType, sizeof g_SpeakerMap.channelType);

    g_SpeakerGroups.Rebuild();
    RecalcSpeakerStates();

    for (SpeakerPair& pair : g_LRPairs) pair.used = 0;
    g_LRLinkActive = 0;
    g_OutputMapLocked = 0;
    ClearLinkStatus();

    g_InputSources.Reset();
    g_ChannelClipboard.Clear();
}

void ResetModelState()
{
    // Held to the end, InitData included, so a thread waiting for this lock does not meet the
    // half-cleared state.
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    g_LiveScene.fill(0);
    for (SceneImage& bank : g_SceneBanks) bank.fill(0);
    g_InputSettings.fill(0);
    g_DeviceChannelTypes.fill(0);
    g_CurrentBank = 0;
    std::memset(g_EffectPresets, 0, sizeof g_EffectPresets);
    std::memset(g_NameScratch, 0, sizeof g_NameScratch);
    g_bOnline = 0;
    g_bChangeSent = 0;
    g_bChinese = 0;
    g_DelayUnit = DELAY_UNIT_CM;
    g_SpeakerMap = SpeakerMap{};
    g_DefaultSpeakerMap = SpeakerMap{};
    g_SpeakerGroups = SpeakerGroupTable{};
    g_LRPairs = SpeakerPairs{};
    g_PairScan = SpeakerPairs{};
    g_InputSources = InputSourceTable{};
    g_ChannelClipboard = ChannelClipboard{};
    ResetLinkGroupIds();
    for (CKTV_OutData*& output : g_LinkedOutputs) output = nullptr;
    ResetChangeScanState();
    // Messages are dropped from here on until a notifier is set again.
    g_pModelNotifyWnd = nullptr;
    // Runs last, because the fills and fresh objects above would wipe its defaults, such as the
    // input settings and speaker types.
    InitData();
}
