/*
 * Puts the link's shared state back in one call: the globals of LinkState.cpp mostly by direct
 * assignment, state kept by other link files through their own reset functions.
 */
#include "link/LinkReset.h"

#include <cstring>

#include "link/Frames.h"
#include "link/LinkProgress.h"
#include "link/LinkState.h"
#include "link/Net_Socket.h"
#include "link/UpdateFile.h"

// Takes no lock itself, so no worker may be using the plain buffers and pointers meanwhile.
void ResetLinkState()
{
    g_LinkType = LINK_NONE;
    g_DeviceAddress = 1;
    std::memset(g_HidOutReport, 0, sizeof g_HidOutReport);
    std::memset(g_HidInReport, 0, sizeof g_HidInReport);
    std::memset(g_NetRxBuffer, 0, sizeof g_NetRxBuffer);
    // Only the pointers are cleared; nothing is deleted here.
    g_pLinkNotifyWnd = nullptr;
    g_pLinkProgress = nullptr;
    g_bAwaitModeReply = 0;
    g_bDeviceNeedsFirmware = 0;
    std::memset(g_DeviceVersion, 0, sizeof g_DeviceVersion);
    g_bDeviceStatusQueued = 0;
    g_bStatusInputStale = 0;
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
