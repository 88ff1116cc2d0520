/*
 * Converts the live scene to a preset file and back. Encode clamps a copy, so saving leaves the
 * live scene itself as it was, and Decode checks a scene before Apply can put it in place.
 */
#include "model/PresetFile.h"

#include <algorithm>

#include "model/SpeakerMap.h"

std::optional<PresetFile> PresetFile::Decode(const uint8_t* data, size_t size)
{
    if (size != kPresetFileSize || !StartsWithArchiveTag(data, size, g_PresetTag)) return std::nullopt;
    PresetFile file;
    std::copy_n(data + kPresetSceneOffset, kSceneSize, file.m_Scene.begin());
    if (!IsSceneInRange(file.m_Scene)) return std::nullopt;
    return file;
}

std::vector<uint8_t> PresetFile::Encode()
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    std::vector<uint8_t> file;
    file.reserve(kPresetFileSize);
    PutArchiveTag(file, g_PresetTag);
    SceneImage scene = g_LiveScene;
    ClampSceneToRange(scene);
    file.insert(file.end(), scene.begin(), scene.end());
    return file;
}

void PresetFile::Apply() const
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    g_bChangeSent = 0;
    g_LiveScene = m_Scene;
    // Must follow the copy, which would overwrite the forced crossovers.
    EnforceTweeterCrossover();
}
