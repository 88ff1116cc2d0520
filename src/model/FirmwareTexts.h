#pragma once
// Texts of the firmware update that the link hands to the windows.

#include "model/ProgramResources.h"
#include "model/TextPair.h"

inline constexpr TextPair g_MsgUpdateFileError{"Update file error!", "更新文件错误!"};

// The upgrade dialog's status line as the device answers.
inline constexpr TextPair kTextUpdateBegins{"Firmware update begins Do not interrupt", "固件更新开始 请勿中断"};
inline constexpr TextPair kTextProgramming{"Programming Do not interrupt", "数据传输中 请勿中断"};
inline constexpr TextPair kTextUpdateDone{"Update successfully", "更新完成"};
inline constexpr TextPair kTextConnectedUsb{"Connected Usb", "连接Usb"};
inline constexpr TextPair kTextConnectedNet{"Connected NetWork", "连接网络"};
inline constexpr TextPair kTextErasing{"Erasing......", "擦除中......"};

// The ends of an update and of the network module's factory reset, in the program's message box.
inline constexpr TextPair g_MsgUpdateFailed{"The firmware update failed", "固件更新失败"};
inline constexpr TextPair g_MsgUpdateFailedNow{"The firmware update failed!", "固件更新失败!"};
inline constexpr TextPair g_MsgWifiDefaultsOk{"Load WIFI factory default success", "恢复WIFI出厂设置成功"};
inline constexpr TextPair g_MsgWifiDefaultsFail{"Load WIFI factory default failure", "恢复WIFI出厂设置失败"};
inline constexpr TextPair g_MsgWifiFail{g_MsgWifiFailEn, g_MsgWifiFailCn};
