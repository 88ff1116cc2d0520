#pragma once
// The main view: the hub of the user interface. It fills the main window with its background,
// holds the three pages on its tab control, the page, language, settings, minimise and exit buttons,
// receives every message of the link, and lets the user drag the window. Its work on the device,
// the link and the preset files goes through CLinkServices.

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

#include "app/LinkServices.h"
#include "app/MsgBox.h"
#include "app/PresetFileOps.h"
#include "app/PresetOps.h"
#include "app/ViewPages.h"
#include "controls/EnTabCtrl.h"
#include "link/KTVCommand.h"
#include "link/LinkNotify.h"
#include "link/ui/TransferProgress.h"
#include "model/ModelNotify.h"
#include "pages/InPutDlg.h"
#include "pages/Level_Delay_Dlg.h"
#include "pages/OutputDlg.h"
#include "platform/Messages.h"
#include "res/ControlLayout.h"
#include "ui/FileDialogs.h"
#include "ui/ViewActions.h"

class CBitButton;
class CXPButton;
class CDisplayDlg;
class CGradientProgressCtrl;
class CKTV_Data;
class CShow_Link;
class CTavrinDoc;
class IExitQuestion;
class IFileDialogs;
class QMenu;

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
    ID_INPUT_MENU_1 = 735,
    ID_INPUT_MENU_2 = 736,
};

class CTavrinView : public QWidget,
                    public MessageTarget,
                    public ILinkNotify,
                    public IModelNotify,
                    public IViewActions,
                    public IViewPages {
public:
    static constexpr QSize kSize{1204, 672};
    static constexpr int kPageCount = 3;  // 0 input, 1 output, 2 level and delay

    // Services, question and dialogs outlive the view.
    CTavrinView(CTavrinDoc* doc, CLinkServices* services, IExitQuestion* exitQuestion, IFileDialogs* fileDialogs,
                QWidget* parent = nullptr);
    ~CTavrinView() override;

    // Builds the page shown at start; the other pages are built right after the window's first
    // paint, and only then do the network watch, the device watcher and the automatic connect start.
    void OnInitialUpdate();
    void InitControls();
    // The rest of the start (done once): called by the first paint, or by a test without one.
    void FinishStart();
    bool IsStarted() const { return m_bStarted != 0; }
    bool IsPageBuilt(int page) const;
    void ShowPage(int page, int bSwitch);
    void ToggleLanguage(int bFlip);
    void ApplyLanguage();
    void RefreshTitle();
    void ReadLineSetting();
    void WriteLineSetting() override;
    void RefreshInputSourceButton() override;
    void OnNetworkEndpointApplied() override;

    // Buttons and menu commands.
    void OnLanguageButton();
    void OnMinimizeButton();
    void OnExitButton();
    // The exit steps without a question: the session ends (SIGTERM, SIGINT) or the exit button.
    void EndSession();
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

    // What the pages and dialogs ask of the view.
    void ReadPreset(int bank, int flag) override;
    void SendPreset(int bank, int fromModel) override;
    void ShowPresetName(int sendName) override;
    bool LoadAllPresets() override;
    bool ReadAllPresets() override;
    bool ApplyLinkPairs(int direction) override;
    void CopyOutputChannel(int from, int to) override;
    void ResendInputChannel(int input) override;
    void ResendOutputChannel(int channel) override;
    void ResetInputEq(int input) override;
    void ResetOutputEq() override;
    void SendChannelType(int channel, int all) override;
    void SendSystemRecord(int subId, int bank) override;
    void SendBankSelect(int bank) override;
    void MarkDeviceSettingsChanged(int flag) override;
    void MarkInputSettingsChanged(int flag) override;
    void PostInputSelectedToLevelPage(int deviceFlag, int input) override;
    void PostInputSelectedToInputPage(int deviceFlag, int input) override;
    void ValidateInputSource(int input, int mode) override;
    void ToggleConnection() override;
    bool SaveOutputMapFile() override;
    bool LoadOutputMapFile() override;

    // What the preset operations, the preset files and the link ask of the view.
    void RefreshPages() override;
    void ShowDeviceInput(int source, int input) override;
    void ReloadOutputEq() override;
    void ReloadInputEq() override;
    void ClearOutputLinks() override;
    void ApplyMapLock() override;
    void RevalidateMapLock() override;
    void RefreshInputSystemControls() override;
    void UpdateLevelLamps() override;
    void ClearLevelLamps() override;
    void CheckInputButton(int input) override;
    void SetModeButtonOn(int mode, bool on) override;
    void ShowNameBox(const QString& name, bool inEdit) override;
    void ShowLinkState(int bConnected) override;
    void PopupAtConnectButton(QMenu& menu) override;
    CGradientProgressCtrl* Progress() const override { return m_pProgress; }  // the view's own batch bar, hidden
    CDisplayDlg* ProgressDlg() const override { return m_pProgressDlg; }
    QWidget* DialogParent() override { return this; }
    bool ChooseAllPresetsFile() override;
    bool SaveAllPresetsFile() override;

    // The view's windows: machine presets (0 load, 1 save as, 2 delete), the advanced settings,
    // the system dialog and the report.
    void OpenProgramDlg(int mode);
    void OnAdvanced();
    void OnSystemButton();
    void OnReportButton();

    // The whole-preset exchanges and the device state, and the preset files, for the link code.
    CPresetOps& PresetOps() { return *m_pPresetOps; }
    CPresetFileOps& FileOps() { return m_FileOps; }
    bool IsConnected() const { return m_pServices->IsConnected(); }

    // Pixel rectangle of a control of the view; an empty one for an unknown id.
    static QRect ControlRect(int id);
    static std::span<const ControlPlace> Layout();  // the window's table, control id -> rectangle
    QWidget* Control(int id) const { return m_Controls.value(id); }
    CBitButton* Button(int id) const;
    CXPButton* XPButton(int id) const;
    CShow_Link* LinkStateText() const { return m_pLinkState; }
    QMenu* SettingsMenu() const { return m_pSettingsMenu.get(); }
    QMenu* PresetMenu() const { return m_pPresetMenu.get(); }
    QMenu* InputMenu() const { return m_pInputMenu.get(); }  // menu 11, never shown
    CTransferProgress& TransferProgress() { return m_TransferProgress; }  // the transfer and upgrade windows

    CKTVCommand& Command() { return m_Command; }  // the queue of frames for the device
    CKTV_Data* Data() const { return m_pData; }
    CEnTabCtrl& TabCtrl() { return m_TabCtrl; }
    // A page not built yet is built (with the others) when it is first asked for.
    CInPutDlg& InputPage();
    COutputDlg& OutputPage();
    CLevel_Delay_Dlg& LevelPage();
    int ShutdownDone() const { return m_bShutdownDone; }
    int IsDragging() const { return m_bDragging; }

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
    CXPButton* AddXPButton(int id);
    void CreateControls();
    void BuildMenus();
    void PopupBelow(QMenu& menu, int buttonId) const;
    void BuildPage(int page);
    void BuildPages();
    void ApplyPageLanguage(int page);
    // nullptr for a page not built yet, unless build asks for every page to be built.
    QWidget* Page(int page, bool build = true);
    CBitButton* PageButton(int page) const;
    void OnPageButton(int page);
    void OnInputButton(int input);
    void SetLanguageButtonFaces();

    // Notes the view's first paint, after which the start finishes.
    class FirstPaintWatch : public QObject {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override;
    };

    CEnTabCtrl m_TabCtrl;
    std::unique_ptr<CInPutDlg> m_pInputPage;
    std::unique_ptr<COutputDlg> m_pOutputPage;
    std::unique_ptr<CLevel_Delay_Dlg> m_pLevelPage;
    FirstPaintWatch m_FirstPaint;
    int m_bStarted = 0;
    int m_bLanguageApplied = 0;
    CKTVCommand m_Command;
    CKTV_Data* m_pData = nullptr;
    int m_bShutdownDone = 0;
    QString m_szAppDir;
    QFont m_fontName;
    QFont m_fontLarge;
    QRect m_rcDrag;
    QPoint m_ptDragStart;
    int m_bDragging = 0;
    CTavrinDoc* m_pDoc;
    CLinkServices* m_pServices;
    IExitQuestion* m_pExitQuestion;
    std::unique_ptr<CPresetOps> m_pPresetOps;
    CPresetFileOps m_FileOps;  // holds the remembered folders
    QHash<int, QWidget*> m_Controls;
    CShow_Link* m_pLinkState = nullptr;
    std::unique_ptr<QMenu> m_pSettingsMenu;
    std::unique_ptr<QMenu> m_pPresetMenu;
    std::unique_ptr<QMenu> m_pInputMenu;
    CMsgBox m_MsgBox;  // the hidden helper that can close a box by itself
    CGradientProgressCtrl* m_pProgress = nullptr;
    CDisplayDlg* m_pProgressDlg = nullptr;
    CTransferProgress m_TransferProgress;
    std::vector<std::pair<QRect, QPixmap>> m_BackgroundParts;  // drawn at the first paint
};

extern CTavrinView* g_pMainView;
extern QString g_HelpPathCn;
extern QString g_HelpPathEn;
