#include "model/PresetArchive.h"

#include <cstring>

#include "model/SpeakerMap.h"

namespace {

constexpr int kFamilyCount = 3;
constexpr int kSlopeCodeCount = 9;
constexpr size_t kMicCrossoverRecord = 10;
constexpr size_t kMusicCrossoverRecord = 32;
constexpr size_t kOutputBasicRecord = 31;
constexpr size_t kOutputSpeakerType = 7;  // byte of the basic record
constexpr size_t kOutputCrossoverRecord = 32;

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
    if (!IsCrossoverInRange(scene.data() + kMicBlockOffset + kRecordSize * kMicCrossoverRecord)) return false;
    for (int c = 0; c < kChannelCount; ++c) {
        const uint8_t* music = scene.data() + MusicBlockOffset(c);
        const uint8_t* output = scene.data() + OutputBlockOffset(c);
        if (!IsCrossoverInRange(music + kRecordSize * kMusicCrossoverRecord)) return false;
        if (!IsCrossoverInRange(output + kRecordSize * kOutputCrossoverRecord)) return false;
        if (!IsSpeakerTypeInRange(output[kRecordSize * kOutputBasicRecord + kOutputSpeakerType])) return false;
    }
    return true;
}
