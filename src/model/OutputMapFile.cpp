/*
 * Translates between file bytes and the globals g_DeviceChannelTypes and g_OutputMapCrossovers.
 * Decode refuses values out of range, while Encode brings them into range and cannot refuse.
 * Encode and Apply hold g_LinkLock throughout, so types and crossovers are read or replaced as one
 * set.
 */
#include "model/OutputMapFile.h"

#include <algorithm>

#include "model/KTV_Data.h"
#include "model/SpeakerMap.h"

namespace {

// Between file order and memory order: frequencies stay, slope and family change places. The
// same swap serves both ways.
void SwapSlopeAndFamily(const uint8_t* from, uint8_t* to)
{
    std::copy_n(from, kRecordSize, to);
    std::swap(to[kXoHpfFamily], to[kXoHpfSlope]);
    std::swap(to[kXoLpfFamily], to[kXoLpfSlope]);
}

}  // namespace

std::optional<OutputMapFile> OutputMapFile::Decode(const uint8_t* data, size_t size)
{
    // The exact size comes first, so the fixed offsets below stay inside the data.
    if (size != kOutputMapFileSize || !StartsWithArchiveTag(data, size, g_OutputMapTag)) return std::nullopt;
    OutputMapFile file;
    std::copy_n(data + kOutputMapTypesOffset, kSystemRecordSize, file.m_ChannelTypes.begin());
    for (int c = 0; c < kChannelCount; ++c) {
        uint8_t record[kRecordSize];
        // Swapped before the check, because IsCrossoverInRange looks for the codes at their places
        // in memory order.
        SwapSlopeAndFamily(data + kOutputMapEntriesOffset + kOutputMapEntrySize * c, record);
        if (!kSpeakerTypeCode.Holds(file.m_ChannelTypes[c]) || !IsCrossoverInRange(record)) return std::nullopt;
        file.m_Crossovers[c] = CrossoverRecord::FromBytes(record);
    }
    if (!SpeakerTypesFit(file.m_ChannelTypes.data())) return std::nullopt;
    return file;
}

std::vector<uint8_t> OutputMapFile::Encode()
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    std::vector<uint8_t> file;
    file.reserve(kOutputMapFileSize);
    PutArchiveTag(file, g_OutputMapTag);
    file.insert(file.end(), g_DeviceChannelTypes.begin(), g_DeviceChannelTypes.end());
    // Adds zeros up to the full size, so entries can be written by offset: output 2 starts at 22 +
    // 8 * 2 = 38.
    file.resize(kOutputMapFileSize);
    // Every table index as its field shows it, so the file loads again.
    for (int c = 0; c < kChannelCount; ++c) {
        uint8_t& type = file[kOutputMapTypesOffset + c];
        type = static_cast<uint8_t>(kSpeakerTypeCode.Saved(type));
        uint8_t record[kRecordSize];
        g_OutputMapCrossovers[c].ToBytes(record);
        // Clamped before the swap, while the codes are still in memory order.
        ClampCrossoverToRange(record);
        SwapSlopeAndFamily(record, file.data() + kOutputMapEntriesOffset + kOutputMapEntrySize * c);
    }
    return file;
}

void OutputMapFile::Apply() const
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    g_DeviceChannelTypes = m_ChannelTypes;
    // Decode's loop checks types 0..5 only, so whatever the file holds in the last two is dropped
    // here.
    g_DeviceChannelTypes[6] = 0;
    g_DeviceChannelTypes[7] = 0;
    g_OutputMapCrossovers = m_Crossovers;
}
