#pragma once
// The mode file: the tag, the index of the current mode, then that mode's row of the mode table
// (12 bytes, six 16-bit values). 28 bytes. The program neither writes nor reads it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/DataDefine.h"
#include "model/PresetArchive.h"

constexpr int kModeCount = 4;  // rows of g_ModeTable
constexpr size_t kModeRowSize = 12;
constexpr size_t kModeCurrent = 48;  // byte of g_ModeTable: the current mode 0..3
constexpr size_t kModeLoaded = 49;  // byte of g_ModeTable: the mode a mode file brought
constexpr size_t kModeIndexOffset = ArchiveTagSize(g_ModeTag);  // 15
constexpr size_t kModeRowOffset = kModeIndexOffset + 1;
constexpr size_t kModeFileSize = kModeRowOffset + kModeRowSize;  // 28

class ModeFile {
public:
    // A file's bytes checked whole (size, tag, a mode index 0..3); nullopt for a damaged file.
    static std::optional<ModeFile> Decode(const uint8_t* data, size_t size);
    // The file of the current mode; nullopt while the current mode byte names no row.
    static std::optional<std::vector<uint8_t>> Encode();

    // The loaded-mode byte takes the file's index and that row the file's 12 bytes.
    void Apply() const;

private:
    ModeFile() = default;

    uint8_t m_Mode = 0;
    std::array<uint8_t, kModeRowSize> m_Row{};
};
