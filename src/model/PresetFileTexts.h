#pragma once
// Texts of the preset, all-presets and output-map files that the windows show when a file cannot
// be written or read; a damaged file is reported as a read error of its kind.

#include "model/TextPair.h"

inline constexpr TextPair g_MsgSavePresetFileError{"Save presets file error!", "保存场景文件错误!"};
inline constexpr TextPair g_MsgReadPresetFileError{"Read presets file  error!", "读场景文件错误!"};  // two blanks
inline constexpr TextPair g_MsgSaveAllPresetsFileError{"Save all presets file error!", "保存整机场景文件错误!"};
inline constexpr TextPair g_MsgReadAllPresetsFileError{"Read all presets file error!", "读整机场景文件错误!"};
inline constexpr TextPair g_MsgSaveOutputMapError{"Save output map error!", "保存输出配置错误!"};
inline constexpr TextPair g_MsgReadOutputMapError{"Read output map error!", "读输出配置错误!"};
