#pragma once
// The link worker wired to the simulated processor, over the fake HID backend or loopback TCP,
// with the view's side recorded. Used by the worker's tests and by its benchmark.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CoreApplication.h"
#include "devsim/DeviceSimulator.h"
#include "devsim/FakeHidBus.h"
#include "devsim/SimSerialEndpoint.h"
#include "devsim/SimTcpServer.h"
#include "link/Frames.h"
#include "link/HidLink.h"
#include "link/KTVCommand.h"
#include "link/LinkNotify.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "link/LinkTimings.h"
#include "link/LinkWorker.h"
#include "link/Net_Socket.h"
#include "link/SerialPort.h"
#include "link/UpdateFile.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/ModelState.h"

// The program's time limits divided by divisor (at least 2 ms each).
inline LinkTimings ScaledLinkTimings(int divisor)
{
    LinkTimings t;
    for (int* field : {&t.workerWaitMs,
                       &t.cycleGapMs,
                       &t.linkDownPauseMs,
                       &t.readSliceMs,
                       &t.failPauseMs,
                       &t.usbReadMs,
                       &t.usbReplyMs,
                       &t.usbLongReadMs,
                       &t.usbLongReplyMs,
                       &t.netConnectMs,
                       &t.netSendMs,
                       &t.netReceiveMs,
                       &t.netReplyMs,
                       &t.netReconnectPauseMs,
                       &t.netLongOperationMs,
                       &t.netLongSettleMs,
                       &t.watchPeriodMs,
                       &t.watchPauseMs,
                       &t.pingMs,
                       &t.firmwareRestartMs,
                       &t.usbHexApplyMs,
                       &t.usbHexStartMs,
                       &t.usbHexDataMs,
                       &t.usbHexEndMs,
                       &t.usbEraseMs,
                       &t.usbDspDataMs,
                       &t.usbDspEndMs,
                       &t.netHexApplyMs,
                       &t.netHexStartMs,
                       &t.netHexDataMs,
                       &t.netHexEndMs,
                       &t.netEraseMs,
                       &t.netDspDataMs,
                       &t.netDspEndMs,
                       &t.usbBootEntryMs,
                       &t.netBootEntryMs,
                       &t.bootEntryGapMs,
                       &t.firmwareIdleMs,
                       &t.netUnreachablePauseMs,
                       &t.netFirmwareResendPauseMs,
                       &t.usbLoaderPauseMs,
                       &t.usbLoaderReturnMs,
                       &t.usbLoaderLookMs})
        *field = std::max(2, *field / divisor);
    return t;
}

// The simulated processor answers every frame at once; on a machine loaded to three times its
// cores, under the sanitizers, its answer still reaches the program well within this.
constexpr int kAnswerArrivesMs = 10000;

// The scaled timings for a test of anything but an unanswered frame: the limits after which a
// missing answer ends the link stand for a device that answers, so a slow machine never looks like
// a lost link. A test of those limits takes ScaledLinkTimings.
inline LinkTimings AnsweredLinkTimings()
{
    LinkTimings t = ScaledLinkTimings(25);
    for (int* limit : {&t.usbReadMs, &t.usbReplyMs, &t.netSendMs, &t.netReceiveMs, &t.netReplyMs})
        *limit = kAnswerArrivesMs;
    return t;
}

// The version and the live scene with the system records the full read takes, queued as the
// connect queues them (one batch, unnumbered). Takes g_LinkLock.
inline void QueueLiveRead(CKTVCommand& command)
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    for (int subId : {SYS_VERSION, SYS_NAME, SYS_BANK, SYS_INPUT_SETTINGS, SYS_DEVICE_SETTINGS, SYS_CHANNEL_TYPES})
        command.AddCommand(BuildSystemRequestFrame(subId, 0));
    for (int type : {BLOCK_MUSIC, BLOCK_OUTPUT})
        for (int c = 0; c < kChannelCount; ++c) command.AddCommand(BuildRequestFrame(0, type, c, true, true));
}

// Records the link's messages from any thread. At the first link loss it also notes how many
// writes the device had taken by then.
class WorkerNotify : public ILinkNotify {
public:
    using Clock = std::chrono::steady_clock;

    explicit WorkerNotify(DeviceSimulator& device) : m_Device(device) {}

    void PostLinkMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override
    {
        Record(message, wParam, lParam);
    }
    intptr_t SendLinkMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override
    {
        Record(message, wParam, lParam);
        return 0;
    }

    bool WaitFor(unsigned message, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Changed.wait_for(lock, limit, [&] { return Find(message) != nullptr; });
    }
    int Count(unsigned message) const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return static_cast<int>(
            std::count_if(m_Posted.begin(), m_Posted.end(), [&](const Entry& e) { return e.message == message; }));
    }
    // Of the first message with this number.
    intptr_t ParamOf(unsigned message) const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const Entry* entry = Find(message);
        return entry ? entry->lParam : -1;
    }
    Clock::time_point PostedAt(unsigned message) const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const Entry* entry = Find(message);
        return entry ? entry->at : Clock::time_point{};
    }
    int WritesAtLoss() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_nWritesAtLoss;
    }

private:
    struct Entry {
        unsigned message;
        uintptr_t wParam;
        intptr_t lParam;
        Clock::time_point at;
    };

    void Record(unsigned message, uintptr_t wParam, intptr_t lParam)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (message == WM_LINK_FAILED && !Find(WM_LINK_FAILED)) m_nWritesAtLoss = m_Device.WritesReceived();
            m_Posted.push_back({message, wParam, lParam, Clock::now()});
        }
        m_Changed.notify_all();
    }
    const Entry* Find(unsigned message) const
    {
        for (const Entry& e : m_Posted)
            if (e.message == message) return &e;
        return nullptr;
    }

    DeviceSimulator& m_Device;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<Entry> m_Posted;
    int m_nWritesAtLoss = -1;
};

class RigView : public ILinkWorkerView, public IUsbLinkView {
public:
    bool IsConnected() const override { return m_bConnected; }
    void SetConnected(bool connected) override { m_bConnected = connected; }
    void EnableWifiDefaultsButton(bool enable) override { m_nWifiButton = enable ? 1 : 0; }
    bool ConnectUsbPath(const std::string&) override { return false; }
    bool CloseLinkAfterRemoval() override { return true; }
    void ShowUsbConnectFailed() override {}

    int WifiButtonEnabled() const { return m_nWifiButton; }  // -1 until first told

private:
    std::atomic<bool> m_bConnected{false};
    std::atomic<int> m_nWifiButton{-1};
};

class LinkWorkerRig {
public:
    using Record = std::array<uint8_t, 8>;

    explicit LinkWorkerRig(const LinkTimings& timings = ScaledLinkTimings(25), const SerialTimings& serial = {})
        : m_Timings(timings), m_SerialTimings(serial)
    {
    }
    ~LinkWorkerRig() { Stop(); }

    // A fresh program state with the device plugged in (USB), listening on 127.0.0.1 (TCP) or on
    // a pseudo-terminal (serial), and the link up as the connect steps leave it; the worker made,
    // not started.
    void Connect(LinkType link)
    {
        ResetModelState();
        ResetLinkState();
        m_pDevice = std::make_unique<DeviceSimulator>();
        m_pNotify = std::make_unique<WorkerNotify>(*m_pDevice);
        m_pModel = std::make_unique<CKTV_Data>();
        m_pCommand = std::make_unique<CKTVCommand>();
        m_pCommand->SetNotifyWnd(m_pNotify.get());
        m_pHid = std::make_unique<FakeHid>(m_Bus);
        m_pHidLink = std::make_unique<CHidLink>(*m_pHid, m_View);
        m_pNetSocket = std::make_unique<CNet_Socket>(
            m_Timings,
            [this] {
                if (!m_bSubnetPresent) return std::vector<AdapterAddress>{};
                return std::vector<AdapterAddress>{{{127, 0, 0, 1}, {255, 0, 0, 0}}};
            },
            [](const std::string&, int, const std::function<bool()>&) { return true; });
        if (link == LINK_SERIAL) {
            EnsureCoreApplication();
            m_pEndpoint = std::make_unique<SimSerialEndpoint>(*m_pDevice);
            m_pSerialPort = std::make_unique<CSerialPort>(*m_pCommand, m_SerialTimings);
            m_bReady = m_pEndpoint->Start() &&
                       m_pSerialPort->OpenPort(0, m_pEndpoint->PortPath(), 57600, 'N', 8, 1, EV_RXCHAR | EV_CTS, 512) &&
                       m_pSerialPort->StartWorker();
        } else if (link == LINK_USB) {
            m_Path = m_Bus.Plug(m_pDevice.get());
            m_pHidLink->SetHidPath(m_Path);
            m_bReady = m_pHidLink->OpenHidDevice();
        } else {
            m_pServer = std::make_unique<SimTcpServer>(*m_pDevice);
            m_bReady = m_pServer->Start() && SetDeviceIp("127.0.0.1") && SetDevicePort(m_pServer->Port());
            m_pNetSocket->StartPolling();
            m_bReady = m_bReady && WaitUntil([&] { return m_pNetSocket->IsReachable(); });
            m_pNetSocket->StopPolling(true);
            m_bReady = m_bReady && m_pNetSocket->Connect();
            g_bNetLinkUp = 1;
        }
        g_LinkType = link;
        m_pUpdateFile = std::make_unique<CUpdateFile>();
        m_pWorker = std::make_unique<CLinkWorker>(*m_pCommand, *m_pModel, *m_pHidLink, *m_pNetSocket, *m_pUpdateFile,
                                                  m_View, *m_pNotify, m_Timings);
        m_pWorker->SetSerialPort(m_pSerialPort.get());
    }
    bool IsReady() const { return m_bReady; }
    void Unplug() { m_Bus.Unplug(m_Path); }
    // The local adapter on the device's subnet goes away (the PC left the module's network).
    void LeaveSubnet() { m_bSubnetPresent = false; }
    int ClientsAccepted() const { return m_pServer ? m_pServer->ClientsAccepted() : 0; }
    SimTcpServer& Server() { return *m_pServer; }

    void Start() { m_pWorker->StartTransfers(); }
    // The worker ended and forgotten, then everything it used.
    void Stop()
    {
        if (m_pWorker) m_pWorker->StopTransfers(1);
        m_pWorker.reset();
        m_pUpdateFile.reset();
        m_pSerialPort.reset();
        m_pEndpoint.reset();
        m_pNetSocket.reset();
        m_pServer.reset();
        m_pHidLink.reset();
        m_pHid.reset();
        m_pCommand.reset();
        m_pModel.reset();
        g_pLinkNotifyWnd = nullptr;
        m_pNotify.reset();
        m_pDevice.reset();
    }

    DeviceSimulator& Device() { return *m_pDevice; }
    CKTVCommand& Command() { return *m_pCommand; }
    CKTV_Data& Model() { return *m_pModel; }
    CLinkWorker& Worker() { return *m_pWorker; }
    CUpdateFile& UpdateFile() { return *m_pUpdateFile; }
    CHidLink& HidLink() { return *m_pHidLink; }
    FakeHidBus& Bus() { return m_Bus; }
    const std::string& Path() const { return m_Path; }
    CNet_Socket& NetSocket() { return *m_pNetSocket; }
    WorkerNotify& Notify() { return *m_pNotify; }
    RigView& View() { return m_View; }
    const LinkTimings& Timings() const { return m_Timings; }

    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) const
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    bool WaitForPolls(int count)
    {
        return WaitUntil([&] { return m_pDevice->PollCount() >= count; });
    }

    // The setter call of an edit on the output page, with a device linked.
    void EditOutputLevel(int channel, int code)
    {
        g_bOnline = 1;
        m_pModel->GetOutput(channel)->SetLevel(code);
    }
    Record DeviceOutputBasic(int channel) const { return OutputBasicOf(*m_pDevice, channel); }
    static Record OutputBasicOf(const DeviceSimulator& device, int channel)
    {
        const DeviceSimulator::Scene scene = device.GetScene(0);
        return RecordAt(scene.data(), channel);
    }
    Record LiveOutputBasic(int channel) const
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        return RecordAt(g_LiveScene.data(), channel);
    }

    // The network module's factory reset, queued as the view does.
    void QueueWifiDefaults()
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        std::unique_ptr<CSendData> packet = BuildSystemFrame(SYS_WIFI_DEFAULTS, 0);
        packet->SetLongOperation(1);
        m_pCommand->AddCommand(std::move(packet));
    }

private:
    static Record RecordAt(const uint8_t* scene, int channel)
    {
        Record record{};
        std::memcpy(record.data(), scene + OutputBlockOffset(channel) + kRecordSize * CKTV_OutData::kBasicRecord,
                    record.size());
        return record;
    }

    LinkTimings m_Timings;
    SerialTimings m_SerialTimings;
    FakeHidBus m_Bus;
    RigView m_View;
    std::string m_Path;
    bool m_bReady = false;
    std::atomic<bool> m_bSubnetPresent{true};
    std::unique_ptr<DeviceSimulator> m_pDevice;
    std::unique_ptr<WorkerNotify> m_pNotify;
    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<CKTVCommand> m_pCommand;
    std::unique_ptr<FakeHid> m_pHid;
    std::unique_ptr<CHidLink> m_pHidLink;
    std::unique_ptr<CNet_Socket> m_pNetSocket;
    std::unique_ptr<SimTcpServer> m_pServer;
    std::unique_ptr<CUpdateFile> m_pUpdateFile;
    std::unique_ptr<SimSerialEndpoint> m_pEndpoint;
    std::unique_ptr<CSerialPort> m_pSerialPort;
    std::unique_ptr<CLinkWorker> m_pWorker;
};
