#pragma once
// Program-wide state of the device link: the transport buffers and flags that the worker, the
// transports and the command channel share.

#include <atomic>
#include <cstdint>
#include <string>

class CSendData;
class ILinkNotify;
class ILinkProgress;
struct TextPair;

enum LinkType : int {
    LINK_NONE = 0,
    LINK_USB = 1,
    LINK_NET = 2,
    LINK_SERIAL = 3,
};

constexpr int kHidReportSize = 65;  // byte 0 is the report id, always 0
constexpr int kNetRxBufferSize = 400;
constexpr int kSerialReplyStateSize = 14;
// Bytes of g_SerialReplyState.
constexpr int kSerialAwaitingReply = 0;
constexpr int kSerialFrameComplete = 1;
constexpr int kSerialBadFrame = 5;  // the complete frame failed its checksum or trailer
constexpr int kSerialSilentPolls = 12;  // 16-bit count of reads that found no byte
constexpr const char* kNoSerialPort = "NULL";  // the port name and the list entry when there is none

extern std::atomic<int> g_LinkType;
extern uint8_t g_DeviceAddress;  // always 1
extern uint8_t g_HidOutReport[kHidReportSize];
extern uint8_t g_HidInReport[kHidReportSize];
extern uint8_t g_NetRxBuffer[kNetRxBufferSize];
extern ILinkNotify* g_pLinkNotifyWnd;
extern ILinkProgress* g_pLinkProgress;

// Connect handshake and device state that the reply dispatch reads and writes.
constexpr int kDeviceVersionSize = 12;
extern std::atomic<int> g_bAwaitModeReply;  // only the normal-mode answer is taken
extern std::atomic<int> g_bDeviceNeedsFirmware;  // a data reply came without data
extern uint8_t g_DeviceVersion[kDeviceVersionSize];  // 11 text bytes and a 0
extern std::atomic<int> g_bDeviceStatusQueued;  // a WM_DEVICE_STATUS waits; the view's handler clears it
// The status table was read while the program's own input settings were still on their way to
// the device: its input and source are the ones the device had before.
extern std::atomic<int> g_bStatusInputStale;

// Firmware update state the progress step reads and writes.
extern std::atomic<int> g_bUpdateAborting;

// Transfer and update flags that the worker, the transports and the connection steps share.
extern std::atomic<int> g_bUsbOpen;  // transfers enabled; every USB write and read stops when 0
extern std::atomic<int> g_bFirmwareUpdating;
extern std::atomic<int> g_bTransferActive;  // a batch transfer is under way (the transfer dialog shows)
extern std::atomic<int> g_bUpdateRetrying;  // an update waits for its link to come back
extern std::atomic<int> g_NetRetryCount;

// The serial link's current packet and reply state, and the port it opens ("NULL": none chosen).
extern CSendData* g_pCurrentPacket;
extern uint8_t g_SerialReplyState[kSerialReplyStateSize];
void ResetSerialReplyState();
extern std::string g_SerialPortName;

// The upgrade dialog's status line, in the program's language; left alone while an abort runs.
void ShowUpdateStatus(const TextPair& text);
