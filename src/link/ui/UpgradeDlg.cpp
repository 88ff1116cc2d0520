/*
 * Runs the firmware update window from the choice of file to Quit. OnUpdate closes the link, looks
 * for USB devices and the network, and takes the only route found or asks by menu when there are
 * more. Both routes meet in Start, which loads the file and opens the link; if opening fails,
 * m_RetryTimer calls OnRetryTimer until the link opens or the tries run out. g_bFirmwareUpdating
 * and g_bUpdateRetrying hold off a second start, and m_Progress points at the bar and status line
 * until the dialog is destroyed.
 */
#include "link/ui/UpgradeDlg.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

#include "controls/GradientProgressCtrl.h"
#include "controls/SxGroupBox.h"
#include "controls/TransparentStatic.h"
#include "link/LinkState.h"
#include "link/Net_Socket.h"
#include "link/UpdateFile.h"
#include "link/ui/TransferProgress.h"
#include "model/DataDefine.h"
#include "model/FirmwareTexts.h"
#include "model/ProgramResources.h"
#include "platform/Settings.h"
#include "res/ControlLayout.h"
#include "res/DialogStyle.h"
#include "res/Fonts.h"
#include "res/MessageBoxCodes.h"
#include "res/UiResources.h"

namespace {

constexpr QSize kDialogSize{397, 160};

// The controls below the Update and Quit buttons lie outside the dialog's size.
const ControlPlace kLayout[] = {
    {CUpgradeDlg::IDC_FILE_EDIT, {12, 20, 290, 22}},  {CUpgradeDlg::IDC_BROWSE, {310, 19, 75, 24}},
    {CUpgradeDlg::IDC_STATUS, {12, 52, 373, 18}},     {CUpgradeDlg::IDC_PROGRESS, {12, 76, 373, 20}},
    {CUpgradeDlg::IDC_UPDATE, {220, 116, 78, 26}},    {CUpgradeDlg::IDC_QUIT, {307, 116, 78, 26}},
    {CUpgradeDlg::IDC_FILE_GROUP, {4, 170, 389, 60}}, {CUpgradeDlg::IDC_INTERFACE_GROUP, {4, 236, 389, 48}},
    {CUpgradeDlg::IDC_TOOL_TEXT, {12, 290, 120, 16}}, {CUpgradeDlg::IDC_HEX_TEXT, {140, 290, 120, 16}},
    {CUpgradeDlg::IDC_RADIO_USB, {12, 252, 60, 18}},  {CUpgradeDlg::IDC_RADIO_WIFI, {80, 252, 60, 18}},
    {CUpgradeDlg::IDC_RADIO_COM, {148, 252, 60, 18}}, {CUpgradeDlg::IDC_SERIAL_PORTS, {216, 250, 160, 22}},
};

constexpr TextPair kTitle{"Device Firmware Update", "设备固件更新"};
constexpr TextPair kBrowse{"Browse file", "浏览文件"};
constexpr TextPair kUpdate{"Update", "更新"};
constexpr TextPair kQuit{"Quit", "退出"};
constexpr TextPair kUpdateFile{"Update File", "Hex文件"};
constexpr TextPair kInterface{"Communication interface", "通信接口"};
constexpr TextPair kHexFile{"Hex File", "Hex文件"};
constexpr TextPair kNoConnection{"No connection can be opened", "没有连接可以打开"};
constexpr TextPair kQuitQuestion{
    "Update is not completed, will be forced to exit the damaged equipment, whether to exit?",
    "更新未完成，强行退出会损坏设备，是否退出?"};
constexpr TextPair kUsb{"USB", "USB"};
constexpr int kNetworkChoice = -1;

template <typename T>
T* Place(T* control, int id)
{
    return PlaceControl(control, kLayout, id);
}

}  // namespace

// hexDir is read as well as written: with neither value stored, its incoming folder and the
// current g_UpdateFilePath become the stored ones. One stored value is enough to go on to reading.
void ReadFirmwarePathSetting(Settings& settings, QString* hexDir)
{
    const QString key = QString::fromLatin1(g_RegDspMcu.key);
    const QString name = QString::fromLatin1(g_RegDspMcu.name);
    const QString path = QString::fromLatin1(g_RegDspMcu.path);
    if (!settings.Contains(key, name) && !settings.Contains(key, path)) {
        WriteFirmwarePathSetting(settings, *hexDir);
        return;
    }
    // Longer text is cut to nameSize - 1 characters, and the folder to pathSize - 1 before it is
    // checked, so a cut folder that does not exist falls back too.
    g_UpdateFilePath = settings.ReadString(key, name).left(g_RegDspMcu.nameSize - 1).toStdString();
    const QString folder = settings.ReadString(key, path).left(g_RegDspMcu.pathSize - 1);
    *hexDir = !folder.isEmpty() && QFileInfo(folder).isDir()
                  ? folder
                  : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void WriteFirmwarePathSetting(Settings& settings, const QString& hexDir)
{
    const QString key = QString::fromLatin1(g_RegDspMcu.key);
    settings.WriteString(key, QString::fromLatin1(g_RegDspMcu.name), QString::fromStdString(g_UpdateFilePath));
    settings.WriteString(key, QString::fromLatin1(g_RegDspMcu.path), hexDir);
}

bool TakeFirmwareFile(const QString& chosen, QString* hexDir)
{
    // Set before the suffix test, so a file of another type still becomes the current one.
    // suffix() takes the text after the last dot: fw.v2.bin passes, fw.bin.old does not.
    g_UpdateFilePath = chosen.toStdString();
    const QFileInfo file(chosen);
    if (file.suffix() != QStringLiteral("bin")) return false;  // the letter case counts
    *hexDir = file.absolutePath();
    return true;
}

QRect CUpgradeDlg::ControlRect(int id)
{
    return FindControlRect(kLayout, id);
}

CUpgradeDlg::CUpgradeDlg(IUpgradeServices& services, CTransferProgress& progress, Settings& settings, QString* hexDir,
                         QWidget* parent, CConnectDlg::PortLister lister)
    : QDialog(parent),
      m_Services(services),
      m_Settings(settings),
      m_pHexDir(hexDir),
      m_Progress(progress),
      m_pSerialPorts(Place(new QComboBox(this), IDC_SERIAL_PORTS)),
      m_pQuit(Place(new QPushButton(this), IDC_QUIT)),
      m_pFileGroup(Place(new CSxGroupBox(IDC_FILE_GROUP, this), IDC_FILE_GROUP)),
      m_pInterfaceGroup(Place(new CSxGroupBox(IDC_INTERFACE_GROUP, this), IDC_INTERFACE_GROUP)),
      m_pToolText(Place(new CTransparentStatic(IDC_TOOL_TEXT, this), IDC_TOOL_TEXT)),
      m_pStatus(Place(new CTransparentStatic(IDC_STATUS, this), IDC_STATUS)),
      m_pProgress(Place(new CGradientProgressCtrl(IDC_PROGRESS, this), IDC_PROGRESS)),
      m_pHexText(Place(new CTransparentStatic(IDC_HEX_TEXT, this), IDC_HEX_TEXT)),
      m_pFileEdit(Place(new QLineEdit(this), IDC_FILE_EDIT)),
      m_pUpdate(Place(new QPushButton(this), IDC_UPDATE)),
      m_pBrowse(Place(new QPushButton(this), IDC_BROWSE)),
      m_pRadioUsb(Place(new QRadioButton(QStringLiteral("USB"), this), IDC_RADIO_USB)),
      m_pRadioWifi(Place(new QRadioButton(QStringLiteral("WIFI"), this), IDC_RADIO_WIFI)),
      m_pRadioCom(Place(new QRadioButton(QStringLiteral("COM"), this), IDC_RADIO_COM)),
      m_SerialPortName(g_SerialPortName),
      m_PortLister(std::move(lister))
{
    // Our own controls only: the standard ones keep the program's font, as they always showed.
    for (QWidget* own : std::initializer_list<QWidget*>{m_pFileGroup, m_pInterfaceGroup, m_pToolText, m_pStatus,
                                                        m_pProgress, m_pHexText})
        own->setFont(MakeFont(QStringLiteral("Arial"), -12));
    // The hidden controls still exist because OnInitDialog fills them. The file group is not in
    // this list: it starts at y 170, below the dialog's height of 160.
    for (QWidget* hidden : std::initializer_list<QWidget*>{m_pInterfaceGroup, m_pToolText, m_pHexText, m_pRadioUsb,
                                                           m_pRadioWifi, m_pRadioCom, m_pSerialPorts})
        hidden->hide();
    // Must follow the creation of the controls, as a child added later would get no filter. The
    // search also reaches children of children.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    for (QPushButton* button : {m_pQuit, m_pUpdate, m_pBrowse}) button->setAutoDefault(false);
    connect(m_pBrowse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_pUpdate, &QPushButton::clicked, this, [this] { OnUpdate(); });
    connect(m_pQuit, &QPushButton::clicked, this, [this] { OnQuit(); });
    m_RetryTimer.setInterval(kRetryPeriodMs);
    connect(&m_RetryTimer, &QTimer::timeout, this, [this] { OnRetryTimer(); });
    OnInitDialog();
}

CUpgradeDlg::~CUpgradeDlg()
{
    m_RetryTimer.stop();
    // Updates queued by the worker may still be waiting; with null windows they run without
    // touching a widget. The mirrored position and range keep their last values.
    m_Progress.SetUpdateWindows(nullptr, nullptr);
}

void CUpgradeDlg::RunModal(IUpgradeServices& services, CTransferProgress& progress, Settings& settings, QString* hexDir,
                           QWidget* parent)
{
    g_bUpdateRetrying = 0;
    {
        // The inner block destroys the dialog, and with it the retry timer, before the flags are
        // cleared for the last time.
        CUpgradeDlg dialog(services, progress, settings, hexDir, parent);
        dialog.exec();
    }
    g_bUpdateRetrying = 0;
    g_bFirmwareUpdating = 0;
}

void CUpgradeDlg::OnInitDialog()
{
    FillSerialPorts();

    setWindowTitle(TextOf(kTitle));
    m_pBrowse->setText(TextOf(kBrowse));
    m_pUpdate->setText(TextOf(kUpdate));
    m_pQuit->setText(TextOf(kQuit));
    m_pFileGroup->SetText(TextOf(kUpdateFile), false);
    m_pInterfaceGroup->SetText(TextOf(kInterface), false);
    m_pToolText->SetWindowText(TextOf(kInterface));
    m_pHexText->SetWindowText(TextOf(kHexFile));

    g_bUpdateRetrying = 0;
    m_pFileEdit->setText(QString::fromStdString(g_UpdateFilePath));
    m_pProgress->ShowPercent(true);
    m_pStatus->SetTextColor(QColor(255, 0, 0));
    m_pStatus->SetWindowText({});
    // Also copies the bar's upper bound into the mirror and sets the mirrored position to 0, so
    // the worker's readings match this bar.
    m_Progress.SetUpdateWindows(m_pProgress, m_pStatus);
    setFixedSize(kDialogSize);
}

void CUpgradeDlg::FillSerialPorts()
{
    CConnectDlg::FillPortList(*m_pSerialPorts, m_PortLister, m_SerialPortName);
}

void CUpgradeDlg::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), g_DialogBrush);
}

// A file without the bin suffix shows in the edit but is not written to the settings. Even after a
// cancelled choice the edit is refilled from g_UpdateFilePath, replacing what was typed.
void CUpgradeDlg::OnBrowse()
{
    const QString chosen = m_Services.AskFirmwareFile(*m_pHexDir);
    if (!chosen.isEmpty() && TakeFirmwareFile(chosen, m_pHexDir)) WriteFirmwarePathSetting(m_Settings, *m_pHexDir);
    m_pFileEdit->setText(QString::fromStdString(g_UpdateFilePath));
}

// The action's data, not its text, carries the choice: an index into devices, or kNetworkChoice.
// One device with the network gives USB (0) and the address (-1); two devices without it give USB1
// (0) and USB2 (1).
void CUpgradeDlg::BuildLinkMenu(QMenu& menu, const std::vector<std::string>& devices, bool reachable) const
{
    if (devices.size() == 1 && reachable) {
        menu.addAction(TextOf(kUsb))->setData(0);
    } else {
        for (size_t i = 0; i < devices.size() && ID_USB_DEVICE_FIRST + i <= ID_USB_DEVICE_LAST; ++i)
            menu.addAction(TextOf(kUsb) + QString::number(i + 1))->setData(static_cast<int>(i));
    }
    if (reachable) menu.addAction(QString::fromStdString(GetDeviceIp()))->setData(kNetworkChoice);
}

void CUpgradeDlg::OnUpdate()
{
    g_bAwaitModeReply = 0;
    // Tested before CloseLink, which would otherwise be called in the middle of a running update
    // or a retry.
    if (g_bFirmwareUpdating || g_bUpdateRetrying) return;
    m_Services.CloseLink();
    const std::vector<std::string> devices = m_Services.ScanUsbDevices();
    const bool reachable = m_Services.IsNetworkReachable();
    if (devices.empty()) {
        if (reachable) {
            StartViaNetwork();
        } else {
            m_Services.ShowMessage(TextOf(kNoConnection), MB_OK, kCodePromptTimed);
        }
        return;
    }
    if (devices.size() == 1 && !reachable) {
        StartViaUsb(devices.front());
        return;
    }
    // Reached with at least two routes: several devices, or one device and the network. The menu
    // owns its actions, so chosen stays valid until this function returns.
    QMenu menu(this);
    BuildLinkMenu(menu, devices, reachable);
    const QPoint at = m_pUpdate->mapToGlobal(QPoint(0, m_pUpdate->height() + 2));
    const QAction* chosen = m_Services.PopupMenu(menu, at);
    if (!chosen) return;
    const int choice = chosen->data().toInt();
    if (choice == kNetworkChoice) {
        StartViaNetwork();
    } else if (choice >= 0 && static_cast<size_t>(choice) < devices.size()) {
        StartViaUsb(devices[choice]);
    }
}

void CUpgradeDlg::StartViaUsb(const std::string& path)
{
    // Capturing path by reference is enough, since Start calls open before it returns and keeps no
    // copy; later tries go through RetryUpdateLink.
    Start(LINK_USB, [this, &path] { return m_Services.OpenUsbForUpdate(path); });
}

void CUpgradeDlg::StartViaNetwork()
{
    Start(LINK_NET, [this] { return m_Services.OpenNetworkForUpdate(); });
}

// A file that fails to load leaves the link and g_LinkType as they were on entry. Otherwise the
// link type is set before open runs; success resets the bar, and failure hands over to the timer,
// whose first try comes one period later.
void CUpgradeDlg::Start(int linkType, const std::function<bool()>& open)
{
    g_bUpdateAborting = 0;
    g_bUpdateRetrying = 0;
    g_UpdateFilePath = m_pFileEdit->text().toStdString();
    if (!m_Services.LoadFirmwareFile()) return;
    m_Services.CloseLink();
    g_LinkType = linkType;
    m_bLastOpened = open();
    if (m_bLastOpened) {
        ResetBar();
        return;
    }
    // The device may be restarting: it is looked for again on this thread.
    m_nTicks = 0;
    m_RetryTimer.start();
    g_bUpdateRetrying = 1;
}

void CUpgradeDlg::OnRetryTimer()
{
    // m_nTicks counts failed tries. With 20 tries 500 ms apart, it reaches 20 after about 10 s;
    // the next tick, at about 10.5 s, skips this branch and makes the last try with false.
    if (m_nTicks < kRetryTicks) {
        if (m_Services.RetryUpdateLink(true)) {
            StopRetry();
            OnRetryResult(true);
        } else {
            ++m_nTicks;
        }
        return;
    }
    StopRetry();
    OnRetryResult(m_Services.RetryUpdateLink(false));
}

// Ends the retries either way. Clearing the flag lets Update start again after a failure;
// StopRetry is repeated here because this method can also be called without OnRetryTimer.
void CUpgradeDlg::OnRetryResult(bool result)
{
    if (result) {
        ResetBar();
        StopRetry();
    } else {
        SetStatus(TextOf(g_MsgUpdateFailed));
    }
    g_bUpdateRetrying = 0;
}

void CUpgradeDlg::StopRetry()
{
    m_RetryTimer.stop();
}

void CUpgradeDlg::ResetBar()
{
    m_Progress.SetUpdateRange(g_UpdateProgressMax);
    m_pProgress->SetPos(0);
}

void CUpgradeDlg::SetStatus(const QString& text)
{
    m_pStatus->SetText(text);
}

// A running update is aborted only after a yes, and any other answer keeps the dialog open; a
// waiting retry is stopped and its flag cleared without asking. done() is called directly because
// reject() is overridden to do nothing.
void CUpgradeDlg::OnQuit()
{
    if (g_bFirmwareUpdating) {
        if (m_Services.ShowMessage(TextOf(kQuitQuestion), MB_YESNO, kCodeWarningCn) != IDYES) return;
        g_bUpdateAborting = 1;
        m_Services.AbortUpdate();
        g_bUpdateAborting = 0;
        done(IDCANCEL);
        return;
    }
    if (m_RetryTimer.isActive()) {
        StopRetry();
        g_bUpdateRetrying = 0;
    }
    done(IDCANCEL);
}

bool CUpgradeDlg::IsEnterOrEscape(QEvent* event) const
{
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// Enter and Esc only take the focus to the dialog, wherever they are typed.
bool CUpgradeDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterOrEscape(event)) {
        setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CUpgradeDlg::keyPressEvent(QKeyEvent* event)
{
    // For keys that reach the dialog itself, which has no filter. QDialog's own handler would
    // press a default button on Enter and call reject() on Esc.
    if (IsEnterOrEscape(event)) {
        setFocus();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The close box asks as Quit does.
void CUpgradeDlg::closeEvent(QCloseEvent* event)
{
    // The event is refused so that the window stays until OnQuit decides. The click is queued, so
    // the question opens after this event has been handled, not inside it.
    event->ignore();
    QMetaObject::invokeMethod(m_pQuit, &QPushButton::click, Qt::QueuedConnection);
}
