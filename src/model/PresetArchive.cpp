#include "model/PresetArchive.h"

#include <cstring>

#include "model/Bytes.h"
#include "model/Filter.h"
#include "model/SpeakerMap.h"
#include "model/Tables.h"

namespace {

constexpr int kFamilyCount = 3;
constexpr int kSlopeCodeCount = 9;
constexpr int kShelfVariantCount = 2;
constexpr int kFilterTypeCount = 5;
constexpr size_t kOutputSpeakerType = 7;  // byte of the output basic record

// Where one block kind keeps its table indexes: its band records 0..bands-1, its crossover record
// and, for outputs, the record holding the speaker type.
struct BlockRanges {
    int bands;
    size_t crossoverRecord;
    int speakerTypeRecord;  // -1: none
};

constexpr BlockRanges kEffectRanges = {3, 15, -1};
constexpr BlockRanges kMicRanges = {9, 10, -1};
constexpr BlockRanges kMusicRanges = {31, 32, -1};
constexpr BlockRanges kOutputRanges = {31, 32, 31};

// The gain code is a number, not an index: a band record never written (all zero, as the stored
// scenes' microphone and effect blocks stay, which no read fills) carries gain field 0 and is saved
// so; the band's response treats a code outside -20..+20 dB as flat.
bool IsBandRecordInRange(const uint8_t* record)
{
    const int bandwidthCode = GetS16(record, kBandRecBandwidth);
    const int type = record[kBandRecType];
    // The slope byte is the shelf variant of a band, the slope code of a crossover filter.
    const int slopeCount = type == FILTER_HPF || type == FILTER_LPF ? kSlopeCodeCount : kShelfVariantCount;
    return bandwidthCode >= 0 && bandwidthCode < kQTableSize && type < kFilterTypeCount &&
           record[kBandRecSlope] < slopeCount;
}

bool IsBlockInRange(const uint8_t* block, const BlockRanges& ranges)
{
    for (int k = 0; k < ranges.bands; ++k) {
        if (!IsBandRecordInRange(block + kRecordSize * k)) return false;
    }
    if (!IsCrossoverInRange(block + kRecordSize * ranges.crossoverRecord)) return false;
    if (ranges.speakerTypeRecord < 0) return true;
    return IsSpeakerTypeInRange(block[kRecordSize * ranges.speakerTypeRecord + kOutputSpeakerType]);
}

}  // namespace

void PutArchiveTag(std::vector<uint8_t>& file, const char* tag)
{
    const size_t length = std::strlen(tag);
    file.push_back(static_cast<uint8_t>(length));
    file.insert(file.end(), tag, tag + length);
}

bool StartsWithArchiveTag(const uint8_t* file, size_t size, const char* tag)
{
    const size_t length = std::strlen(tag);
    return size > length && file[0] == length && std::memcmp(file + 1, tag, length) == 0;
}

bool IsSpeakerTypeInRange(int type)
{
    return type >= 0 && type < kSpeakerTypeCount;
}

bool IsCrossoverInRange(const uint8_t* record)
{
    return record[kXoHpfFamily] < kFamilyCount && record[kXoHpfSlope] < kSlopeCodeCount &&
           record[kXoLpfFamily] < kFamilyCount && record[kXoLpfSlope] < kSlopeCodeCount;
}

bool IsSceneInRange(const SceneImage& scene)
{
    if (!IsBlockInRange(scene.data() + kEffectBlockOffset, kEffectRanges)) return false;
    if (!IsBlockInRange(scene.data() + kMicBlockOffset, kMicRanges)) return false;
    for (int c = 0; c < kChannelCount; ++c) {
        if (!IsBlockInRange(scene.data() + MusicBlockOffset(c), kMusicRanges)) return false;
        if (!IsBlockInRange(scene.data() + OutputBlockOffset(c), kOutputRanges)) return false;
    }
    return true;
}
