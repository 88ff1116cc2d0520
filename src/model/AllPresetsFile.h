#pragma once
// The all-presets file ("qvaa", "qvba"): the tag, the six stored scenes in bank order, the live
// scene, then 23 bytes of the input settings, device settings and channel types. 26645 bytes.
//
// Trailer, from byte 26622:
//    0  input byte 0 (selected input)      5  device byte 3 (noise threshold)
//    1  device byte 2 (group delay)        6  input byte 0 again; this copy is the one loaded
//    2  device bytes 0..1 (master volume)  7  input bytes 3..7
//    4  input byte 1 (input mode)         12  device bytes 4..6
//                                         15  channel-type bytes 0..7
// Input byte 2 and device byte 7 are not stored.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/DataDefine.h"
#include "model/PresetArchive.h"
#include "model/PresetFileTexts.h"

constexpr size_t kAllPresetsBanksOffset = ArchiveTagSize(g_AllPresetsTag);  // 22
constexpr size_t kAllPresetsLiveOffset = kAllPresetsBanksOffset + kSceneSize * kBankCount;  // 22822
constexpr size_t kAllPresetsTrailerOffset = kAllPresetsLiveOffset + kSceneSize;  // 26622
constexpr size_t kAllPresetsTrailerSize = 23;
constexpr size_t kAllPresetsFileSize = kAllPresetsTrailerOffset + kAllPresetsTrailerSize;  // 26645

class AllPresetsFile {
public:
    static constexpr const TextPair& kReadError = g_MsgReadAllPresetsFileError;
    static constexpr const TextPair& kSaveError = g_MsgSaveAllPresetsFileError;

    // A file's bytes checked whole (size, tag, the ranges of every scene, the selected input, the
    // input mode and source, the channel types); nullopt for a damaged file, which the caller
    // reports with kReadError. Nothing of the program changes either way.
    static std::optional<AllPresetsFile> Decode(const uint8_t* data, size_t size);
    // The file of the stored scenes, the live scene and the records as they stand now, every
    // table index in its table's range; the caller first writes the model into the live scene
    // (CKTV_Data::WriteLiveImage).
    static std::vector<uint8_t> Encode();

    // The stored scenes, the live scene and the stored record bytes take the file's values;
    // channel types 6 and 7 become 0, device byte 7 follows the loaded noise threshold, and the
    // selected input is corrected by the layout code the file does not carry. The live scene
    // counts as unchanged. The caller then loads the model from the live scene.
    void Apply() const;

private:
    AllPresetsFile() = default;

    std::array<SceneImage, kBankCount> m_Banks{};
    SceneImage m_Live{};
    std::array<uint8_t, kAllPresetsTrailerSize> m_Trailer{};
};
