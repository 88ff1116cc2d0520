/*
 * Gives the shared link state its storage and start-up values; the flags are atomic, so threads
 * can read them without a lock, while the buffers, pointers and strings are plain and need ordered
 * access.
 */
#include "link/LinkState.h"

#include <cstring>

#include "link/LinkProgress.h"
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
std::atomic<int> g_bStatusInputStale{0};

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
    // The 14 bytes include the 16-bit silent-poll count at 12 and 13, which restarts at 0 too.
    std::memset(g_SerialReplyState, 0, sizeof g_SerialReplyState);
}

void ShowUpdateStatus(const TextPair& text)
{
    // A text that arrives without a progress receiver is dropped, not kept for later.
    if (g_pLinkProgress && !g_bUpdateAborting) g_pLinkProgress->SetUpdateStatusText(text.Text());
}
