#pragma once
// The view's link to the device: it owns the USB and TCP transports, the reachability watch, the
// device watcher and the link worker, brings a link up (at start, on a device arrival, when the
// network module becomes reachable, from the connect button and its menus), checks the device's
// mode and version, queues the full read, and takes the link down again on a loss, a removal, a
// firmware request or a version mismatch. It also serves the firmware-upgrade dialog and the update's
// link steps. Everything here runs on the user-interface thread.

#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LinkServices.h"
#include "link/HidLink.h"
#include "link/LinkState.h"
#include "link/LinkWorker.h"
#include "link/Net_Socket.h"
#include "link/UpdateFile.h"
#include "link/UpdateLink.h"
#include "link/ui/UpgradeDlg.h"

class DeviceWatcher;
class QMenu;

constexpr const char* g_VersionTag = "KRQV-TB1.00";  // the device version this program supports
constexpr const char* g_WifiMenuText = "WIFI";

// What the link is made of; empty parts are the system's own.
struct LinkParts {
    Hid* hid = nullptr;  // the system's HID devices when null
    CNet_Socket::AdapterSource adapters = ListAdapters;
    CNet_Socket::PingRunner ping;  // the system's ping when empty
    LinkTimings timings;
    bool allowUdev = true;  // false: the device watcher compares enumerations
    int disconnectPauseMs = 500;  // after the worker stops, before the transport closes
};

// The text of ShowVersionMismatch for a device version (11 characters); empty when the major
// digits are equal.
QString VersionMismatchText(const uint8_t* deviceVersion, bool chinese);

class CLinkControl : public CLinkServices,
                     public ILinkWorkerView,
                     public IUsbLinkView,
                     public IUpgradeServices,
                     public IUpdateLinkView {
public:
    explicit CLinkControl(LinkParts parts = {});
    ~CLinkControl() override;

    // CLinkServices: the view's link side.
    void AttachView(const LinkViewParts* view) override;
    std::stop_token LinkStopToken() const override;
    void RegisterHidNotification() override;
    void EnsureUsbInUseKey() override;
    void StartTransfers() override;
    void StopTransfers(int bForget) override;
    void UnmarkDeviceInUse() override;
    void StopPolling(int keepThread) override;
    intptr_t OnTransferDone(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnLinkRetry(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnNetConnected(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnNetReachable(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnNetData(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnLinkFailed(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnNeedFirmware(uintptr_t wParam, intptr_t lParam) override;
    intptr_t CheckDeviceVersion(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnAutoConnect(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnUsbReopen(uintptr_t wParam, intptr_t lParam) override;
    void ToggleConnection() override { OnConnectButton(); }
    void OnLinkCommand(int commandId) override;
    void CloseUsbLink() override;
    void CloseNetworkLink() override;
    void ShowConnectFailed() override;
    void ReadFirmwareFileSetting() override;
    void OnFirmwareUpdate() override;
    intptr_t OnFirmwareDone(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnFirmwareFailed(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnWifiDefaultsDone(uintptr_t wParam, intptr_t lParam) override;

    // IUpgradeServices: the upgrade dialog's side of the view.
    QString AskFirmwareFile(const QString& folder) override;
    void CloseLink() override;
    std::vector<std::string> ScanUsbDevices() override;
    bool IsNetworkReachable() override { return m_pNetSocket->IsReachable(); }
    bool LoadFirmwareFile() override;
    bool OpenUsbForUpdate(const std::string& path) override { return UpdateLink().OpenUsbForUpdate(path); }
    bool OpenNetworkForUpdate() override { return UpdateLink().OpenNetworkForUpdate(); }
    bool RetryUpdateLink(bool retrying) override { return UpdateLink().RetryUpdateLink(retrying); }
    void AbortUpdate() override { UpdateLink().AbortUpdate(); }
    int ShowMessage(const QString& text, int type, int code) override;
    QAction* PopupMenu(QMenu& menu, const QPoint& at) override;

    // IUpdateLinkView.
    void ShowLinkMessage(const TextPair& text, int code) override;
    void Disconnect() override;
    bool IsAdvancedSettingsOpen() const override;
    void ShowNetworkAddress() override;
    bool IsUpgradeDialogOpen() const override { return m_bUpgradeDlgOpen; }

    // ILinkWorkerView and IUsbLinkView.
    bool IsConnected() const override { return m_bConnected; }
    void SetConnected(bool connected) override;
    void EnableWifiDefaultsButton(bool enable) override;
    void OnNetworkEndpointApplied() override { m_pNetSocket->ClearReachable(); }
    bool ConnectUsbPath(const std::string& path) override;
    bool CloseLinkAfterRemoval() override;
    void ShowUsbConnectFailed() override { ShowConnectFailedFor(LINK_USB); }

    void OnConnectButton();
    void OnChooseUsb();
    void OnUsbChoice(int id);
    bool ConnectNetwork();
    void OnChooseNetwork() { ConnectNetwork(); }
    void ReopenLink() override;
    bool ReconnectNetwork();
    void ShowVersionMismatch();

    CHidLink& HidLink() { return *m_pHidLink; }
    CNet_Socket& NetSocket() { return *m_pNetSocket; }
    CLinkWorker* Worker() { return m_pWorker.get(); }
    DeviceWatcher* Watcher() { return m_pWatcher.get(); }
    QMenu* LinkMenu() const { return m_pLinkMenu.get(); }  // menu 114
    QMenu* DeviceMenu() const { return m_pDeviceMenu.get(); }  // the last popup of free devices

private:
    // The worker and the update's link steps over it, made at first use.
    CLinkWorker& EnsureWorker();
    CUpdateLink& UpdateLink();
    void LinkUp(int linkType);
    void CloseByLinkType();
    void ResetViewAfterClose();  // the view's part of every link-down
    void ShowFirmwareFailed();
    void ShowConnectFailedFor(int linkType);
    void ShowText(const char* en, const char* cn, int code);
    void BuildLinkMenu();
    void OpenDeviceMenu(bool withNetwork);
    void Pause(int ms) const;

    LinkParts m_Parts;
    std::optional<LinkViewParts> m_View;
    std::unique_ptr<Hid> m_pOwnHid;
    std::unique_ptr<CHidLink> m_pHidLink;
    std::unique_ptr<CNet_Socket> m_pNetSocket;
    CUpdateFile m_UpdateFile;  // the packets of a firmware update
    std::unique_ptr<CLinkWorker> m_pWorker;
    std::unique_ptr<CUpdateLink> m_pUpdateLink;  // made with the worker
    std::unique_ptr<DeviceWatcher> m_pWatcher;
    std::unique_ptr<QMenu> m_pLinkMenu;
    std::unique_ptr<QMenu> m_pDeviceMenu;
    std::atomic<bool> m_bConnected{false};  // the worker reads it
    bool m_bUpgradeDlgOpen = false;
};
