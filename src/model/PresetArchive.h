#pragma once
// The form the preset files are written in: a tag (one length byte, then its characters, no
// terminator) followed by raw scene images and single bytes, 16-bit values little-endian. And the
// ranges of the table indexes: a file must keep them before anything of it is applied, and a file
// the program writes is brought into them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/ChannelRecords.h"
#include "model/DataDefine.h"
#include "model/SpeakerMap.h"
#include "model/ValueRanges.h"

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

// A table index as a file keeps it: the codes of its table, and the code a value outside them is
// saved as, the one its field shows (a file may hold that code too: the input source's off).
struct TableCode {
    ValueRange range;
    std::optional<int> shownOutside = std::nullopt;  // none: the nearer end of the range

    constexpr bool Holds(int code) const { return (code >= range.min && code <= range.max) || code == shownOutside; }
    constexpr int Saved(int code) const { return Holds(code) ? code : shownOutside.value_or(range.Clamp(code)); }
};

// Speaker types 0..24; a type outside them shows no caption, as type 0 (none).
inline constexpr TableCode kSpeakerTypeCode{{0, kSpeakerTypeCount - 1}, SPK_NONE};

// Families 0..2 (Linkwitz-Riley, Bessel, Butterworth) and slope codes 0..8 (8 = off).
bool IsCrossoverInRange(const uint8_t* record);
void ClampCrossoverToRange(uint8_t* record);
// Every value of a scene that indexes a table, block by block (effect, microphone, music inputs,
// outputs): the bandwidth codes, shelf variants, slopes and types of the band records, the crossover
// families and slopes, and the speaker type of every output. Numeric values that index nothing (gain
// codes among them) and names are carried as they are.
bool IsSceneInRange(const SceneImage& scene);
// The same values, each one its table does not hold replaced by the code its field shows, so that
// whatever a device reported is saved in a file that loads again.
void ClampSceneToRange(SceneImage& scene);
