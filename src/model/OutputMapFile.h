#pragma once
// The output-map file ("qvbc"): the tag, the eight channel-type bytes, then per output 0..5 its
// crossover as high-pass frequency (16-bit), slope code, family, low-pass frequency, slope code,
// family. The file puts the slope before the family; a CrossoverRecord in memory puts the family
// first. 70 bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/ChannelRecords.h"
#include "model/DataDefine.h"
#include "model/PresetArchive.h"
#include "model/PresetFileTexts.h"

constexpr size_t kOutputMapTypesOffset = ArchiveTagSize(g_OutputMapTag);  // 14
constexpr size_t kOutputMapEntriesOffset = kOutputMapTypesOffset + kSystemRecordSize;  // 22
constexpr size_t kOutputMapEntrySize = 8;
constexpr size_t kOutputMapFileSize = kOutputMapEntriesOffset + kOutputMapEntrySize * kChannelCount;  // 70

class OutputMapFile {
public:
    static constexpr const TextPair& kReadError = g_MsgReadOutputMapError;
    static constexpr const TextPair& kSaveError = g_MsgSaveOutputMapError;

    // A file's bytes checked whole (size, tag, speaker types of outputs 0..5 and whether they fit
    // together, families and slope codes); nullopt for a damaged file, which the caller reports
    // with kReadError. Nothing of the program changes either way.
    static std::optional<OutputMapFile> Decode(const uint8_t* data, size_t size);
    // The file of the channel types and g_OutputMapCrossovers (KTV_Data.h) as they stand now,
    // types, families and slope codes in their ranges; the caller first fills the crossovers from
    // the outputs (CKTV_Data::StoreCrossovers).
    static std::vector<uint8_t> Encode();

    // The channel types and g_OutputMapCrossovers take the file's values; channel types 6 and 7
    // become 0. The output page then applies them to the outputs and sends them.
    void Apply() const;

private:
    OutputMapFile() = default;

    std::array<uint8_t, kSystemRecordSize> m_ChannelTypes{};
    std::array<CrossoverRecord, kChannelCount> m_Crossovers{};
};
