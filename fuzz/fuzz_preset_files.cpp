// Feeds arbitrary bytes to the preset, all-presets, output-map and mode file loaders. The first
// input byte chooses the loader and whether the rest is taken as it is or given the loader's tag
// and exact size (at the front or the back of the file), so the range checks are reached with
// short inputs. A refused file must change nothing; a taken one must be written back the same, and
// a refused scene put into memory is written as a file that loads.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "model/AllPresetsFile.h"
#include "model/DataDefine.h"
#include "model/ModeFile.h"
#include "model/ModelState.h"
#include "model/OutputMapFile.h"
#include "model/PresetArchive.h"
#include "model/PresetFile.h"
#include "model/PresetFileFixtures.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

using Bytes = std::vector<uint8_t>;

Bytes Shape(const uint8_t* data, size_t size, const char* tag, size_t fileSize, bool atBack)
{
    Bytes file;
    PutArchiveTag(file, tag);
    const size_t room = fileSize - file.size();
    const size_t count = std::min(size, room);
    file.resize(fileSize, 0);
    std::memcpy(file.data() + (atBack ? fileSize - count : fileSize - room), data, count);
    return file;
}

// Decodes, and applies a file that passed; a refused one leaves the model as it was.
template <class File>
bool Load(const Bytes& file)
{
    const ModelSnapshot before;
    const std::optional<File> decoded = File::Decode(file.data(), file.size());
    if (!decoded) {
        Check(ModelSnapshot() == before);
        return false;
    }
    decoded->Apply();
    return true;
}

// Whatever memory holds, the file written from it loads again.
void CheckSavedSceneLoads(const Bytes& file)
{
    if (file.size() < kPresetFileSize) return;
    std::copy_n(file.begin() + kPresetSceneOffset, kSceneSize, g_LiveScene.begin());
    const Bytes saved = PresetFile::Encode();
    Check(PresetFile::Decode(saved.data(), saved.size()).has_value());
}

void CheckPresetFile(const Bytes& file)
{
    if (!Load<PresetFile>(file)) {
        CheckSavedSceneLoads(file);
        return;
    }
    // The start-up speaker map has no tweeter, so the scene is written back unchanged.
    Check(PresetFile::Encode() == file);
}

void CheckAllPresetsFile(const Bytes& file)
{
    if (!Load<AllPresetsFile>(file)) return;
    // Written back with the loaded copy of the selected input twice and channel types 6, 7 as 0;
    // the start-up layout code leaves the selected input alone.
    Bytes expected = file;
    expected[kAllPresetsTrailerOffset] = file[kAllPresetsTrailerOffset + 6];
    expected[kAllPresetsFileSize - 2] = 0;
    expected[kAllPresetsFileSize - 1] = 0;
    Check(AllPresetsFile::Encode() == expected);
    Check(g_DeviceSettings[kDevNoiseThresholdCopy] == g_DeviceSettings[kDevNoiseThreshold]);
}

void CheckOutputMapFile(const Bytes& file)
{
    if (!Load<OutputMapFile>(file)) return;
    Bytes expected = file;
    expected[kOutputMapEntriesOffset - 2] = 0;
    expected[kOutputMapEntriesOffset - 1] = 0;
    Check(OutputMapFile::Encode() == expected);
}

void CheckModeFile(const Bytes& file)
{
    if (!Load<ModeFile>(file)) return;
    g_ModeTable[kModeCurrent] = g_ModeTable[kModeLoaded];
    Check(ModeFile::Encode() == file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    ResetModelState();
    const uint8_t choice = data[0];
    const bool shaped = choice & 4;
    const bool atBack = choice & 8;
    ++data;
    --size;
    const Bytes raw(data, data + size);
    switch (choice & 3) {
    case 0: CheckPresetFile(shaped ? Shape(data, size, g_PresetTag, kPresetFileSize, atBack) : raw); break;
    case 1: CheckAllPresetsFile(shaped ? Shape(data, size, g_AllPresetsTag, kAllPresetsFileSize, atBack) : raw); break;
    case 2: CheckOutputMapFile(shaped ? Shape(data, size, g_OutputMapTag, kOutputMapFileSize, atBack) : raw); break;
    default: CheckModeFile(shaped ? Shape(data, size, g_ModeTag, kModeFileSize, atBack) : raw); break;
    }
    return 0;
}
