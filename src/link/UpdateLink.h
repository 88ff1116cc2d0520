#pragma once
// The main view's steps around a firmware update's link and the network module's factory reset:
// opening a link in firmware mode (no handshake), retrying it while the device restarts, closing
// it, aborting, and what the view does when the update or the factory reset has ended. Runs on
// the user-interface thread; the windows it needs are behind IUpdateLinkView.

#include <cstdint>
#include <string>

class CHidLink;
class CKTVCommand;
class CLinkWorker;
class CNet_Socket;
class ILinkNotify;
class ILinkWorkerView;
struct TextPair;

constexpr int kMsgPrompt = 2000;  // message box codes: prompt caption, closes by itself
constexpr int kMsgWarning = 2001;  // warning caption, closes by itself
constexpr intptr_t kFirmwareDoneParam = 57;

class IUpdateLinkView {
public:
    virtual ~IUpdateLinkView() = default;
    virtual void ShowLinkMessage(const TextPair& text, int code) = 0;
    // The connection-failure box of the link's type.
    virtual void ShowConnectFailed() = 0;
    // The connect button's disconnect, while connected.
    virtual void Disconnect() = 0;
    // The advanced settings dialog: whether it is open, and its address fields from the settings.
    virtual bool IsAdvancedSettingsOpen() const = 0;
    virtual void ShowNetworkAddress() = 0;
    virtual bool IsUpgradeDialogOpen() const = 0;
};

class CUpdateLink {
public:
    CUpdateLink(CLinkWorker& worker, CKTVCommand& command, CHidLink& hidLink, CNet_Socket& netSocket,
                ILinkWorkerView& linkView, IUpdateLinkView& view, ILinkNotify& notify);

    int CloseLink();
    bool OpenUsbForUpdate(const std::string& path);
    bool OpenNetworkForUpdate();
    // One try while the device restarts; retrying false is the last try, whose failure ends it.
    bool RetryUpdateLink(bool retrying);
    // The user confirmed the abort.
    void AbortUpdate();

    void OnFirmwareDone(intptr_t lParam);
    void OnFirmwareFailed();
    void OnWifiDefaultsDone(bool accepted);

private:
    void StartFirmwareLink();
    void CloseByLinkType();
    void ResetNetworkAddress();

    CLinkWorker& m_Worker;
    CKTVCommand& m_Command;
    CHidLink& m_HidLink;
    CNet_Socket& m_NetSocket;
    ILinkWorkerView& m_LinkView;
    IUpdateLinkView& m_View;
    ILinkNotify& m_Notify;
};
