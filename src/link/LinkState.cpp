#include "link/LinkState.h"

#include <cstring>

#include "link/Frames.h"
#include "link/LinkProgress.h"
#include "link/Net_Socket.h"
#include "link/UpdateFile.h"
#include "model/TextPair.h"

std::atomic<int> g_LinkType{LINK_NONE};
uint8_t g_DeviceAddress = 1;
uint8_t g_HidOutReport[kHidReportSize]{};
uint8_t g_HidInReport[kHidReportSize]{};
uint8_t g_NetRxBuffer[kNetRxBufferSize]{};
ILinkNotify* g_pLinkNotifyWnd = nullptr;
ILinkProgress* g_pLinkProgress = nullptr;

std::atomic<int> g_bAwaitModeReply{0};
std::atomic<int> g_bDeviceNeedsFirmware{0};
uint8_t g_DeviceVersion[kDeviceVersionSize]{};
std::atomic<int> g_bDeviceStatusQueued{0};

std::atomic<int> g_bUpdateAborting{0};

std::atomic<int> g_bUsbOpen{0};
std::atomic<int> g_bFirmwareUpdating{0};
std::atomic<int> g_bTransferActive{0};
std::atomic<int> g_bUpdateRetrying{0};
std::atomic<int> g_NetRetryCount{0};

CSendData* g_pCurrentPacket = nullptr;
uint8_t g_SerialReplyState[kSerialReplyStateSize]{};
std::string g_SerialPortName = kNoSerialPort;

void ResetSerialReplyState()
{
    std::memset(g_SerialReplyState, 0, sizeof g_SerialReplyState);
}

void ShowUpdateStatus(const TextPair& text)
{
    if (g_pLinkProgress && !g_bUpdateAborting) g_pLinkProgress->SetUpdateStatusText(text.Text());
}

void ResetLinkState()
{
    g_LinkType = LINK_NONE;
    g_DeviceAddress = 1;
    std::memset(g_HidOutReport, 0, sizeof g_HidOutReport);
    std::memset(g_HidInReport, 0, sizeof g_HidInReport);
    std::memset(g_NetRxBuffer, 0, sizeof g_NetRxBuffer);
    g_pLinkNotifyWnd = nullptr;
    g_pLinkProgress = nullptr;
    g_bAwaitModeReply = 0;
    g_bDeviceNeedsFirmware = 0;
    std::memset(g_DeviceVersion, 0, sizeof g_DeviceVersion);
    g_bDeviceStatusQueued = 0;
    g_bUpdateAborting = 0;
    g_bUsbOpen = 0;
    g_bFirmwareUpdating = 0;
    g_bTransferActive = 0;
    g_bUpdateRetrying = 0;
    g_NetRetryCount = 0;
    ResetDeviceAddress();
    g_pCurrentPacket = nullptr;
    ResetSerialReplyState();
    g_SerialPortName = kNoSerialPort;
    ResetFrameBuildArea();
    ResetFirmwareUpdateState();
}
