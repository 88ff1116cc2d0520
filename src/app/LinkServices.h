#pragma once
// The main view's work that reaches the device, the link worker, the model root or the preset
// files. The view calls every such operation through this class; each one here does nothing and
// answers "not done" until the link, preset and device-state code override it. Tests record calls.

#include <cstdint>

enum class SaveResult { Saved, Cancelled, Failed };

class CLinkServices {
public:
    virtual ~CLinkServices() = default;

    // Start-up and shut-down of the link.
    virtual void StartNetworkWatch() {}  // runs from the view's construction
    virtual void RegisterHidNotification() {}
    virtual void ReadFirmwareFileSetting() {}
    virtual void EnsureUsbInUseKey() {}
    virtual void WriteFileDirs(int kind) {}
    virtual void StartTransfers() {}
    virtual void StopTransfers(int keepEvents) {}
    virtual void UnmarkDeviceInUse() {}
    virtual void StopPolling(int keepThread) {}

    // Handlers of the link's messages; the result goes back to a sender that waits.
    virtual intptr_t OnOutputsRead(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnAllPresetsRead(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnSystemTablesRead(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnDeviceStatus(uintptr_t wParam, intptr_t lParam) { return 0; }
    virtual intptr_t OnEffectRead(uintptr_t wParam, intptr_t lParam) { return 0; }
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
    virtual intptr_t OnPresetEdited(uintptr_t wParam, intptr_t lParam) { return 0; }

    // Commands of the view's buttons and menus.
    virtual void ToggleConnection() {}           // connect button 1413
    virtual void OnLinkCommand(int commandId) {}  // link menu 732, 733, 6600..6700
    virtual void OnFirmwareUpdate() {}            // settings menu 727
    virtual void OpenProgramDlg(int mode) {}      // preset menu 720..722: load, save as, delete
    virtual void OnAdvanced() {}                  // 728
    virtual void OnSystemButton() {}              // 8803
    virtual void OnReportButton() {}
    virtual void SelectMode(int mode) {}          // 2066..2069
    virtual void SetModeButtons(int mode, int send) {}
    virtual void SelectInput(int input, int send) {}

    // Preset files.
    virtual SaveResult SavePresetFile() { return SaveResult::Cancelled; }
    virtual bool LoadPresetFile() { return false; }
    virtual bool LoadAllPresets() { return false; }
    virtual bool SaveOutputMapFile() { return false; }
    virtual bool LoadOutputMapFile() { return false; }
    virtual bool ReadAllPresets() { return false; }

    // Presets and device state.
    virtual bool ApplyLinkPairs(int direction) { return false; }
    virtual void CloseUsbLink() {}
    virtual void CloseNetworkLink() {}
    virtual void CopyOutputChannel(int from, int to) {}
    virtual void MarkDeviceSettingsChanged(int flag) {}
    virtual void MarkInputSettingsChanged(int flag) {}
    virtual void ReadPreset(int bank, int flag) {}
    virtual void RefreshPages() {}
    virtual void ResendInputChannel(int input) {}
    virtual void ResendOutputChannel(int channel) {}
    virtual void ResetInputEq(int input) {}
    virtual void ResetLinkedOutputEq() {}
    virtual void ResetOutputEq() {}
    virtual void ResetOutputLinks() {}
    virtual void SendChannelType(int channel, int all) {}
    virtual void SendPreset(int bank, int fromModel) {}
    virtual void SendSystemRecord(int subId, int bank) {}
    virtual void ShowPresetName(int sendName) {}
};
