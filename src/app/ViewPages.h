#pragma once
// What the preset operations, the preset files and the link control ask of the main view: its
// pages and its own controls. The view implements it, so none of them knows the view or a page.

class CDisplayDlg;
class CGradientProgressCtrl;
class QMenu;
class QString;
class QWidget;

class IViewPages {
public:
    virtual ~IViewPages() = default;

    // The pages.
    virtual void RefreshPages() = 0;  // after a read or a load; the level page only while it shows
    // The device reports another input: WM_DEVICE_INPUT_CHANGED to the input page, then to the level
    // and delay page, and the output page shows the input.
    virtual void ShowDeviceInput(int source, int input) = 0;
    virtual void ReloadOutputEq() = 0;  // the current output's bands on the output page
    virtual void ReloadInputEq() = 0;  // the selected input's bands on the input page
    virtual void ClearOutputLinks() = 0;  // every output its own link group, the L/R link off
    virtual void ApplyMapLock() = 0;
    virtual void RevalidateMapLock() = 0;  // after a load
    virtual void RefreshInputSystemControls() = 0;  // after an all-presets load
    virtual void UpdateLevelLamps() = 0;
    virtual void ClearLevelLamps() = 0;

    // The view's own controls.
    virtual void CheckInputButton(int input) = 0;  // the hidden buttons of inputs 1..3
    virtual void SetModeButtonOn(int mode, bool on) = 0;
    virtual void ShowNameBox(const QString& name, bool inEdit) = 0;  // the live preset's name
    virtual void ShowLinkState(int bConnected) = 0;  // the connect buttons' faces and the link lamp
    virtual void PopupAtConnectButton(QMenu& menu) = 0;
    virtual CGradientProgressCtrl* Progress() const = 0;  // the view's own batch bar, hidden
    virtual CDisplayDlg* ProgressDlg() const = 0;
    virtual QWidget* DialogParent() = 0;

    // The all-presets file: chosen before the stored presets are read, written once they are back.
    virtual bool ChooseAllPresetsFile() = 0;
    virtual bool SaveAllPresetsFile() = 0;
};
