/*
 * Carries one mode's table row to and from a file; Decode only checks and copies, and the shared
 * table changes in Apply.
 */
#include "model/ModeFile.h"

#include <algorithm>

std::optional<ModeFile> ModeFile::Decode(const uint8_t* data, size_t size)
{
    // The exact size is required before the fixed offsets below are read.
    if (size != kModeFileSize || !StartsWithArchiveTag(data, size, g_ModeTag)) return std::nullopt;
    // Apply multiplies this index into a row position, so it must be in range.
    if (data[kModeIndexOffset] >= kModeCount) return std::nullopt;
    ModeFile file;
    file.m_Mode = data[kModeIndexOffset];
    std::copy_n(data + kModeRowOffset, kModeRowSize, file.m_Row.begin());
    return file;
}

std::optional<std::vector<uint8_t>> ModeFile::Encode()
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    const uint8_t mode = g_ModeTable[kModeCurrent];
    if (mode >= kModeCount) return std::nullopt;
    std::vector<uint8_t> file;
    file.reserve(kModeFileSize);
    // Tag, mode, row: the order Decode expects.
    PutArchiveTag(file, g_ModeTag);
    file.push_back(mode);
    const auto row = g_ModeTable.begin() + kModeRowSize * mode;
    file.insert(file.end(), row, row + kModeRowSize);
    return file;
}

void ModeFile::Apply() const
{
    // One lock covers both the loaded mode and its row.
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    g_ModeTable[kModeLoaded] = m_Mode;
    std::copy(m_Row.begin(), m_Row.end(), g_ModeTable.begin() + kModeRowSize * m_Mode);
}
