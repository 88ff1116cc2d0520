#pragma once
// What the pages and dialogs ask of the main view. The view implements it; a page keeps it as
// m_pView, so page and dialog tests put a recorder in the view's place.

#include <QString>

#include "ui/PresetActions.h"

enum class SaveResult { Saved, Cancelled, Failed };

// Messages a page posts to the view's port.
enum PageToViewMessage : unsigned {
    WM_SHOW_EDIT_ALL = 0x52D,  // the output page's button to the level and delay page
};

// Messages the view posts to the input page and the level and delay page, which share the selected
// input and the device input flag.
enum InputChoiceMessage : unsigned {
    WM_DEVICE_INPUT_CHANGED = 0x658,  // wParam the device's source (0 to the level page), lParam its input
    WM_INPUT_SELECTED = 0x659,  // wParam device input flag, lParam input, both before the sender changed them
};

class IViewActions : public IPresetActions {
public:
    // Bulk writes and resets the pages ask for.
    virtual bool ApplyLinkPairs(int direction) = 0;
    virtual void CopyOutputChannel(int from, int to) = 0;
    virtual void MarkDeviceSettingsChanged(int flag) = 0;
    virtual void MarkInputSettingsChanged(int flag) = 0;
    virtual void RefreshPages() = 0;
    virtual void ResendInputChannel(int input) = 0;
    virtual void ResendOutputChannel(int channel) = 0;
    virtual void ResetInputEq(int input) = 0;
    virtual void ResetLinkedOutputEq() = 0;
    virtual void ResetOutputEq() = 0;
    virtual void ResetOutputLinks() = 0;
    virtual void RestoreChannelTypes(int keepMapLock) = 0;
    virtual void SelectInput(int input, int send) = 0;
    virtual void SendAllPresets() = 0;
    virtual void SendChannelType(int channel, int all) = 0;
    virtual void SendSystemRecord(int subId, int bank) = 0;
    virtual void SendBankSelect(int bank) = 0;  // after bank's name, as the current bank
    virtual void SetPresetName(const QString& name) = 0;
    virtual void ShowLoadedPresetName() = 0;
    virtual void RefreshInputSourceButton() = 0;
    virtual void WriteLineSetting() = 0;  // the overlay option's setting and the output graph
    virtual void OnNetworkEndpointApplied() = 0;  // the new address is tested afresh

    // Between the input page and the level and delay page: the page on which the user picks an
    // input tells the other one with WM_INPUT_SELECTED, which the view posts there; after its own
    // choice the level page has the input page check the mix source.
    virtual void PostInputSelectedToLevelPage(int deviceFlag, int input) = 0;
    virtual void PostInputSelectedToInputPage(int deviceFlag, int input) = 0;
    virtual void ValidateInputSource(int input, int mode) = 0;

    // The link.
    virtual void CloseUsbLink() = 0;
    virtual void CloseNetworkLink() = 0;
    virtual void StartTransfers() = 0;
    virtual void StopTransfers(int keepEvents) = 0;
    virtual void ToggleConnection() = 0;
    virtual void ShowLinkState(int bConnected) = 0;  // the connect buttons' faces and the link lamp

    // The windows the pages open.
    virtual void OpenProgramDlg(int mode) = 0;  // machine presets: 0 load, 1 save as, 2 delete
    virtual void OnAdvanced() = 0;
    virtual void OnSystemButton() = 0;
    virtual void OnReportButton() = 0;

    // Preset files and their folders.
    virtual SaveResult SavePresetFile() = 0;
    virtual bool LoadPresetFile() = 0;
    virtual bool ChooseAllPresetsFile() = 0;
    virtual bool SaveAllPresetsFile() = 0;
    virtual bool LoadAllPresetsFile() = 0;
    virtual bool SaveOutputMapFile() = 0;
    virtual bool LoadOutputMapFile() = 0;
    virtual void ReadFileDirs(int kind) = 0;
    virtual void WriteFileDirs(int kind) = 0;
};
