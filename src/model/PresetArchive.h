#pragma once
// The form the preset files are written in: a tag (one length byte, then its characters, no
// terminator) followed by raw scene images and single bytes, 16-bit values little-endian. And the
// ranges a file must keep before anything of it is applied.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/ChannelRecords.h"
#include "model/DataDefine.h"

// The tags are part of the file format: a file is recognised by its tag alone.
inline constexpr const char* g_PresetTag = "VK-ORM517_File_1.0";
inline constexpr const char* g_AllPresetsTag = "VK-ORM517_ALLFile_1.0";
inline constexpr const char* g_OutputMapTag = "VK-ORM517_Map";
inline constexpr const char* g_ModeTag = "VK-ORM517_File";

// Bytes a tag takes in a file. Every tag is shorter than 255 characters, so its length is one byte.
constexpr size_t ArchiveTagSize(const char* tag)
{
    return 1 + std::char_traits<char>::length(tag);
}

void PutArchiveTag(std::vector<uint8_t>& file, const char* tag);
// True when the file starts with exactly this tag: its length byte and every character, case
// included.
bool StartsWithArchiveTag(const uint8_t* file, size_t size, const char* tag);

bool IsSpeakerTypeInRange(int type);  // 0..24
// Families 0..2 (Linkwitz-Riley, Bessel, Butterworth) and slope codes 0..8 (8 = off).
bool IsCrossoverInRange(const uint8_t* record);
// Every value of a scene that indexes a table, block by block (effect, microphone, music inputs,
// outputs): the bandwidth codes, shelf variants, slopes and types of the band records, the crossover
// families and slopes, and the speaker type of every output. Numeric values that index nothing (gain
// codes among them) and names are carried as they are.
bool IsSceneInRange(const SceneImage& scene);
