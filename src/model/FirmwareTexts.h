#pragma once
// Texts of the firmware update that the link hands to the windows.

#include "model/TextPair.h"

inline constexpr TextPair g_MsgUpdateFileError{"Update file error!", "更新文件错误!"};
