#pragma once
// Texts of the firmware update that the link hands to the windows, UTF-8, English and Chinese.

inline constexpr const char* g_MsgUpdateFileErrorEn = "Update file error!";
inline constexpr const char* g_MsgUpdateFileErrorCn = "更新文件错误!";
