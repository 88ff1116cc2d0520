#pragma once
// The main view's work that reaches the link worker or the transports. The view calls every such
// operation through this class; each one here does nothing and answers "not done" until the link
// code overrides it. Tests record calls. The preset operations and device state are the view's own
// (CPresetOps), and so are the preset files (CPresetFileOps).

#include <cstdint>
#include <stop_token>

class CTavrinView;

class CLinkServices {
public:
    virtual ~CLinkServices() = default;

    // Start-up and shut-down of the link.
    virtual void AttachView(CTavrinView* view) {}  // the view as it is built; null as it goes
    // A message the link worker sends to the view gives up once this is requested.
    virtual std::stop_token LinkStopToken() const { return {}; }
    virtual void StartNetworkWatch() {}  // runs from the view's construction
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
