#pragma once
// Texts the link shows in the firmware-upgrade dialog's status line.

#include "model/TextPair.h"

inline constexpr TextPair kTextUpdateBegins{"固件更新开始 请勿中断", "Firmware update begins Do not interrupt"};
inline constexpr TextPair kTextProgramming{"数据传输中 请勿中断", "Programming Do not interrupt"};
inline constexpr TextPair kTextUpdateDone{"更新完成", "Update successfully"};
