#pragma once
// Program-wide texts, names and ids shared by the model, the link and the windows: the language
// flag, the message text pairs, the registry names, the device identity and the file patterns.

#include <cstdint>

#include "model/TextPair.h"

// The text of a pair in the present language.
inline const char* Tr(const char* english, const char* chinese)
{
    return g_bChinese ? chinese : english;
}

// Message texts.
inline constexpr const char* g_MsgUsbFailEn = "Connection failure!";
inline constexpr const char* g_MsgUsbFailCn = "连接失败  请检查USB线缆是否插好或\n该设备已经连接上了另一软件!";
inline constexpr const char* g_MsgWifiFailEn = "Connection failure!";
inline constexpr const char* g_MsgWifiFailCn = "连接失败  请检查WIFI是否已连接到设备或\n该设备已经连接上了另一软件!";
inline constexpr const char* g_MsgRestoreEqEn = "Whether Restore All EQ?";
inline constexpr const char* g_MsgRestoreEqCn = "是否恢复所有均衡?";
inline constexpr const char* g_MsgBypassEqEn = "Whether ByPass All EQ?";
inline constexpr const char* g_MsgBypassEqCn = "是否直通所有均衡?";
inline constexpr const char* g_MsgResetEqEn = "Whether the reset All EQ?";
inline constexpr const char* g_MsgResetEqCn = "是否重置所有均衡?";
inline constexpr const char* g_MsgPeqToGeqEn = "Whether the PEQ Mode convert to GEQ Mode?";
inline constexpr const char* g_MsgPeqToGeqCn = "是否把参量均衡模式转换为图示均衡模式?";
inline constexpr const char* g_MsgGeqToPeqEn = "Whether the GEQ Mode convert to PEQ Mode?";
inline constexpr const char* g_MsgGeqToPeqCn = "是否把图示均衡模式转换为参量均衡模式?";
inline constexpr const char* g_MsgNotConnectedEn = "Not connected devices";
inline constexpr const char* g_MsgNotConnectedCn = "未连接设备";
inline constexpr const char* g_MsgConnectedEn = "Connected device";
inline constexpr const char* g_MsgConnectedCn = "已连接设备";
inline constexpr const char* g_MsgWifiDefaultsOkEn = "Load WIFI factory default success";
inline constexpr const char* g_MsgWifiDefaultsOkCn = "恢复WIFI出厂设置成功";
inline constexpr const char* g_MsgWifiDefaultsFailEn = "Load WIFI factory default failure";
inline constexpr const char* g_MsgWifiDefaultsFailCn = "恢复WIFI出厂设置失败";
inline constexpr const char* g_CaptionPromptEn = "Prompting";
inline constexpr const char* g_CaptionPromptCn = "提示";
inline constexpr const char* g_CaptionWarningEn = "Warning";
inline constexpr const char* g_CaptionWarningCn = "警告";

// The program's name: the main window's title and the caption of its message boxes.
inline constexpr const char* g_AppTitle = "Sorv";

// Channel names of the strips' copy and paste question.
inline constexpr const char* g_ChannelNames[8] = {"CH1", "CH2", "CH3", "CH4", "CH5", "CH6", "CH7", "CH8"};

// The unit the delay fields of the output and level pages show; centimetres from start-up.
enum DelayUnit : int { DELAY_UNIT_MS = 1, DELAY_UNIT_CM = 2, DELAY_UNIT_INCH = 3 };
extern int g_DelayUnit;

// Registry keys and value names; the sizes are the longest texts the program stores there.
struct RegPcFileNames {
    const char* key = "Software\\Sorv.exe\\PC_File";
    const char* filePath = "File_Path";
    const char* allFilePath = "AllFile_Path";
    const char* mapPath = "Map_Path";
    const char* hex = "Hex";
    const char* hexName = "Hex_Name";  // never used
    int size = 260;
};
struct RegDspMcuNames {
    const char* key = "Software\\Sorv.exe\\DspMcu";
    const char* name = "Name";
    const char* path = "Path";
    int nameSize = 300;
    int pathSize = 260;
};
struct RegLineSetNames {
    const char* key = "Software\\Sorv.exe\\Line_Set";
    const char* lineSet = "Line_Set";  // a number in radix 10
    int size = 260;
};
struct RegUsbNames {
    const char* key = "Software\\Sorv.exe\\USB";  // value name = device path, data "0"
    const char* inUseData = "0";
    int size = 255;
};
inline constexpr RegPcFileNames g_RegPcFile{};
inline constexpr RegDspMcuNames g_RegDspMcu{};
inline constexpr RegLineSetNames g_RegLineSet{};
inline constexpr RegUsbNames g_RegUsb{};

// Device identity and link settings.
inline constexpr uint16_t g_UsbVendorId = 0x0483;
inline constexpr uint16_t g_UsbProductId = 0x5750;
inline constexpr uint16_t g_UsbVersion = 0x0200;
inline constexpr uint16_t g_DevicePort = 8899;
inline constexpr const char* g_DeviceIp = "10.10.100.254";  // the network module's factory address
inline constexpr const char* g_NetItemText = "WIFI";

// File dialogs: default extensions without the dot, and filters in "text|pattern|...||" form.
inline constexpr const char* g_PresetFileExt = "qvbs";
inline constexpr const char* g_PresetFileFilter = "Data1 Files (*.qvas)|*.qvas|Data2 File (*.qvbs)|*.qvbs||";
inline constexpr const char* g_AllPresetsFileExt = "qvba";
inline constexpr const char* g_AllPresetsFileFilter = "Data1 Files (*.qvaa)|*.qvaa|Data2 File (*.qvba)|*.qvba||";
inline constexpr const char* g_MapFileExt = "qvbc";
inline constexpr const char* g_MapFileFilter = "Data1 Files (*.qvbc)|*.qvbc|Data2 File (*.qvbc)|*.qvbc||";
inline constexpr const char* g_UpdateFileExt = "bin";
inline constexpr const char* g_UpdateFileFilter = ".bin|*.bin||";
