#pragma once
// What the pages and dialogs ask of the main view. The view implements it; a page keeps it as
// m_pView, so page and dialog tests put a recorder in the view's place.

#include "ui/PresetActions.h"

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
    // Bulk writes and resets.
    virtual bool ApplyLinkPairs(int direction) = 0;  // true when the current output took its partner's
    virtual void CopyOutputChannel(int from, int to) = 0;
    virtual void ResendInputChannel(int input) = 0;
    virtual void ResendOutputChannel(int channel) = 0;
    virtual void ResetInputEq(int input) = 0;
    virtual void ResetOutputEq() = 0;  // the current output's and its link group's
    virtual void SendChannelType(int channel, int all) = 0;
    virtual void SendSystemRecord(int subId, int bank) = 0;
    virtual void SendBankSelect(int bank) = 0;  // after bank's name, as the current bank
    virtual void MarkDeviceSettingsChanged(int flag) = 0;
    virtual void MarkInputSettingsChanged(int flag) = 0;

    // The advanced dialog's settings.
    virtual void RefreshInputSourceButton() = 0;
    virtual void WriteLineSetting() = 0;  // the overlay option's setting and the output graph
    virtual void OnNetworkEndpointApplied() = 0;  // the new address is tested afresh

    // Between the input page and the level and delay page: the page on which the user picks an
    // input tells the other one with WM_INPUT_SELECTED, which the view posts there; after its own
    // choice the level page has the input page check the mix source.
    virtual void PostInputSelectedToLevelPage(int deviceFlag, int input) = 0;
    virtual void PostInputSelectedToInputPage(int deviceFlag, int input) = 0;
    virtual void ValidateInputSource(int input, int mode) = 0;

    virtual void ToggleConnection() = 0;  // the output page's connect button

    // The output map file.
    virtual bool SaveOutputMapFile() = 0;
    virtual bool LoadOutputMapFile() = 0;
};
