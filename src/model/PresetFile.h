#pragma once
// The single-preset file ("qvas", "qvbs"): the tag, then the live scene image. 3819 bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/DataDefine.h"
#include "model/PresetArchive.h"
#include "model/PresetFileTexts.h"

constexpr size_t kPresetSceneOffset = ArchiveTagSize(g_PresetTag);  // 19
constexpr size_t kPresetFileSize = kPresetSceneOffset + kSceneSize;  // 3819

class PresetFile {
public:
    static constexpr const TextPair& kReadError = g_MsgReadPresetFileError;
    static constexpr const TextPair& kSaveError = g_MsgSavePresetFileError;

    // A file's bytes checked whole (size, tag, ranges); nullopt for a damaged file, which the
    // caller reports with kReadError. Nothing of the program changes either way.
    static std::optional<PresetFile> Decode(const uint8_t* data, size_t size);
    // The file of the live scene as it stands now, every table index in its table's range; the
    // caller first writes the model into the live scene (CKTV_Data::WriteLiveImage).
    static std::vector<uint8_t> Encode();

    // The live scene becomes the file's scene, with the tweeter crossovers forced, and counts as
    // unchanged since it was loaded. The caller then loads the model from the live scene.
    void Apply() const;

private:
    PresetFile() = default;

    SceneImage m_Scene{};
};
