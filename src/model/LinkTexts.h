#pragma once
// Texts the link shows in the firmware-upgrade dialog's status line.

#include "model/TextPair.h"

inline constexpr TextPair kTextUpdateBegins{"Firmware update begins Do not interrupt", "固件更新开始 请勿中断"};
inline constexpr TextPair kTextProgramming{"Programming Do not interrupt", "数据传输中 请勿中断"};
inline constexpr TextPair kTextUpdateDone{"Update successfully", "更新完成"};
