#include "model/AllPresetsFile.h"

#include <algorithm>

namespace {

using SystemRecord = std::array<uint8_t, kSystemRecordSize>;

// A run of record bytes in the trailer. The master volume is little-endian in the record and in
// the file, so it travels as two bytes.
struct TrailerField {
    size_t trailerOffset;
    SystemRecord* record;
    size_t firstByte;
    size_t count;
};

// In file order; loading in this order lets the second copy of the selected input win.
const TrailerField kTrailerFields[] = {
    {0, &g_InputSettings, kInputSelected, 1},
    {1, &g_DeviceSettings, kDevGroupDelay, 1},
    {2, &g_DeviceSettings, kDevMasterVolume, 2},
    {4, &g_InputSettings, kInputMode, 1},
    {5, &g_DeviceSettings, kDevNoiseThreshold, 1},
    {6, &g_InputSettings, kInputSelected, 1},
    {7, &g_InputSettings, kInputWay, 5},
    {12, &g_DeviceSettings, kDevAltInputLook, 3},
    {15, &g_DeviceChannelTypes, 0, kSystemRecordSize},
};

constexpr size_t kTrailerInputMode = 4;
constexpr size_t kTrailerSelectedInput = 6;
constexpr size_t kTrailerInputSource = 7 + (kInputSource - kInputWay);
constexpr size_t kTrailerChannelTypes = 15;

constexpr int kSelectedInputCount = 6;  // rows of the input-source table
constexpr int kInputModeCount = 3;
constexpr int kInputSourceCodeCount = 6;  // 0..5; 255 is off
constexpr uint8_t kInputSourceCodeOff = 255;

// The trailer's table indexes. The first copy of the selected input is not among them: the
// second copy overwrites it as the file loads.
struct TrailerCode {
    size_t trailerOffset;
    TableCode code;
};

const TrailerCode kTrailerCodes[] = {
    {kTrailerSelectedInput, {{0, kSelectedInputCount - 1}}},
    {kTrailerInputMode, {{0, kInputModeCount - 1}}},
    {kTrailerInputSource, {{0, kInputSourceCodeCount - 1}, kInputSourceCodeOff}},
    {kTrailerChannelTypes + 0, kSpeakerTypeCode},
    {kTrailerChannelTypes + 1, kSpeakerTypeCode},
    {kTrailerChannelTypes + 2, kSpeakerTypeCode},
    {kTrailerChannelTypes + 3, kSpeakerTypeCode},
    {kTrailerChannelTypes + 4, kSpeakerTypeCode},
    {kTrailerChannelTypes + 5, kSpeakerTypeCode},
};

bool IsTrailerInRange(const uint8_t* trailer)
{
    for (const TrailerCode& c : kTrailerCodes)
        if (!c.code.Holds(trailer[c.trailerOffset])) return false;
    return true;
}

void ClampTrailerToRange(uint8_t* trailer)
{
    for (const TrailerCode& c : kTrailerCodes)
        trailer[c.trailerOffset] = static_cast<uint8_t>(c.code.Saved(trailer[c.trailerOffset]));
}

// Scenes go into a file with every table index its table holds.
void PutScene(std::vector<uint8_t>& file, SceneImage scene)
{
    ClampSceneToRange(scene);
    file.insert(file.end(), scene.begin(), scene.end());
}

// The file does not carry the layout code (input byte 2); by the present one, a loaded selected
// input 0 or 2 may give way to the input selected now.
void CorrectSelectedInput()
{
    uint8_t& selected = g_InputSettings[kInputSelected];
    const uint8_t layout = g_InputSettings[kInputLayout];
    const bool replace = (layout == 0 && (selected == 0 || selected == 2)) || (layout == 1 && selected == 0) ||
                         (layout == 2 && selected == 2);
    if (replace) selected = static_cast<uint8_t>(g_CurInput);
}

}  // namespace

std::optional<AllPresetsFile> AllPresetsFile::Decode(const uint8_t* data, size_t size)
{
    if (size != kAllPresetsFileSize || !StartsWithArchiveTag(data, size, g_AllPresetsTag)) return std::nullopt;
    AllPresetsFile file;
    for (int b = 0; b < kBankCount; ++b) {
        std::copy_n(data + kAllPresetsBanksOffset + kSceneSize * b, kSceneSize, file.m_Banks[b].begin());
    }
    std::copy_n(data + kAllPresetsLiveOffset, kSceneSize, file.m_Live.begin());
    std::copy_n(data + kAllPresetsTrailerOffset, kAllPresetsTrailerSize, file.m_Trailer.begin());

    if (!IsTrailerInRange(file.m_Trailer.data()) || !IsSceneInRange(file.m_Live)) return std::nullopt;
    for (const SceneImage& bank : file.m_Banks) {
        if (!IsSceneInRange(bank)) return std::nullopt;
    }
    return file;
}

std::vector<uint8_t> AllPresetsFile::Encode()
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    std::vector<uint8_t> file;
    file.reserve(kAllPresetsFileSize);
    PutArchiveTag(file, g_AllPresetsTag);
    for (const SceneImage& bank : g_SceneBanks) PutScene(file, bank);
    PutScene(file, g_LiveScene);
    for (const TrailerField& field : kTrailerFields) {
        const auto first = field.record->begin() + field.firstByte;
        file.insert(file.end(), first, first + field.count);
    }
    ClampTrailerToRange(file.data() + kAllPresetsTrailerOffset);
    return file;
}

void AllPresetsFile::Apply() const
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    g_bChangeSent = 0;
    g_SceneBanks = m_Banks;
    g_LiveScene = m_Live;
    for (const TrailerField& field : kTrailerFields) {
        std::copy_n(m_Trailer.begin() + field.trailerOffset, field.count, field.record->begin() + field.firstByte);
    }
    g_DeviceChannelTypes[6] = 0;
    g_DeviceChannelTypes[7] = 0;
    // The record carries the noise threshold as 0 while byte 7 is 0, so the copy follows the file.
    g_DeviceSettings[kDevNoiseThresholdCopy] = g_DeviceSettings[kDevNoiseThreshold];
    CorrectSelectedInput();
}
