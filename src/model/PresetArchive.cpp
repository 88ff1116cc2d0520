#include "model/PresetArchive.h"

#include <cstring>
#include <type_traits>

#include "model/Bytes.h"
#include "model/Filter.h"
#include "model/Tables.h"

namespace {

constexpr size_t kOutputSpeakerType = 7;  // byte of the output basic record

constexpr TableCode kBandwidthCode{{0, kQTableSize - 1}};
// A band of another type is drawn and edited as a peaking band.
constexpr TableCode kBandTypeCode{{FILTER_PEQ, FILTER_LPF}, FILTER_PEQ};
constexpr TableCode kShelfVariantCode{{0, 1}};
constexpr TableCode kSlopeCode{{0, kSlopeOff}};
constexpr TableCode kFamilyCode{{FAMILY_LINKWITZ_RILEY, FAMILY_BUTTERWORTH}};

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

// One table index of a record: a byte, or a 16-bit signed field.
template <class Byte>
struct CodeAt {
    Byte* at;
    bool wide;
    const TableCode& code;

    int Get() const { return wide ? GetS16(at, 0) : at[0]; }
    void Put(int value) const requires(!std::is_const_v<Byte>)
    {
        if (wide)
            PutU16(at, 0, static_cast<uint16_t>(value));
        else
            at[0] = static_cast<uint8_t>(value);
    }
};

template <class Byte, class Visit>
void ForEachCrossoverCode(Byte* record, Visit& visit)
{
    for (size_t family : {kXoHpfFamily, kXoLpfFamily}) visit(CodeAt<Byte>{record + family, false, kFamilyCode});
    for (size_t slope : {kXoHpfSlope, kXoLpfSlope}) visit(CodeAt<Byte>{record + slope, false, kSlopeCode});
}

// The gain code is a number, not an index: a band record never written (all zero, as the stored
// scenes' microphone and effect blocks stay, which no read fills) carries gain field 0 and is saved
// so; the band's response treats a code outside -20..+20 dB as flat.
template <class Byte, class Visit>
void ForEachBandCode(Byte* record, Visit& visit)
{
    visit(CodeAt<Byte>{record + kBandRecBandwidth, true, kBandwidthCode});
    visit(CodeAt<Byte>{record + kBandRecType, false, kBandTypeCode});
    // The slope byte is the shelf variant of a band, the slope code of a crossover filter; it is
    // judged by the type as it stands after its own visit.
    const int type = record[kBandRecType];
    const bool crossover = type == FILTER_HPF || type == FILTER_LPF;
    visit(CodeAt<Byte>{record + kBandRecSlope, false, crossover ? kSlopeCode : kShelfVariantCode});
}

template <class Byte, class Visit>
void ForEachBlockCode(Byte* block, const BlockRanges& ranges, Visit& visit)
{
    for (int k = 0; k < ranges.bands; ++k) ForEachBandCode(block + kRecordSize * k, visit);
    ForEachCrossoverCode(block + kRecordSize * ranges.crossoverRecord, visit);
    if (ranges.speakerTypeRecord >= 0)
        visit(
            CodeAt<Byte>{block + kRecordSize * ranges.speakerTypeRecord + kOutputSpeakerType, false, kSpeakerTypeCode});
}

// The one walk that both the load check and the save clamp take.
template <class Byte, class Visit>
void ForEachSceneCode(Byte* scene, Visit& visit)
{
    ForEachBlockCode(scene + kEffectBlockOffset, kEffectRanges, visit);
    ForEachBlockCode(scene + kMicBlockOffset, kMicRanges, visit);
    for (int c = 0; c < kChannelCount; ++c) {
        ForEachBlockCode(scene + MusicBlockOffset(c), kMusicRanges, visit);
        ForEachBlockCode(scene + OutputBlockOffset(c), kOutputRanges, visit);
    }
}

struct HoldsAll {
    bool held = true;
    void operator()(const CodeAt<const uint8_t>& c) { held = held && c.code.Holds(c.Get()); }
};

struct ClampEach {
    void operator()(const CodeAt<uint8_t>& c) const { c.Put(c.code.Saved(c.Get())); }
};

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

bool IsCrossoverInRange(const uint8_t* record)
{
    HoldsAll check;
    ForEachCrossoverCode(record, check);
    return check.held;
}

void ClampCrossoverToRange(uint8_t* record)
{
    ClampEach clamp;
    ForEachCrossoverCode(record, clamp);
}

bool IsSceneInRange(const SceneImage& scene)
{
    HoldsAll check;
    ForEachSceneCode(scene.data(), check);
    return check.held;
}

void ClampSceneToRange(SceneImage& scene)
{
    ClampEach clamp;
    ForEachSceneCode(scene.data(), clamp);
}
