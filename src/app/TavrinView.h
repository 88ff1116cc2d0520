#pragma once
// The main view: the hub of the user interface. It fills the main window with its background,
// holds the three pages on its tab control, the language, settings, minimise and exit buttons,
// receives every message of the link, and lets the user drag the window. Its work on the device,
// the link and the preset files goes through CLinkServices.

#include <QFont>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <memory>

#include "app/LinkServices.h"
#include "app/MsgBox.h"
#include "app/PresetActions.h"
#include "app/PresetFileOps.h"
#include "app/PresetOps.h"
#include "controls/EnTabCtrl.h"
#include "dialogs/InPutDlg.h"
#include "link/KTVCommand.h"
#include "link/LinkNotify.h"
#include "link/ui/TransferProgress.h"
#include "model/ModelNotify.h"
#include "pages/Level_Delay_Dlg.h"
#include "pages/OutputDlg.h"
#include "platform/Messages.h"

class CBitButton;
class CDisplayDlg;
class CGradientProgressCtrl;
class CFontStatic;
class CKTV_Data;
class CTavrinDoc;
class IExitQuestion;
class IFileDialogs;
class QMenu;

// Messages the view answers beyond the link's own.
enum ViewMessage : unsigned {
    WM_DEVICECHANGE = 0x219,
    WM_EFFECT_READ = 0x477,
    WM_IGNORED_NOTIFY = 0x478,
    WM_LINK_RETRY = 0x499,
    WM_USB_REOPEN = 0x49B,
    WM_AUTO_CONNECT = 0x49C,
    WM_NET_CONNECTED = 0x49D,
    WM_SHOW_EDIT_ALL = 0x52D,
    WM_NET_DATA = 0x658,
};

enum ViewControlId : int {
    IDC_TAB = 1368,
    IDC_SETTINGS_MENU = 8802,
    IDC_LANGUAGE = 2856,
    IDC_MINIMIZE = 2772,
    IDC_EXIT = 2773,
    IDC_NAME_BOX = 2770,
    IDC_NAME_EDIT = 1002,
    IDC_LINK_STATE = 2776,
    IDC_CONNECT = 1413,
    IDC_PRESET_MENU = 8801,
    IDC_SYSTEM_DLG = 8803,
    IDC_REPORT = 8804,
    IDC_PROGRESS = 1414,
    IDC_MODE_0 = 2066,  // .. 2069
    IDC_PAGE_OUTPUT = 2561,
    IDC_PAGE_INPUT = 2562,
    IDC_PAGE_LEVEL = 2563,
    IDC_INPUT_1 = 2826,
    IDC_INPUT_2 = 2827,
    IDC_INPUT_3 = 2818,
    IDC_PICTURE = 2828,
    IDC_SPARE = 2857,
};

enum ViewCommand : int {
    ID_LOAD_MACHINE_PRESET = 720,
    ID_SAVE_MACHINE_PRESET = 721,
    ID_DELETE_MACHINE_PRESET = 722,
    ID_LOAD_PC_FILE = 723,
    ID_LOAD_ALL_PRESETS = 724,
    ID_SAVE_PC_FILE = 725,
    ID_SAVE_ALL_PRESETS = 726,
    ID_FIRMWARE_UPDATE = 727,
    ID_ADVANCED = 728,
    ID_LANGUAGE = 729,
    ID_HELP = 730,
    ID_DEVICE_ABOUT = 731,
    ID_LINK_USB = 732,
    ID_LINK_NET = 733,
    ID_LINK_DEVICE_FIRST = 6600,
    ID_LINK_DEVICE_LAST = 6700,
    ID_INPUT_MENU_1 = 735,
    ID_INPUT_MENU_2 = 736,
};

class CTavrinView : public QWidget,
                    public MessageTarget,
                    public ILinkNotify,
                    public IModelNotify,
                    public IPresetActions {
public:
    static constexpr QSize kSize{1204, 672};
    static constexpr int kPageCount = 3;  // 0 input, 1 output, 2 level and delay

    // The view starts the network watch as it is built; services, question and dialogs outlive it.
    CTavrinView(CTavrinDoc* doc, CLinkServices* services, IExitQuestion* exitQuestion, IFileDialogs* fileDialogs,
                QWidget* parent = nullptr);
    ~CTavrinView() override;

    void OnInitialUpdate();
    void InitControls();
    void ShowPage(int page, int bSwitch);
    void ToggleLanguage(int bFlip);
    void ApplyLanguage();
    void RefreshTitle();
    void ReadLineSetting();
    void WriteLineSetting();
    void RefreshInputSourceButton();

    // Buttons and menu commands.
    void OnLanguageButton();
    void OnMinimizeButton();
    void OnExitButton();
    void OnSettingsMenuButton();
    void OnPresetMenuButton();
    void OnCommand(int commandId);
    void OnHelp();
    void OnDeviceAbout();

    intptr_t OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    void PostLinkMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    intptr_t SendLinkMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    void PostModelMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    void ReportNameTooLong() override;

    // What the pages ask of the view.
    bool ApplyLinkPairs(int direction) { return m_pPresetOps->ApplyLinkPairs(direction); }
    void CloseUsbLink() { m_pServices->CloseUsbLink(); }
    void CloseNetworkLink() { m_pServices->CloseNetworkLink(); }
    void CopyOutputChannel(int from, int to) { m_pPresetOps->CopyOutputChannel(from, to); }
    bool ReadAllPresets() override { return m_pPresetOps->ReadAllPresets(); }
    void MarkDeviceSettingsChanged(int flag) { m_pPresetOps->MarkDeviceSettingsChanged(flag); }
    void MarkInputSettingsChanged(int flag) { m_pPresetOps->MarkInputSettingsChanged(flag); }
    void OnAdvanced() { m_pServices->OnAdvanced(); }
    void OnSystemButton() { m_pServices->OnSystemButton(); }
    void OnReportButton() { m_pServices->OnReportButton(); }
    void ReadPreset(int bank, int flag) override { m_pPresetOps->ReadPreset(bank, flag); }
    void RefreshPages() { m_pPresetOps->RefreshPages(); }
    void ResendInputChannel(int input) { m_pPresetOps->ResendInputChannel(input); }
    void ResendOutputChannel(int channel) { m_pPresetOps->ResendOutputChannel(channel); }
    void ResetInputEq(int input) { m_pPresetOps->ResetInputEq(input); }
    void ResetLinkedOutputEq() { m_pPresetOps->ResetLinkedOutputEq(); }
    void ResetOutputEq() { m_pPresetOps->ResetOutputEq(); }
    void ResetOutputLinks() { m_pPresetOps->ResetOutputLinks(); }
    void SendChannelType(int channel, int all) { m_pPresetOps->SendChannelType(channel, all); }
    void SendPreset(int bank, int fromModel) override { m_pPresetOps->SendPreset(bank, fromModel); }
    void SendSystemRecord(int subId, int bank) { m_pPresetOps->SendSystemRecord(subId, bank); }
    void ShowPresetName(int sendName) override { m_pPresetOps->ShowPresetName(sendName); }
    void RestoreChannelTypes(int keepMapLock) { m_pPresetOps->RestoreChannelTypes(keepMapLock); }
    void SelectInput(int input, int send) { m_pPresetOps->SelectInput(input, send); }
    void SendAllPresets() { m_pPresetOps->SendAllPresets(); }
    void SetPresetName(const QString& name) { m_pPresetOps->SetPresetName(name); }
    void ShowLoadedPresetName() { m_pPresetOps->ShowLoadedPresetName(); }
    void StartTransfers() { m_pServices->StartTransfers(); }
    void StopTransfers(int keepEvents) { m_pServices->StopTransfers(keepEvents); }
    void ToggleConnection() { m_pServices->ToggleConnection(); }
    // The connect buttons' faces and the link lamp.
    void ShowLinkState(int bConnected);
    // The whole-preset exchanges and the device state, for the link and file code.
    CPresetOps& PresetOps() { return *m_pPresetOps; }

    // Preset files and their folders.
    SaveResult SavePresetFile() { return m_FileOps.SavePresetFile(); }
    bool LoadPresetFile() { return m_FileOps.LoadPresetFile(); }
    bool ChooseAllPresetsFile() { return m_FileOps.ChooseAllPresetsFile(); }
    bool SaveAllPresetsFile() { return m_FileOps.SaveAllPresetsFile(); }
    bool LoadAllPresetsFile() { return m_FileOps.LoadAllPresetsFile(); }
    bool LoadAllPresets() override { return m_FileOps.LoadAllPresets(); }
    bool SaveOutputMapFile() { return m_FileOps.SaveOutputMapFile(); }
    bool LoadOutputMapFile() { return m_FileOps.LoadOutputMapFile(); }
    void ReadFileDirs(int kind) { m_FileOps.ReadFileDirs(kind); }
    void WriteFileDirs(int kind) { m_FileOps.WriteFileDirs(kind); }
    CPresetFileOps& FileOps() { return m_FileOps; }

    // Pixel rectangle of a control of the view; an empty one for an unknown id.
    static QRect ControlRect(int id);
    QWidget* Control(int id) const { return m_Controls.value(id); }
    CBitButton* Button(int id) const;
    CFontStatic* LinkStateText() const { return m_pLinkState; }
    QMenu* SettingsMenu() const { return m_pSettingsMenu.get(); }
    QMenu* PresetMenu() const { return m_pPresetMenu.get(); }
    QMenu* InputMenu() const { return m_pInputMenu.get(); }  // menu 11, never shown
    CGradientProgressCtrl* Progress() const { return m_pProgress; }  // the view's own batch bar, hidden
    CDisplayDlg* ProgressDlg() const { return m_pProgressDlg; }
    CTransferProgress& TransferProgress() { return m_TransferProgress; }  // the transfer and upgrade windows

    CEnTabCtrl m_TabCtrl;
    CInPutDlg m_InputPage;
    COutputDlg m_OutputPage;
    CLevel_Delay_Dlg m_LevelPage;
    CKTVCommand m_Command;
    CKTV_Data* m_pData = nullptr;
    int m_bConnected = 0;
    int m_nBatchSeq = 0;
    uint8_t m_nSavedMasterOn = 0;
    int m_bShutdownDone = 0;
    QString m_szAppDir;
    QFont m_fontName;
    QFont m_fontLarge;
    QRect m_rcDrag;
    QPoint m_ptDragStart;
    int m_bDragging = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    template <typename T>
    T* AddControl(T* control, int id);
    CBitButton* AddButton(int id);
    void CreateControls();
    void BuildMenus();
    void StopLink();
    QWidget* Page(int page);
    CBitButton* PageButton(int page) const;
    void OnPageButton(int page);
    void OnInputButton(int input);
    void SetLanguageButtonFaces();

    CTavrinDoc* m_pDoc;
    CLinkServices* m_pServices;
    IExitQuestion* m_pExitQuestion;
    CPresetFileOps m_FileOps;  // holds the remembered folders
    QHash<int, QWidget*> m_Controls;
    CFontStatic* m_pLinkState = nullptr;
    std::unique_ptr<QMenu> m_pSettingsMenu;
    std::unique_ptr<QMenu> m_pPresetMenu;
    std::unique_ptr<QMenu> m_pInputMenu;
    CMsgBox m_MsgBox;  // the hidden helper that can close a box by itself
    CGradientProgressCtrl* m_pProgress = nullptr;
    CDisplayDlg* m_pProgressDlg = nullptr;
    CTransferProgress m_TransferProgress;
    std::unique_ptr<CPresetOps> m_pPresetOps;
};

extern CTavrinView* g_pMainView;
extern QString g_HelpPathCn;
extern QString g_HelpPathEn;
extern QString g_szStartDir;  // the folder the program started in
