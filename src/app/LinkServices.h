#pragma once
// The main view's work that reaches the link worker or the transports. The view calls every such
// operation through this class; each one here does nothing and answers "not done" until the link
// code overrides it. Tests record calls. The preset operations and device state are the view's own
// (CPresetOps), and so are the preset files (CPresetFileOps).

#include <cstdint>
#include <stop_token>

class CKTVCommand;
class CKTV_Data;
class CPresetFileOps;
class CPresetOps;
class CTransferProgress;
class ILinkNotify;
class IViewPages;

// Messages the view answers beyond the link's own.
enum ViewMessage : unsigned {
    WM_DEVICECHANGE = 0x219,
    WM_EFFECT_READ = 0x477,
    WM_IGNORED_NOTIFY = 0x478,
    WM_LINK_RETRY = 0x499,
    WM_USB_REOPEN = 0x49B,
    WM_AUTO_CONNECT = 0x49C,
    WM_NET_CONNECTED = 0x49D,
    WM_NET_DATA = 0x658,
};

// The link menus' commands, which the view hands to OnLinkCommand.
enum LinkCommand : int {
    ID_LINK_USB = 732,
    ID_LINK_NET = 733,
    ID_LINK_DEVICE_FIRST = 6600,
    ID_LINK_DEVICE_LAST = 6700,
};

// The parts of the main view the link works with, from the view's construction to its end.
struct LinkViewParts {
    CKTVCommand& command;  // the queue of frames for the device
    CKTV_Data& model;
    ILinkNotify& notify;  // where the link's messages go
    IViewPages& pages;
    CPresetOps& presetOps;
    CPresetFileOps& fileOps;  // the firmware folder and the file dialogs
    CTransferProgress& transferProgress;  // the transfer and upgrade windows
};

class CLinkServices {
public:
    virtual ~CLinkServices() = default;

    // Start-up and shut-down of the link.
    virtual void AttachView(const LinkViewParts* view) {}  // the view as it is built; null as it goes
    // A message the link worker sends to the view gives up once this is requested.
    virtual std::stop_token LinkStopToken() const { return {}; }
    virtual void StartNetworkWatch() {}  // once the view has built its pages
    virtual void RegisterHidNotification() {}
    virtual void ReadFirmwareFileSetting() {}
    virtual void EnsureUsbInUseKey() {}
    virtual void StartTransfers() {}
    virtual void StopTransfers(int keepEvents) {}
    virtual void UnmarkDeviceInUse() {}
    virtual void StopPolling(int keepThread) {}

    // True while a device is linked; the link control owns the flag.
    virtual bool IsConnected() const { return false; }

    // Handlers of the link's messages; the result goes back to a sender that waits.
    virtual intptr_t OnTransferDone(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnFirmwareDone(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnFirmwareFailed(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnWifiDefaultsDone(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnLinkRetry(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnNetConnected(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnNetReachable(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnNetData(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnLinkFailed(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnNeedFirmware(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t CheckDeviceVersion(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnAutoConnect(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnUsbReopen(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnDeviceChange(uintptr_t wParam, intptr_t lParam) { return 0; }

    // Commands of the view's buttons and menus.
    virtual void ToggleConnection() {}  // connect button 1413
    virtual void OnLinkCommand(int commandId) {}  // link menu 732, 733, 6600..6700
    virtual void OnFirmwareUpdate() {}  // settings menu 727
    virtual void OnNetworkEndpointApplied() {}  // the advanced dialog took a new address

    // The link's own operations that the preset operations call.
    virtual void CloseUsbLink() {}
    virtual void CloseNetworkLink() {}
    virtual void ShowConnectFailed() {}
    // The link of the last type opened again, after the main view was built anew.
    virtual void ReopenLink() {}
};
