/*
 * Forms the content of the main window and passes requests between the pages and dialogs on one
 * side and the preset operations, preset files and link services on the other. The constructor
 * creates the controls and attaches the services; OnInitialUpdate then shows the start page and
 * publishes the global pointers, and FinishStart, queued by the first paint, builds the remaining
 * pages before the network watch starts. Posted messages are routed in OnMessage, menu and connect
 * commands in OnCommand. The globals g_CurrentPage and g_bChinese decide which page and which
 * language are shown, and EndSession has to run before the services are detached.
 */
#include "app/TavrinView.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include <cstdlib>

#include "app/ExitQuestion.h"
#include "app/LockDataDlg.h"
#include "app/TavrinDoc.h"
#include "app/VersionDlg.h"
#include "controls/BitButton.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/ShellOpen.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "dialogs/Adv_Seting.h"
#include "dialogs/CurSYSDlg.h"
#include "dialogs/DataViewDlg.h"
#include "dialogs/ProgramDlg.h"
#include "link/LinkState.h"
#include "link/ui/DisplayDlg.h"
#include "model/DataDefine.h"
#include "model/NameFields.h"
#include "model/ProgramResources.h"
#include "platform/Settings.h"
#include "res/ControlLayout.h"
#include "res/Fonts.h"
#include "res/MainViewFaces.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"
#include "ui/DialogPresenter.h"
#include "ui/MessageBox.h"

// Set in OnInitialUpdate, not in the constructor; the destructor clears it if it still points to
// the view being destroyed.
CTavrinView* g_pMainView = nullptr;
// Both paths are built from the working directory in OnInitialUpdate; OnHelp picks one by the
// language at the time of the call.
QString g_HelpPathCn;
QString g_HelpPathEn;

namespace {

// The title strip holds the visible buttons at its right end, the page buttons left of the settings
// button; the tab control fills the work area.
const ControlPlace kLayout[] = {
    {IDC_TAB, {8, 44, 1188, 620}},
    {IDC_PAGE_OUTPUT, {556, 3, 120, 30}},
    {IDC_PAGE_INPUT, {684, 3, 120, 30}},
    {IDC_PAGE_LEVEL, {812, 3, 120, 30}},
    {IDC_SETTINGS_MENU, {940, 4, 96, 28}},
    {IDC_LANGUAGE, {1044, 5, 72, 26}},
    {IDC_MINIMIZE, {1124, 5, 34, 26}},
    {IDC_EXIT, {1162, 5, 34, 26}},
    // Created hidden.
    {IDC_PICTURE, {200, 3, 180, 30}},
    {IDC_NAME_BOX, {420, 5, 240, 26}},
    {IDC_NAME_EDIT, {478, 8, 176, 20}},
    {IDC_LINK_STATE, {670, 10, 140, 18}},
    {IDC_CONNECT, {820, 3, 110, 30}},
    {IDC_PRESET_MENU, {836, 4, 96, 28}},
    {IDC_SYSTEM_DLG, {1086, 40, 54, 22}},
    {IDC_REPORT, {1142, 40, 54, 22}},
    {IDC_PROGRESS, {420, 648, 360, 14}},
    {IDC_MODE_0, {16, 646, 40, 20}},
    {IDC_MODE_0 + 1, {60, 646, 40, 20}},
    {IDC_MODE_0 + 2, {104, 646, 40, 20}},
    {IDC_MODE_0 + 3, {148, 646, 40, 20}},
    {IDC_INPUT_1, {820, 644, 84, 26}},
    {IDC_INPUT_2, {908, 644, 84, 26}},
    {IDC_INPUT_3, {996, 644, 84, 26}},
    {IDC_SPARE, {1086, 5, 34, 26}},
};

// Page p's button.
const int kPageButtonIds[CTavrinView::kPageCount] = {IDC_PAGE_INPUT, IDC_PAGE_OUTPUT, IDC_PAGE_LEVEL};
// The page buttons in the order of MainViewFaces::kPages, and the input buttons 1..3.
const int kPageFaceButtons[] = {IDC_PAGE_OUTPUT, IDC_PAGE_INPUT, IDC_PAGE_LEVEL};
// Index k belongs to input k + 1, so entry 0 is the button of input 1.
const int kInputButtons[] = {IDC_INPUT_1, IDC_INPUT_2, IDC_INPUT_3};
// Upper bound for SetModeButtonOn. It must match the run of ids from IDC_MODE_0 to IDC_MODE_0 + 3
// in the layout and the loop that creates the buttons.
constexpr int kModeButtons = 4;

// The id is stored as the action's data; ApplyMenuTexts uses it to find the text again, and
// OnPresetMenuButton to decide whether the item is enabled.
struct MenuItem {
    int id;
    TextPair text;
};
const MenuItem kPresetMenuItems[] = {
    {ID_LOAD_MACHINE_PRESET, {"Load Machine Preset(&E)", "加载 机器预置场景(&E)"}},
    {ID_SAVE_MACHINE_PRESET, {"Save As Machine Preset(&I)", "另存为 机器预置场景(&I)"}},
    {ID_DELETE_MACHINE_PRESET, {"Delete Machine Preset(&D)", "删除 机器预置场景(&D)"}},
    {ID_LOAD_PC_FILE, {"Load PC Presets File(&O)", "加载 电脑上场景文件(&O)"}},
    {ID_LOAD_ALL_PRESETS, {"Load All Presets", "加载 整机场景"}},
    {ID_SAVE_PC_FILE, {"Save As PC Presets File(&S)", "另存为 电脑上场景文件(&S)"}},
    {ID_SAVE_ALL_PRESETS, {"Save All Presets", "保存 整机场景"}},
};
// The settings menu keeps firmware update, help and about; language and Advanced are not offered.
const MenuItem kSettingsMenuItems[] = {
    {ID_FIRMWARE_UPDATE, {"Firmware Update", "固件更新"}},
    {ID_HELP, {"Help(&F)", "帮助(&F)"}},
    {ID_DEVICE_ABOUT, {"About(&A)", "关于(&A)..."}},
};
// Menu 11: never shown; its items have no work.
const MenuItem kInputMenu[] = {
    {ID_INPUT_MENU_1, {"Input 1", "输入 1"}},
    {ID_INPUT_MENU_2, {"Input 2", "输入 2"}},
};
// Preset-menu items that need a linked device.
bool NeedsDevice(int id)
{
    // Everything but the two PC file items counts as needing the device, so a new item of the
    // preset menu is disabled offline unless it is named here.
    return id != ID_LOAD_PC_FILE && id != ID_SAVE_PC_FILE;
}

constexpr TextPair kLinkConnected{g_MsgConnectedEn, g_MsgConnectedCn};
constexpr TextPair kLinkNotConnected{g_MsgNotConnectedEn, g_MsgNotConnectedCn};
constexpr TextPair kNoHelpFile{"Not find help file!", "没有发现帮助文件!"};
constexpr TextPair kHelpCaption{"Help", "帮助"};
// The same word in both languages, so InitControls sets it once and ApplyLanguage leaves it alone.
constexpr TextPair kSystemButton{"System", "System"};
constexpr TextPair kReportButton{"Report", "Report"};

// The result is a plain copy: a text already given to a control does not follow a later language
// switch, which is why ApplyLanguage sets the texts again.
QString Text(const TextPair& pair)
{
    return QString::fromUtf8(pair.Text());
}

// With checkedFromPressed the third image also fills the last three slots. ApplyLanguage asks for
// that on the page buttons but not on the input buttons, which get three images.
void ApplyFaces(CBitButton* button, const MainViewFaces::LanguageFaces& faces, bool checkedFromPressed)
{
    const unsigned* f = g_bChinese ? faces.cn : faces.en;
    if (checkedFromPressed)
        button->SetBitmaps(f[0], f[1], f[2], f[2], f[2], f[2]);
    else
        button->SetBitmaps(f[0], f[1], f[2]);
}

// The connect button shows its on set: the state's three faces, no off set.
void ApplyConnectFaces(CXPButton* button, const MainViewFaces::LanguageFaces& faces)
{
    const unsigned* f = g_bChinese ? faces.cn : faces.en;
    button->SetBitmaps(f[0], f[1], f[2], 0, 0, 0);
}

// Matches by the id in the action's data and not by position, so menu and table may differ in
// order. An action whose id is not in the table keeps its text.
void ApplyMenuTexts(QMenu* menu, const MenuItem* items, size_t count)
{
    for (QAction* action : menu->actions())
        for (size_t k = 0; k < count; ++k)
            if (action->data().toInt() == items[k].id) action->setText(Text(items[k].text));
}

}  // namespace

// The pointers are borrowed. doc and services are dereferenced here and must not be null, and
// services must outlive the view because the destructor still calls it. Members are initialised in
// the order of their declaration, so m_pData has to be declared before m_pPresetOps, and
// m_pPresetOps before m_FileOps, which takes a reference to it.
CTavrinView::CTavrinView(CTavrinDoc* doc, CLinkServices* services, IExitQuestion* exitQuestion,
                         IFileDialogs* fileDialogs, QWidget* parent)
    : QWidget(parent),
      m_TabCtrl(IDC_TAB, this),
      m_pData(doc->GetModel()),
      m_pDoc(doc),
      m_pServices(services),
      m_pExitQuestion(exitQuestion),
      m_pPresetOps(std::make_unique<CPresetOps>(*m_pData, m_Command, *this, *services)),
      m_FileOps(*m_pData, *this, *m_pPresetOps, fileDialogs)
{
    // The layout table holds fixed pixel rectangles, and paintEvent keeps its background parts for
    // good; both count on a size that does not change.
    setFixedSize(kSize);
    setFocusPolicy(Qt::ClickFocus);
    // Comes before AttachView because calls such as ShowLinkState and CheckInputButton look up
    // controls by id.
    CreateControls();
    const LinkViewParts linkParts{m_Command, *m_pData, *this, *this, *m_pPresetOps, m_FileOps, m_TransferProgress};
    m_pServices->AttachView(&linkParts);
}

// Ends the session and detaches the services first, then clears the global pointers. Each is
// cleared after a comparison, so a pointer that has since been set to another object survives.
CTavrinView::~CTavrinView()
{
    // OnInitialUpdate put this filter on the whole application; it goes first so that no key event
    // is filtered by a view that is being taken apart.
    qApp->removeEventFilter(this);
    // Closed another way than the exit button: the link still has to stop.
    EndSession();
    // Has to follow EndSession, which stops transfers and polling through the services while the
    // view is still attached.
    m_pServices->AttachView(nullptr);
    if (g_pLinkNotifyWnd == this) g_pLinkNotifyWnd = nullptr;
    if (g_pModelNotifyWnd == this) g_pModelNotifyWnd = nullptr;
    if (g_pMainView == this) g_pMainView = nullptr;
    // The dialog is a child of the view and Qt deletes it after this body has run, so the pointer
    // has to go now.
    if (g_pDataMonitorDlg && g_pDataMonitorDlg->parentWidget() == this) g_pDataMonitorDlg = nullptr;
    if (g_pLinkProgress == &m_TransferProgress) g_pLinkProgress = nullptr;
    // The bar belongs to the progress dialog, so the two globals are dropped together.
    if (g_pProgressDlg == m_pProgressDlg) {
        g_pProgressDlg = nullptr;
        g_pProgressBar = nullptr;
    }
}

std::span<const ControlPlace> CTavrinView::Layout()
{
    return kLayout;
}

QRect CTavrinView::ControlRect(int id)
{
    return FindControlRect(kLayout, id);
}

// Takes the rectangle from kLayout and files the control in m_Controls, so the hide pass at the
// end of CreateControls covers it. Returning the original type lets callers connect signals
// without a cast.
template <typename T>
T* CTavrinView::AddControl(T* control, int id)
{
    PlaceControl(control, kLayout, id);
    m_Controls.insert(id, control);
    return control;
}

// The model is handed over after construction but before DoModal, so the dialog has it by the time
// it runs.
void CTavrinView::OnReportButton()
{
    CDataViewDlg dialog(m_FileOps.FileDialogs(), this);
    dialog.m_pData = m_pData;
    dialog.DoModal();
}

CBitButton* CTavrinView::AddButton(int id)
{
    return AddControl(new CBitButton(id, this), id);
}

CXPButton* CTavrinView::AddXPButton(int id)
{
    return AddControl(new CXPButton(id, this), id);
}

// Gives nullptr when the control is not a CBitButton. InitControls and ApplyLanguage use the
// result unchecked, so pass an id that was created with AddButton.
CBitButton* CTavrinView::Button(int id) const
{
    return dynamic_cast<CBitButton*>(Control(id));
}

// The same rule as for Button, with ids created by AddXPButton.
CXPButton* CTavrinView::XPButton(int id) const
{
    return dynamic_cast<CXPButton*>(Control(id));
}

// Creates every control, hides them all and then shows the eight of the visible form. A control
// added here therefore stays hidden until its id joins the list at the end.
void CTavrinView::CreateControls()
{
    // A member and not a heap object: it is destroyed before the QWidget base and leaves the child
    // list by itself, so Qt does not delete it a second time.
    AddControl(&m_TabCtrl, IDC_TAB);
    connect(AddXPButton(IDC_SETTINGS_MENU), &QAbstractButton::clicked, this, [this] { OnSettingsMenuButton(); });
    connect(AddButton(IDC_LANGUAGE), &QAbstractButton::clicked, this, [this] { OnLanguageButton(); });
    connect(AddButton(IDC_MINIMIZE), &QAbstractButton::clicked, this, [this] { OnMinimizeButton(); });
    connect(AddButton(IDC_EXIT), &QAbstractButton::clicked, this, [this] { OnExitButton(); });
    // The page number is captured by value, so each button keeps its own: the button of page 2
    // calls OnPageButton(2).
    for (int page = 0; page < kPageCount; ++page)
        connect(AddButton(kPageButtonIds[page]), &QAbstractButton::clicked, this, [this, page] { OnPageButton(page); });

    // Hidden: nothing shows them, but their handlers are complete.
    AddControl(new QLabel(this), IDC_PICTURE);
    // Being disabled, it shows the preset name with the disabled images, colour and font that
    // InitControls gives it.
    AddButton(IDC_NAME_BOX)->setEnabled(false);
    AddControl(new QLineEdit(this), IDC_NAME_EDIT);
    m_pLinkState = AddControl(new CShow_Link(IDC_LINK_STATE, this), IDC_LINK_STATE);
    connect(AddXPButton(IDC_CONNECT), &QAbstractButton::clicked, this, [this] { OnCommand(IDC_CONNECT); });
    connect(AddXPButton(IDC_PRESET_MENU), &QAbstractButton::clicked, this, [this] { OnPresetMenuButton(); });
    connect(AddXPButton(IDC_SYSTEM_DLG), &QAbstractButton::clicked, this, [this] { OnSystemButton(); });
    connect(AddXPButton(IDC_REPORT), &QAbstractButton::clicked, this, [this] { OnReportButton(); });
    m_pProgress = AddControl(new CGradientProgressCtrl(IDC_PROGRESS, this), IDC_PROGRESS);
    for (int mode = 0; mode < 4; ++mode)
        connect(AddXPButton(IDC_MODE_0 + mode), &QAbstractButton::clicked, this,
                [this, mode] { m_pPresetOps->OnModeButton(mode); });
    // Inputs count from 1 while k counts from 0, hence k + 1.
    for (int k = 0; k < 3; ++k)
        connect(AddButton(kInputButtons[k]), &QAbstractButton::clicked, this, [this, k] { OnInputButton(k + 1); });
    AddButton(IDC_SPARE)->setEnabled(false);  // no function
    // as_const keeps the loop from detaching the container, which would copy it if it were shared.
    for (QWidget* control : std::as_const(m_Controls)) control->hide();
    // The page buttons are the only way back from the level page and the only way to the input page.
    for (int id : {IDC_TAB, IDC_PAGE_OUTPUT, IDC_PAGE_INPUT, IDC_PAGE_LEVEL, IDC_SETTINGS_MENU, IDC_LANGUAGE,
                   IDC_MINIMIZE, IDC_EXIT})
        Control(id)->show();
}

// Second half of the construction, to be called once the view sits in its frame: RefreshTitle
// works on window(), which would be the view itself without a frame. The link is not started here;
// that waits for FinishStart.
void CTavrinView::OnInitialUpdate()
{
    g_pMainView = this;
    m_Command.SetNotifyWnd(this);
    // This is the working directory of the process, which need not be the folder of the program
    // file.
    m_szAppDir = QDir::currentPath();
    g_szStartDir = m_szAppDir;
    g_HelpPathCn = m_szAppDir + QStringLiteral("/CH_Help.chm");
    g_HelpPathEn = m_szAppDir + QStringLiteral("/EN_Help.chm");
    m_FileOps.m_szHexDir = CPresetFileOps::DocumentsFolder();

    // Must precede ToggleLanguage, since ApplyLanguage writes into the menus that are built in
    // here.
    InitControls();
    // 0 applies the present language without swapping it.
    ToggleLanguage(0);
    m_pPresetOps->SetModeButtons(0, 0);
    // With 0 the page in g_CurrentPage is shown and no other page is built, which keeps the time
    // to the first paint short.
    ShowPage(g_CurrentPage, 0);
    m_pPresetOps->SelectInput(CPresetOps::SelectedInput(), 0);
    RefreshTitle();
    // The notification pointers are published after controls, language and start page are in
    // place, so a message finds a view it can work on.
    g_pLinkNotifyWnd = this;
    g_pDataMonitorDlg = new CLockDataDlg(this);  // hidden, modeless
    m_MsgBox.Create(this);
    g_pLinkProgress = &m_TransferProgress;
    g_pModelNotifyWnd = this;

    m_pServices->ReadFirmwareFileSetting();
    m_pServices->EnsureUsbInUseKey();
    m_FileOps.WriteFileDirs(CPresetFileOps::kKeyOnly);
    ReadLineSetting();

    // The whole view serves as the drag handle; mousePressEvent tests clicks against this
    // rectangle.
    m_rcDrag = rect();
    m_bDragging = 0;
    // Installed on the application so that Tab, Enter and Escape are seen before the focused field
    // gets them; eventFilter lets keys for widgets outside the view pass.
    qApp->installEventFilter(this);
    // A change of the work area (a panel moved, a screen added) sets the title and repaints.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::availableGeometryChanged, this, [this] {
            RefreshTitle();
            window()->repaint();
        });
    // The last step of the start: the next paint of the view queues FinishStart.
    installEventFilter(&m_FirstPaint);
}

void CTavrinView::FinishStart()
{
    // More than one paint can queue this call before the first of them runs, so removing the
    // filter below is not enough and the flag has to stop the rest.
    if (m_bStarted) return;
    m_bStarted = 1;
    removeEventFilter(&m_FirstPaint);
    // Every page exists before the link or the network watch can send a page anything.
    BuildPages();
    m_pServices->StartNetworkWatch();
    m_pServices->RegisterHidNotification();
    // Comes last, so the attempt to connect finds the pages built and the network watch started.
    PostMessage(Port(), WM_AUTO_CONNECT, 0, 0);
}

// Watches for the view's first paint without consuming it. The view is the context of the queued
// call, so Qt drops the call if the view is deleted in the meantime.
bool CTavrinView::FirstPaintWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        // The cast holds because OnInitialUpdate installs this filter on the view itself and
        // nowhere else.
        auto* view = static_cast<CTavrinView*>(watched);
        // Queued: the window's paint and its flush to the screen finish first.
        QMetaObject::invokeMethod(
            view, [view] { view->FinishStart(); }, Qt::QueuedConnection);
    }
    return false;
}

// Sets the looks that do not depend on the language and builds the start page, the progress dialog
// and the menus. ToggleLanguage has to follow to fill in the language's images.
void CTavrinView::InitControls()
{
    m_pProgress->SetBkColor(QColor(0x80, 0x80, 0x80));

    // Passed to the name box and the link state by address below, so it is a member; a local would
    // be gone when this method returns.
    m_fontName = MakeFont(QStringLiteral("Arial"), 16, 400);
    m_fontLarge = MakeFont(QStringLiteral("Arial"), 20, 500);
    CBitButton* nameBox = Button(IDC_NAME_BOX);
    nameBox->SetDisabledBitmaps(MainViewFaces::kNameBoxLocked, MainViewFaces::kNameBoxEditable);
    nameBox->SetDisabledTextColor(QColor(0xFF, 0xFF, 0xFF));
    nameBox->SetDisabledTextFormat(CBitButton::DT_LEFT);
    nameBox->SetDisabledTextOffsetX(55);
    nameBox->SetDisabledTextOffsetY(2);
    nameBox->SetDisabledFont(&m_fontName);
    nameBox->setText(QString());
    Control(IDC_NAME_EDIT)->setFont(m_fontName);
    m_pLinkState->SetFont(&m_fontName);
    // Blinking stands for a missing link, the state at the start; ShowLinkState stops it on a
    // connection.
    m_pLinkState->StartBlink();

    using MainViewFaces::kExit, MainViewFaces::kMinimise;
    Button(IDC_MINIMIZE)->SetBitmaps(kMinimise[0], kMinimise[1], kMinimise[1]);
    Button(IDC_EXIT)->SetBitmaps(kExit[0], kExit[1], kExit[1]);
    Button(IDC_SPARE)->SetBitmaps(kMinimise[0], kMinimise[1], kMinimise[1]);
    // Their captions would be part of their images; the view gives them none.
    XPButton(IDC_SYSTEM_DLG)->setText(Text(kSystemButton));
    XPButton(IDC_REPORT)->setText(Text(kReportButton));

    m_TabCtrl.SetBkgndColor(QColor(0xE3, 0xE4, 0xEE));
    m_TabCtrl.EnableDraw(TDM_CUSTOM_PAINT);
    CEnTabCtrl::EnableCustomLook(true, 0x1F);
    m_TabCtrl.SetItemSize(-1, -20);

    // The page shown at start now, the others once the window has painted.
    BuildPage(g_CurrentPage);

    // Kept if it exists already; as a child of the view it is deleted together with it.
    if (!m_pProgressDlg) m_pProgressDlg = new CDisplayDlg(this);
    m_pProgressDlg->HideProgress();
    g_pProgressDlg = m_pProgressDlg;
    g_pProgressBar = m_pProgressDlg->Progress();
    // The transfer progress writes to the dialog's bar, so the dialog has to be built before this
    // point.
    m_TransferProgress.SetTransferBar(g_pProgressBar);

    BuildMenus();
    SetLanguageButtonFaces();
}

// Creates one page under the tab control, gives it the model and the view, and leaves it hidden
// for ShowPage. A page that exists, or a number out of range, is left alone, so it may be called
// repeatedly.
void CTavrinView::BuildPage(int page)
{
    // The false matters: with build set, Page would call BuildPages, which comes back here.
    if (Page(page, false)) return;
    switch (page) {
    case 0:
        m_pInputPage = std::make_unique<CInPutDlg>();
        m_pInputPage->setParent(&m_TabCtrl);
        m_pInputPage->AttachModel(m_pData);
        m_pInputPage->m_pView = this;
        m_pInputPage->SetViewPort(Port());
        break;
    case 1:
        m_pOutputPage = std::make_unique<COutputDlg>();
        m_pOutputPage->setParent(&m_TabCtrl);
        m_pOutputPage->AttachModel(m_pData);
        m_pOutputPage->m_pView = this;
        m_pOutputPage->m_ViewPort = Port();
        break;
    case 2:
        m_pLevelPage = std::make_unique<CLevel_Delay_Dlg>();
        m_pLevelPage->setParent(&m_TabCtrl);
        m_pLevelPage->m_pData = m_pData;
        m_pLevelPage->m_pView = this;
        // Runs after the two pointers above are set, so the page's own start-up can use them.
        m_pLevelPage->OnInitDialog();
        break;
    default: return;
    }
    QWidget* built = Page(page, false);
    built->setGeometry(m_TabCtrl.DisplayRect());
    built->hide();
    if (page == 1) {
        // The output page is hidden through its own ShowPage as well, just as on a page switch,
        // and then filled from the model so that it is current before it is first shown.
        m_pOutputPage->ShowPage(SW_HIDE);
        m_pOutputPage->RefreshAllChannels();
        m_pOutputPage->RefreshMasterVolume();
    }
    // A page built after the start takes the language the others took at the start.
    if (m_bLanguageApplied) ApplyPageLanguage(page);
}

// Costs next to nothing once the pages exist, which lets the page getters call it every time.
void CTavrinView::BuildPages()
{
    for (int page = 0; page < kPageCount; ++page) BuildPage(page);
}

// The menus have no Qt parent and belong to the view's unique pointers. Items of the first two
// lead to OnCommand with their id; those of the third are not connected.
void CTavrinView::BuildMenus()
{
    m_pPresetMenu = std::make_unique<QMenu>();
    for (const MenuItem& item : kPresetMenuItems) {
        QAction* action = m_pPresetMenu->addAction(Text(item.text));
        action->setData(item.id);
        connect(action, &QAction::triggered, this, [this, id = item.id] { OnCommand(id); });
    }
    m_pSettingsMenu = std::make_unique<QMenu>();
    for (const MenuItem& item : kSettingsMenuItems) {
        QAction* action = m_pSettingsMenu->addAction(Text(item.text));
        action->setData(item.id);
        connect(action, &QAction::triggered, this, [this, id = item.id] { OnCommand(id); });
    }
    m_pInputMenu = std::make_unique<QMenu>();
    for (const MenuItem& item : kInputMenu) m_pInputMenu->addAction(Text(item.text))->setData(item.id);
}

// With build set, a valid number builds all the pages and not just the one asked for. Without it
// the result is nullptr for a page not built yet. A number out of range gives nullptr either way.
QWidget* CTavrinView::Page(int page, bool build)
{
    if (build && page >= 0 && page < kPageCount) BuildPages();
    switch (page) {
    case 0: return m_pInputPage.get();
    case 1: return m_pOutputPage.get();
    case 2: return m_pLevelPage.get();
    default: return nullptr;
    }
}

bool CTavrinView::IsPageBuilt(int page) const
{
    return (page == 0 && m_pInputPage) || (page == 1 && m_pOutputPage) || (page == 2 && m_pLevelPage);
}

// Builds the pages when needed, so the reference is valid even before the first paint. Since that
// may create widgets, this getter and its two siblings belong on the GUI thread.
CInPutDlg& CTavrinView::InputPage()
{
    BuildPages();
    return *m_pInputPage;
}

COutputDlg& CTavrinView::OutputPage()
{
    BuildPages();
    return *m_pOutputPage;
}

CLevel_Delay_Dlg& CTavrinView::LevelPage()
{
    BuildPages();
    return *m_pLevelPage;
}

// nullptr for a number out of range, which ShowPage relies on when the page it leaves has no valid
// number.
CBitButton* CTavrinView::PageButton(int page) const
{
    return page >= 0 && page < kPageCount ? Button(kPageButtonIds[page]) : nullptr;
}

// With bSwitch 0 the argument is merely range-checked and g_CurrentPage is shown; with 1 the
// current page gives way to the new one. Example: with g_CurrentPage at 0, ShowPage(2, 1) hides
// the input page, unchecks its button, stores 2, turns the level meters on, then shows and
// refreshes the level page and checks IDC_PAGE_LEVEL.
void CTavrinView::ShowPage(int page, int bSwitch)
{
    // Without a switch g_CurrentPage is used as it stands, so it must be valid. On a switch a bad
    // old number does no harm: there is just nothing to hide or uncheck.
    if (page < 0 || page >= kPageCount || (!bSwitch && (g_CurrentPage < 0 || g_CurrentPage >= kPageCount))) return;
    // Only the page shown at start is built before the first paint; a switch needs them all.
    if (bSwitch) BuildPages();
    if (bSwitch) {
        if (g_CurrentPage == 1)
            m_pOutputPage->ShowPage(SW_HIDE);
        else if (QWidget* shown = Page(g_CurrentPage, false))
            shown->hide();
        if (CBitButton* button = PageButton(g_CurrentPage)) button->SetCheck(false);
        g_CurrentPage = page;
    }
    BuildPage(g_CurrentPage);
    // True for page 2 alone, so leaving the level page turns the meters off again.
    m_Command.SetLevelMetersShown(g_CurrentPage == 2);
    switch (g_CurrentPage) {
    case 0:
        m_pInputPage->show();
        // The page is brought up to date at each showing, because RefreshPages passes over the
        // input and level pages while they are out of view.
        m_pInputPage->ShowSelectedInput();
        break;
    case 1:
        m_pOutputPage->ShowPage(SW_SHOW);
        m_pOutputPage->RefreshPage();
        break;
    case 2:
        m_pLevelPage->show();
        m_pLevelPage->RefreshPage();
        break;
    }
    // No null check is needed here: g_CurrentPage has passed the range check by now.
    PageButton(g_CurrentPage)->SetCheck(true);
}

void CTavrinView::OnPageButton(int page)
{
    // A click on the current page's button is ignored, which spares hiding, showing and refreshing
    // the same page.
    if (page != g_CurrentPage) ShowPage(page, 1);
}

void CTavrinView::OnInputButton(int input)
{
    if (input != CPresetOps::SelectedInput()) m_pPresetOps->SelectInput(input, 1);
}

// bFlip 0 applies the current language again, as at the start; any other value swaps it first.
void CTavrinView::ToggleLanguage(int bFlip)
{
    if (bFlip) g_bChinese = g_bChinese ? 0 : 1;
    ApplyLanguage();
    window()->update();
    update();
}

// Sets images and texts for the language in g_bChinese. It needs the controls and menus, so
// InitControls must have run.
void CTavrinView::ApplyLanguage()
{
    using namespace MainViewFaces;
    static_cast<QLabel*>(Control(IDC_PICTURE))
        ->setPixmap(SkinStore::Instance().Image(g_bChinese ? kPictureCn : kPictureEn));
    // k follows the order of the image tables, where 0 is the output page; page numbers differ,
    // with 0 for the input page. That is why kPageFaceButtons is used and not kPageButtonIds.
    for (int k = 0; k < 3; ++k) {
        ApplyFaces(Button(kPageFaceButtons[k]), kPages[k], true);
        ApplyFaces(Button(kInputButtons[k]), kInputs[k], false);
    }
    const std::pair<int, const LanguageFaces*> menuButtons[] = {{IDC_PRESET_MENU, &MainViewFaces::kPresetMenu},
                                                                {IDC_SETTINGS_MENU, &MainViewFaces::kSettingsMenu}};
    for (auto [id, faces] : menuButtons) {
        const unsigned* f = g_bChinese ? faces->cn : faces->en;
        XPButton(id)->SetBitmaps(f[0], f[1], f[1], f[1], f[1], f[1]);
    }
    const bool online = g_bOnline != 0;
    ApplyConnectFaces(XPButton(IDC_CONNECT), online ? kConnectOnline : kConnectOffline);
    m_pLinkState->SetText(Text(online ? kLinkConnected : kLinkNotConnected));
    ApplyMenuTexts(m_pPresetMenu.get(), kPresetMenuItems, std::size(kPresetMenuItems));
    ApplyMenuTexts(m_pSettingsMenu.get(), kSettingsMenuItems, std::size(kSettingsMenuItems));

    // The live preset's default name follows the language while no stored bank is current.
    CBitButton* nameBox = Button(IDC_NAME_BOX);
    if (online && CPresetOps::LiveSceneCurrent()) {
        // The box still holds the text from before the switch. After a change to Chinese, the
        // English default name matches and is replaced, while a name that differs from it stays.
        const QString other = QString::fromUtf8(kCustomNameText.In(!g_bChinese));
        if (nameBox->text() == other) nameBox->setText(Text(kCustomNameText));
    }
    // A page not built yet takes the language as it is built.
    m_bLanguageApplied = 1;
    // Asking with false keeps a language switch from building pages ahead of time.
    for (int page : {1, 0, 2})
        if (Page(page, false)) ApplyPageLanguage(page);
}

// The page must exist, since its pointer is used unchecked; ApplyLanguage tests for that and
// BuildPage calls this right after creating it.
void CTavrinView::ApplyPageLanguage(int page)
{
    using namespace MainViewFaces;
    switch (page) {
    case 0: m_pInputPage->ApplyLanguage(); break;
    case 1: {
        // The output page gets both image sets here, connected and not connected, whereas
        // ShowLinkState gives it the set of one state.
        const unsigned* on = g_bChinese ? kConnectOnline.cn : kConnectOnline.en;
        const unsigned* off = g_bChinese ? kConnectOffline.cn : kConnectOffline.en;
        m_pOutputPage->SetConnectButtonBitmaps(on[0], on[1], on[2], off[0], off[1], off[2]);
        m_pOutputPage->ApplyLanguage();
        break;
    }
    case 2: m_pLevelPage->ApplyLanguage(); break;
    default: break;
    }
}

// Takes the state from its argument while ApplyLanguage reads g_bOnline. The two have to agree, or
// the next language switch would bring the other state back.
void CTavrinView::ShowLinkState(int bConnected)
{
    using namespace MainViewFaces;
    const LanguageFaces& faces = bConnected ? kConnectOnline : kConnectOffline;
    ApplyConnectFaces(XPButton(IDC_CONNECT), faces);
    const unsigned* f = g_bChinese ? faces.cn : faces.en;
    // The getter builds the pages if the call comes before FinishStart has run.
    OutputPage().SetConnectButtonBitmaps(f[0], f[1], f[2], 0, 0, 0);
    if (bConnected)
        m_pLinkState->StopBlink();
    else
        m_pLinkState->StartBlink();
    m_pLinkState->SetText(Text(bConnected ? kLinkConnected : kLinkNotConnected));
}

// The button's images need a call of their own, because ApplyLanguage does not touch them.
void CTavrinView::OnLanguageButton()
{
    ToggleLanguage(1);
    SetLanguageButtonFaces();
}

void CTavrinView::SetLanguageButtonFaces()
{
    // Set by the present language from the start too, so an English start shows the English face.
    using namespace MainViewFaces;
    if (g_bChinese)
        Button(IDC_LANGUAGE)->SetBitmaps(kLanguageCn, kLanguageHover, kLanguagePressed);
    else
        Button(IDC_LANGUAGE)->SetBitmaps(kLanguageEn, kLanguagePressed, kLanguageHover);
}

void CTavrinView::RefreshTitle()
{
    // Other values of g_UiMode leave the window's title as it is.
    if (g_UiMode == 1 || g_UiMode == 2) window()->setWindowTitle(QString::fromUtf8(g_AppTitle));
}

void CTavrinView::ReadLineSetting()
{
    Settings settings;
    const QString key = QString::fromUtf8(g_RegLineSet.key), name = QString::fromUtf8(g_RegLineSet.lineSet);
    // On the first run there is nothing stored, so the present g_LineSet is written out and stays
    // in force.
    if (!settings.Contains(key, name)) {
        settings.WriteInt(key, name, g_LineSet);
        return;
    }
    // Read as the program always has: leading digits, and 0 for a text that is no number.
    g_LineSet = std::atoi(settings.ReadString(key, name).left(g_RegLineSet.size).toLatin1().constData());
}

// Stores g_LineSet as it stands, so the caller sets it first; the output page's graph is redrawn
// afterwards.
void CTavrinView::WriteLineSetting()
{
    Settings().WriteInt(QString::fromUtf8(g_RegLineSet.key), QString::fromUtf8(g_RegLineSet.lineSet), g_LineSet);
    OutputPage().RedrawGraph();
}

void CTavrinView::RefreshInputSourceButton()
{
    // The test also keeps this call from building pages while another page is current.
    if (g_CurrentPage == 0) InputPage().UpdateSourceButton();
}

void CTavrinView::OnMinimizeButton()
{
    // Queued, so the click's own handling has finished before the window is minimised.
    QMetaObject::invokeMethod(window(), &QWidget::showMinimized, Qt::QueuedConnection);
}

// Stops the link's work once per view. The exit button, the destructor and the end of the session
// may each call it; the flag turns later calls into nothing.
void CTavrinView::EndSession()
{
    if (m_bShutdownDone) return;
    m_pServices->StopTransfers(0);
    m_pServices->UnmarkDeviceInUse();
    m_pServices->StopPolling(0);
    m_bShutdownDone = 1;
}

void CTavrinView::OnExitButton()
{
    const int answer = m_pExitQuestion->Ask(this);
    // Any other answer, such as a cancelled question, keeps the program running.
    if (answer != IDYES && answer != IDNO) return;
    // A save that went wrong keeps the program running, so the preset is not lost.
    if (answer == IDYES && m_FileOps.SavePresetFile() == SaveResult::Failed) return;
    // Done while the window still exists; the destructor's own call then finds the flag set and
    // returns.
    EndSession();
    window()->close();
}

// popup returns at once and the choice arrives later through the action's signal, so the menu has
// to outlive this call; a local menu would vanish immediately.
void CTavrinView::PopupBelow(QMenu& menu, int buttonId) const
{
    const QWidget* button = Control(buttonId);
    // Leaves a gap of 2 pixels: the settings button starts at y 4 and is 28 high, so its menu
    // opens at y 34 of the view.
    menu.popup(button->mapToGlobal(QPoint(0, button->height() + 2)));
}

void CTavrinView::OnSettingsMenuButton()
{
    PopupBelow(*m_pSettingsMenu, IDC_SETTINGS_MENU);
}

void CTavrinView::OnPresetMenuButton()
{
    // Brought up to date at each opening, since the link may have come or gone; the PC file items
    // are not touched and stay enabled.
    for (QAction* action : m_pPresetMenu->actions())
        if (NeedsDevice(action->data().toInt())) action->setEnabled(IsConnected());
    PopupBelow(*m_pPresetMenu, IDC_PRESET_MENU);
}

// The connect button is hidden, but its rectangle still gives the place: y 3 plus height 30 plus 2
// puts the menu at y 35 of the view.
void CTavrinView::PopupAtConnectButton(QMenu& menu)
{
    PopupBelow(menu, IDC_CONNECT);
}

// The common target of the menu items, the connect button and callers that pass an id directly.
// Ids without a case or range here are ignored.
void CTavrinView::OnCommand(int commandId)
{
    switch (commandId) {
    case ID_LOAD_MACHINE_PRESET:
    case ID_SAVE_MACHINE_PRESET:
    // The subtraction yields modes 0, 1 and 2, which needs the three ids to be consecutive in the
    // order load, save, delete.
    case ID_DELETE_MACHINE_PRESET: OpenProgramDlg(commandId - ID_LOAD_MACHINE_PRESET); return;
    case ID_LOAD_PC_FILE: m_FileOps.LoadPresetFile(); return;
    case ID_LOAD_ALL_PRESETS: LoadAllPresets(); return;
    case ID_SAVE_PC_FILE: m_FileOps.SavePresetFile(); return;
    // Saving all presets enters through the preset operations as a read, while loading them enters
    // through the file operations.
    case ID_SAVE_ALL_PRESETS: ReadAllPresets(); return;
    case ID_FIRMWARE_UPDATE: m_pServices->OnFirmwareUpdate(); return;
    case ID_ADVANCED: OnAdvanced(); return;
    case ID_LANGUAGE: ToggleLanguage(1); return;
    case ID_HELP: OnHelp(); return;
    case ID_DEVICE_ABOUT: OnDeviceAbout(); return;
    case IDC_CONNECT: ToggleConnection(); return;
    case ID_LINK_USB:
    case ID_LINK_NET: m_pServices->OnLinkCommand(commandId); return;
    default:
        // The device entries have a range of ids instead of fixed ones, so they cannot be listed
        // as cases.
        if (commandId >= ID_LINK_DEVICE_FIRST && commandId <= ID_LINK_DEVICE_LAST)
            m_pServices->OnLinkCommand(commandId);
        return;
    }
}

void CTavrinView::OnHelp()
{
    const QString path = g_bChinese ? g_HelpPathCn : g_HelpPathEn;
    // Both a missing file and a failed attempt to open it lead to the message below.
    if (QFileInfo(path).isFile() && ShellOpen(QUrl::fromLocalFile(path))) return;
    // The box of its own caption: the usual forwarding would give it the program's title.
    RunMessageBox(Text(kNoHelpFile), MB_CANCELTRYCONTINUE, Text(kHelpCaption), 0);
}

void CTavrinView::OnDeviceAbout()
{
    // Filled in a block of its own so that the lock is released before the box opens; held during
    // exec, it would block the reply dispatch until the box is closed.
    std::string deviceText;
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);  // the reply dispatch writes it
        deviceText = BufferToString(g_DeviceVersion, kDeviceVersionSize);
    }
    CVersionDlg box(deviceText, this);
    box.exec();
}

// Routes a message to the preset operations or the link services and passes back the handler's
// result; 0 stands for a message that has no handler.
intptr_t CTavrinView::OnMessage(unsigned message, uintptr_t w, intptr_t l)
{
    CLinkServices& s = *m_pServices;
    CPresetOps& p = *m_pPresetOps;
    switch (message) {
    case WM_OUTPUTS_READ: return p.OnOutputsRead(w, l);
    case WM_ALL_PRESETS_READ: return p.OnAllPresetsRead(w, l);
    case WM_SYSTEM_TABLES_READ: return p.OnSystemTablesRead(w, l);
    case WM_DEVICE_STATUS: return p.OnDeviceStatus(w, l);
    case WM_EFFECT_READ: return p.OnEffectRead(w, l);
    case WM_IGNORED_NOTIFY: return 0;
    case WM_TRANSFER_DONE: return s.OnTransferDone(w, l);
    case WM_FIRMWARE_DONE: return s.OnFirmwareDone(w, l);
    case WM_FIRMWARE_FAILED: return s.OnFirmwareFailed(w, l);
    case WM_WIFI_DEFAULTS_DONE: return s.OnWifiDefaultsDone(w, l);
    case WM_LINK_RETRY: return s.OnLinkRetry(w, l);
    case WM_NET_CONNECTED: return s.OnNetConnected(w, l);
    case WM_NET_REACHABLE: return s.OnNetReachable(w, l);
    case WM_NET_DATA: return s.OnNetData(w, l);
    case WM_LINK_FAILED: return s.OnLinkFailed(w, l);
    case WM_NEED_FIRMWARE: return s.OnNeedFirmware(w, l);
    case WM_VERSION_READ: return s.CheckDeviceVersion(w, l);
    case WM_AUTO_CONNECT: return s.OnAutoConnect(w, l);
    case WM_USB_REOPEN: return s.OnUsbReopen(w, l);
    case WM_DEVICECHANGE: return s.OnDeviceChange(w, l);
    case WM_PRESET_EDITED: return p.OnPresetEdited(w, l);
    // Uses the switch form, so it also works while the level page is current: the page is then
    // hidden, shown again and refreshed.
    case WM_SHOW_EDIT_ALL: ShowPage(2, 1); return 0;
    default: return 0;
    }
}

// Does not wait for the handler; SendLinkMessage is the counterpart for a caller that needs the
// result.
void CTavrinView::PostLinkMessage(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    // The status handler reads the newest table when it runs: one waiting message is enough.
    if (message == WM_DEVICE_STATUS)
        PostStatusMessage(Port(), message, wParam, lParam);
    else
        PostMessage(Port(), message, wParam, lParam);
}

intptr_t CTavrinView::SendLinkMessage(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    // The stop token lets the wait end when the link is being stopped. There is no result then,
    // and the caller gets 0, the same value as from an unhandled message.
    return SendMessage(Port(), message, wParam, lParam, m_pServices->LinkStopToken()).value_or(0);
}

// Model messages are posted one by one, without the merging that PostLinkMessage applies to the
// device status.
void CTavrinView::PostModelMessage(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    PostMessage(Port(), message, wParam, lParam);
}

void CTavrinView::ReportNameTooLong()
{
    // May come from the link worker: the box opens on this thread, and not after the view is gone.
    QMetaObject::invokeMethod(
        this, [] { AfxMessageBox(QString::fromUtf8(g_MsgCharLenError.Text())); }, Qt::QueuedConnection);
}

// Draws from parts of the background that are cut out at the first paint and then kept. This
// counts on the fixed size of the view and on a tab control that does not move.
void CTavrinView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // The tab control covers most of the window's background: only the parts around it are kept.
    if (m_BackgroundParts.empty()) {
        const QImage whole = SkinStore::Instance().Draw(MainViewFaces::kBackground);
        // Subtracting the regions gives rectangles that do not overlap, so no pixel is stored
        // twice; the whole image is dropped after this block.
        for (const QRect& part : QRegion(rect()) - QRegion(m_TabCtrl.geometry()))
            m_BackgroundParts.push_back({part, QPixmap::fromImage(whole.copy(part))});
    }
    // Starts as the area to repaint and shrinks by what each part covers; what is left over lies
    // under the tab control.
    QRegion rest = event->region();
    for (const auto& [place, part] : m_BackgroundParts) {
        const QRegion exposed = rest & place;
        // The exposed area is moved into the part's own coordinates: for a part placed at (0,
        // 664), a rectangle at (10, 670) becomes one at (10, 6).
        DrawExposed(p, exposed.translated(-place.topLeft()), part, place.topLeft());
        rest -= exposed;
    }
    // Under the tab control only while it is hidden.
    if (!rest.isEmpty()) DrawExposed(p, rest, SkinStore::Instance().Image(MainViewFaces::kBackground));
}

void CTavrinView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_rcDrag.contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The window system moves the window where it can; elsewhere the view follows the mouse,
    // which it keeps until the button is released.
    QWindow* handle = window()->windowHandle();
    // Reached as true when there is no native window or the system refuses the move; the drag is
    // then done by hand in mouseMoveEvent.
    if (!(handle && handle->startSystemMove())) {
        m_ptDragStart = event->position().toPoint();
        m_bDragging = 1;
    }
    // Accepted, so the press does not travel on to the parent widget.
    event->accept();
}

void CTavrinView::mouseMoveEvent(QMouseEvent* event)
{
    // The point of the press stays under the pointer: pressed at (30, 10) with the pointer now at
    // (530, 310), the window goes to (500, 300).
    if (m_bDragging) window()->move(event->globalPosition().toPoint() - m_ptDragStart);
    QWidget::mouseMoveEvent(event);
}

void CTavrinView::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends a drag done by hand; when the system moves the window, the flag was not set.
    if (event->button() == Qt::LeftButton) m_bDragging = 0;
    QWidget::mouseReleaseEvent(event);
}

bool CTavrinView::eventFilter(QObject* watched, QEvent* event)
{
    // Qt delivers key events to window objects too, not just to widgets; without the type test the
    // cast below would be wrong for those.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    // isAncestorOf looks no further than the same window, so a dialog opened over the view keeps
    // its Tab, Enter and Escape keys.
    if (target != this && !isAncestorOf(target)) return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Testing the page first means the getter is asked for the output page while that page is
        // the current one.
        if (g_CurrentPage == 1) OutputPage().FocusFirstEditField();
        break;
    // Taking the focus to the view makes an edit field lose it.
    case Qt::Key_Escape: setFocus(); break;
    default: break;
    }
    return false;  // the key goes on to its control
}

bool CTavrinView::focusNextPrevChild(bool)
{
    // Tab is the pages' own key: the form has no dialog navigation.
    return false;
}

// What the pages and dialogs ask of the view: the preset operations, the link and the files.

void CTavrinView::ReadPreset(int bank, int flag)
{
    m_pPresetOps->ReadPreset(bank, flag);
}
void CTavrinView::SendPreset(int bank, int fromModel)
{
    m_pPresetOps->SendPreset(bank, fromModel);
}
void CTavrinView::ShowPresetName(int sendName)
{
    m_pPresetOps->ShowPresetName(sendName);
}
bool CTavrinView::LoadAllPresets()
{
    return m_FileOps.LoadAllPresets();
}
bool CTavrinView::ReadAllPresets()
{
    return m_pPresetOps->ReadAllPresets();
}
bool CTavrinView::ApplyLinkPairs(int direction)
{
    return m_pPresetOps->ApplyLinkPairs(direction);
}
void CTavrinView::CopyOutputChannel(int from, int to)
{
    m_pPresetOps->CopyOutputChannel(from, to);
}
void CTavrinView::ResendInputChannel(int input)
{
    m_pPresetOps->ResendInputChannel(input);
}
void CTavrinView::ResendOutputChannel(int channel)
{
    m_pPresetOps->ResendOutputChannel(channel);
}
void CTavrinView::ResetInputEq(int input)
{
    m_pPresetOps->ResetInputEq(input);
}
void CTavrinView::ResetOutputEq()
{
    m_pPresetOps->ResetOutputEq();
}
void CTavrinView::SendChannelType(int channel, int all)
{
    m_pPresetOps->SendChannelType(channel, all);
}
void CTavrinView::SendSystemRecord(int subId, int bank)
{
    m_pPresetOps->SendSystemRecord(subId, bank);
}
void CTavrinView::SendBankSelect(int bank)
{
    m_pPresetOps->SendBankSelect(bank);
}
void CTavrinView::MarkDeviceSettingsChanged(int flag)
{
    m_pPresetOps->MarkDeviceSettingsChanged(flag);
}
void CTavrinView::MarkInputSettingsChanged(int flag)
{
    m_pPresetOps->MarkInputSettingsChanged(flag);
}
void CTavrinView::PostInputSelectedToLevelPage(int deviceFlag, int input)
{
    // Posted, so the page handles it after the current handler has returned; the getter builds the
    // pages first if they are missing.
    PostMessage(LevelPage().Port(), WM_INPUT_SELECTED, deviceFlag, input);
}
void CTavrinView::PostInputSelectedToInputPage(int deviceFlag, int input)
{
    PostMessage(InputPage().Port(), WM_INPUT_SELECTED, deviceFlag, input);
}
void CTavrinView::ValidateInputSource(int input, int mode)
{
    // A direct call, unlike the two posts above: the check has been made by the time this returns.
    InputPage().ValidateInputSource(input, mode);
}
void CTavrinView::ToggleConnection()
{
    m_pServices->ToggleConnection();
}
void CTavrinView::OnNetworkEndpointApplied()
{
    m_pServices->OnNetworkEndpointApplied();
}
bool CTavrinView::SaveOutputMapFile()
{
    return m_FileOps.SaveOutputMapFile();
}
bool CTavrinView::LoadOutputMapFile()
{
    return m_FileOps.LoadOutputMapFile();
}

// What the preset operations, the preset files and the link ask of the view.

void CTavrinView::RefreshPages()
{
    // Done whichever page is shown; the other two pages are refreshed below if they are in view,
    // and otherwise by ShowPage.
    OutputPage().RefreshAllChannels();
    // A read or a file load while the input page shows: its fields show the new values too.
    if (g_CurrentPage == 0) InputPage().ShowSelectedInput();
    // The level and delay page is refreshed only as it is shown; while it is shown a read or a
    // load reaches it here.
    if (g_CurrentPage == 2) LevelPage().RefreshPage();
}

void CTavrinView::ShowDeviceInput(int source, int input)
{
    // Posted: the pages take the change once the status handler has returned, the input page first.
    PostMessage(InputPage().Port(), WM_DEVICE_INPUT_CHANGED, source, input);
    // The level page is told 0 where the input page gets the source.
    PostMessage(LevelPage().Port(), WM_DEVICE_INPUT_CHANGED, 0, input);
    // Called directly, so the output page changes before the two posted messages are handled.
    OutputPage().ShowCurrentInput(input);
}

void CTavrinView::ReloadOutputEq()
{
    OutputPage().LoadChannelEq();
}

void CTavrinView::ReloadInputEq()
{
    InputPage().LoadSelectedInput();
}

void CTavrinView::ClearOutputLinks()
{
    OutputPage().ClearOutputLinks();
}

void CTavrinView::ApplyMapLock()
{
    OutputPage().ApplyMapLock();
}

void CTavrinView::RevalidateMapLock()
{
    OutputPage().RevalidateMapLock();
}

void CTavrinView::RefreshInputSystemControls()
{
    InputPage().RefreshSystemControls();
}

void CTavrinView::UpdateLevelLamps()
{
    LevelPage().UpdateLevelLamps();
}

void CTavrinView::ClearLevelLamps()
{
    LevelPage().ClearLevelLamps();
}

void CTavrinView::CheckInputButton(int input)
{
    // A number outside 1 to 3 leaves the buttons as they were, so one stays checked.
    if (input < 1 || input > 3) return;
    // Works like a radio group: for input 2 the button at k = 1 is checked and the other two are
    // cleared.
    for (int k = 0; k < 3; ++k) Button(kInputButtons[k])->SetCheck(k == input - 1);
}

void CTavrinView::SetModeButtonOn(int mode, bool on)
{
    // The table's byte may hold anything the device sent; only modes 0..3 have a button.
    if (mode >= 0 && mode < kModeButtons) XPButton(IDC_MODE_0 + mode)->SetOn(on);
}

// The edit field takes the name when inEdit is set; the box takes it in either case.
void CTavrinView::ShowNameBox(const QString& name, bool inEdit)
{
    if (inEdit) static_cast<QLineEdit*>(Control(IDC_NAME_EDIT))->setText(name);
    CBitButton* box = Button(IDC_NAME_BOX);
    box->setText(name);
    // An empty name unchecks the box, so its look also tells whether there is a name.
    box->SetCheck(!name.isEmpty());
}

bool CTavrinView::ChooseAllPresetsFile()
{
    return m_FileOps.ChooseAllPresetsFile();
}

bool CTavrinView::SaveAllPresetsFile()
{
    return m_FileOps.SaveAllPresetsFile();
}

// The view's windows.

void CTavrinView::OpenProgramDlg(int mode)
{
    // The state of the link is passed as it is at the opening of the dialog.
    CProgramDlg dialog(*this, mode, IsConnected(), this);
    dialog.DoModal();
}
void CTavrinView::OnAdvanced()
{
    CAdv_Seting dialog(this);
    dialog.m_pData = m_pData;
    dialog.m_pView = this;
    // Called by hand between setting the pointers and running the dialog, because its start-up may
    // need both.
    dialog.OnInitDialog();
    // The factory reset's progress dialog disables this one while it runs; it forgets it once gone.
    m_pProgressDlg->SetOverDialogs(&dialog, m_pProgressDlg->ProgramDialog());
    RunDialog(dialog);
    // The dialog lives on the stack; the pointer is cleared before the return destroys it, so that
    // nothing reaches a dead object.
    g_pAdvSetingDlg = nullptr;
}
void CTavrinView::OnSystemButton()
{
    CCurSYSDlg dialog(this);
    dialog.m_pData = m_pData;
    // The same order as for the advanced dialog: model first, then the start-up, then the run.
    dialog.OnInitDialog();
    RunDialog(dialog);
}
