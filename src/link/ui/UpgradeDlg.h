#pragma once
// The firmware-upgrade dialog: the update file (remembered under "DspMcu"), the choice of USB
// device or network address, the start of the update over a link in firmware mode, its retries
// every 500 ms while the device is not there (on this thread, by a timer), its bar and status
// line, and Quit, which asks before it aborts a running update. Enter and Esc close nothing.

#include <QDialog>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "link/ui/ConnectDlg.h"

class CGradientProgressCtrl;
class CSxGroupBox;
class CTransferProgress;
class CTransparentStatic;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class Settings;

// What the dialog needs of the main view.
class IUpgradeServices {
public:
    virtual ~IUpgradeServices() = default;
    // The open-file dialog for *.bin in folder; empty when cancelled.
    virtual QString AskFirmwareFile(const QString& folder) = 0;
    virtual void CloseLink() = 0;
    // Every matching USB device found, free or not.
    virtual std::vector<std::string> ScanUsbDevices() = 0;
    virtual bool IsNetworkReachable() = 0;
    // Loads g_UpdateFilePath; on failure its message has been shown.
    virtual bool LoadFirmwareFile() = 0;
    virtual bool OpenUsbForUpdate(const std::string& path) = 0;
    virtual bool OpenNetworkForUpdate() = 0;
    virtual bool RetryUpdateLink(bool retrying) = 0;
    virtual void AbortUpdate() = 0;
    // The program's message box; its answer (IDYES, IDNO...).
    virtual int ShowMessage(const QString& text, int type, int code) = 0;
    // Pops the menu up at a screen point; the chosen action, null when dismissed.
    virtual QAction* PopupMenu(QMenu& menu, const QPoint& at) = 0;
};

// The remembered update file: "Name" = g_UpdateFilePath, "Path" = the update files' folder.
// Reading creates both values when the key is missing; a folder that is not there falls back to
// the documents folder.
void ReadFirmwarePathSetting(Settings& settings, QString* hexDir);
void WriteFirmwarePathSetting(Settings& settings, const QString& hexDir);
// The file chosen in the open-file dialog becomes g_UpdateFilePath; only a name ending exactly in
// ".bin" also makes its folder the remembered one (true).
bool TakeFirmwareFile(const QString& chosen, QString* hexDir);

class CUpgradeDlg : public QDialog {
public:
    enum ControlId : int {
        IDC_SERIAL_PORTS = 1898,
        IDC_QUIT = 1891,
        IDC_FILE_GROUP = 1889,
        IDC_INTERFACE_GROUP = 1890,
        IDC_TOOL_TEXT = 1887,
        IDC_STATUS = 1886,
        IDC_PROGRESS = 1414,
        IDC_HEX_TEXT = 1878,
        IDC_FILE_EDIT = 1882,
        IDC_UPDATE = 1881,
        IDC_BROWSE = 1883,
        IDC_RADIO_USB = 1798,
        IDC_RADIO_WIFI = 1880,
        IDC_RADIO_COM = 1888,
    };
    enum MenuId : int {
        ID_LINK_USB = 732,
        ID_LINK_NETWORK = 733,
        ID_USB_DEVICE_FIRST = 6600,
        ID_USB_DEVICE_LAST = 6700,
    };
    static constexpr int kRetryPeriodMs = 500;
    static constexpr int kRetryTicks = 20;  // then one last try

    // progress carries the reply parser's bar and status line to this dialog while it is open.
    // The remembered serial port starts as g_SerialPortName; tests give their own port lister.
    CUpgradeDlg(IUpgradeServices& services, CTransferProgress& progress, Settings& settings, QString* hexDir,
                QWidget* parent = nullptr, CConnectDlg::PortLister lister = ListSerialPorts);
    ~CUpgradeDlg() override;

    // The settings menu's command: the dialog modally, with the update flags cleared around it.
    static void RunModal(IUpgradeServices& services, CTransferProgress& progress, Settings& settings, QString* hexDir,
                         QWidget* parent);

    void OnInitDialog();
    void FillSerialPorts();
    void OnBrowse();
    void OnUpdate();
    void OnQuit();
    void StartViaUsb(const std::string& path);
    void StartViaNetwork();
    void OnRetryTimer();
    void OnRetryResult(bool result);
    // The link menu of the Update button, as it would pop up.
    void BuildLinkMenu(QMenu& menu, const std::vector<std::string>& devices, bool reachable) const;

    static QRect ControlRect(int id);
    QComboBox* SerialPorts() const { return m_pSerialPorts; }
    const std::string& SerialPortName() const { return m_SerialPortName; }
    QLineEdit* FileEdit() const { return m_pFileEdit; }
    QPushButton* UpdateButton() const { return m_pUpdate; }
    QPushButton* QuitButton() const { return m_pQuit; }
    QPushButton* BrowseButton() const { return m_pBrowse; }
    CTransparentStatic* StatusLine() const { return m_pStatus; }
    CGradientProgressCtrl* ProgressBar() const { return m_pProgress; }
    CSxGroupBox* FileGroup() const { return m_pFileGroup; }
    const QTimer& RetryTimer() const { return m_RetryTimer; }
    int RetryTicks() const { return m_nTicks; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}  // Esc and the close box go through Quit
    void paintEvent(QPaintEvent* event) override;

private:
    void Start(int linkType, const std::function<bool()>& open);
    void ResetBar();
    void SetStatus(const QString& text);
    void StopRetry();
    bool IsEnterOrEscape(QEvent* event) const;

    IUpgradeServices& m_Services;
    Settings& m_Settings;
    QString* m_pHexDir;
    CTransferProgress& m_Progress;

    QComboBox* m_pSerialPorts;
    QPushButton* m_pQuit;
    CSxGroupBox* m_pFileGroup;
    CSxGroupBox* m_pInterfaceGroup;
    CTransparentStatic* m_pToolText;
    CTransparentStatic* m_pStatus;
    CGradientProgressCtrl* m_pProgress;
    CTransparentStatic* m_pHexText;
    QLineEdit* m_pFileEdit;
    QPushButton* m_pUpdate;
    QPushButton* m_pBrowse;
    QRadioButton* m_pRadioUsb;
    QRadioButton* m_pRadioWifi;
    QRadioButton* m_pRadioCom;

    std::string m_SerialPortName;  // the port chosen in the hidden list
    CConnectDlg::PortLister m_PortLister;

    QTimer m_RetryTimer;
    int m_nTicks = 0;
    bool m_bLastOpened = false;
};
