#pragma once
// Model contents for the preset-file tests: scenes full of distinct bytes that still keep every
// range a file is checked for, and a snapshot of everything a file load may write.

#include <array>
#include <cstdint>

#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/OutputMapFile.h"
#include "model/PresetArchive.h"

// Every byte differs from its neighbours and from the same byte of a scene with another seed;
// speaker types, crossover and band codes are kept in range.
inline void FillScene(SceneImage& scene, int seed)
{
    for (size_t i = 0; i < scene.size(); ++i) scene[i] = static_cast<uint8_t>(i * 31 + seed * 7 + (i >> 8));
    auto fixBands = [&](size_t block, int count) {
        for (int k = 0; k < count; ++k) {
            uint8_t* r = scene.data() + block + kRecordSize * k;
            const int n = seed * 13 + k * 7 + static_cast<int>(block);
            PutU16(r, kBandRecGain, static_cast<uint16_t>(kBandGainFieldOffset + n % 401));
            PutU16(r, kBandRecBandwidth, static_cast<uint16_t>(n % kQTableSize));
            r[kBandRecType] = static_cast<uint8_t>(n % 5);
            r[kBandRecSlope] = static_cast<uint8_t>(r[kBandRecType] >= FILTER_HPF ? n % 9 : n % 2);
        }
    };
    fixBands(kEffectBlockOffset, 3);
    fixBands(kMicBlockOffset, 9);
    for (int c = 0; c < kChannelCount; ++c) {
        fixBands(MusicBlockOffset(c), 31);
        fixBands(OutputBlockOffset(c), 31);
    }
    auto fixCrossover = [&](size_t record, int c) {
        uint8_t* r = scene.data() + record;
        r[kXoHpfFamily] = static_cast<uint8_t>((seed + c) % 3);
        r[kXoHpfSlope] = static_cast<uint8_t>((seed + c) % 9);
        r[kXoLpfFamily] = static_cast<uint8_t>((seed + c + 1) % 3);
        r[kXoLpfSlope] = static_cast<uint8_t>((seed + c + 4) % 9);
    };
    fixCrossover(kEffectBlockOffset + 15 * kRecordSize, 0);
    fixCrossover(kMicBlockOffset + 10 * kRecordSize, 0);
    for (int c = 0; c < kChannelCount; ++c) {
        fixCrossover(MusicBlockOffset(c) + 32 * kRecordSize, c);
        fixCrossover(OutputBlockOffset(c) + 32 * kRecordSize, c);
        scene[OutputBlockOffset(c) + 31 * kRecordSize + 7] = static_cast<uint8_t>((seed * 5 + c) % 25);
    }
}

inline void FillAllScenes(int seed)
{
    FillScene(g_LiveScene, seed);
    for (int b = 0; b < kBankCount; ++b) FillScene(g_SceneBanks[b], seed + 1 + b);
}

struct ModelSnapshot {
    SceneImage live = g_LiveScene;
    std::array<SceneImage, kBankCount> banks = g_SceneBanks;
    std::array<uint8_t, kModeTableSize> modeTable = g_ModeTable;
    std::array<uint8_t, kSystemRecordSize> inputSettings = g_InputSettings;
    std::array<uint8_t, kSystemRecordSize> deviceSettings = g_DeviceSettings;
    std::array<uint8_t, kSystemRecordSize> channelTypes = g_DeviceChannelTypes;
    uint8_t currentBank = g_CurrentBank;
    std::array<CrossoverRecord, kChannelCount> mapCrossovers = g_OutputMapCrossovers;
    int changeSent = g_bChangeSent;
    int curInput = g_CurInput;
    int inputMode = g_InputMode;

    bool operator==(const ModelSnapshot&) const = default;
};
