#pragma once
// The whole program, headless, against the simulated processor over the fake HID bus and over
// 127.0.0.1.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/LinkControl.h"
#include "app/UiState.h"
#include "link/LinkReset.h"
#include "link/LinkWorkerRig.h"
#include "model/KTV_Data.h"
#include "model/ModelState.h"
#include "model/SpeakerMap.h"
#include "ui/ReadableDevice.h"
#include "ui/ShellTestSupport.h"

// The name bytes the program keeps of a scene, as text.
inline std::string NameOf(const uint8_t* scene)
{
    return std::string(reinterpret_cast<const char*>(scene + kSceneNameOffset),
                       strnlen(reinterpret_cast<const char*>(scene + kSceneNameOffset), 13));
}

// The link parts of a program on the fake HID bus alone, with timings scaled for tests: no network
// adapter, no module answering, no udev.
inline LinkParts HidOnlyLinkParts(FakeHid& hid, const LinkTimings& timings = AnsweredLinkTimings())
{
    LinkParts parts;
    parts.hid = &hid;
    parts.adapters = [] { return std::vector<AdapterAddress>{}; };
    parts.ping = [](const std::string&, int, const std::function<bool()>&) { return false; };
    parts.timings = timings;
    parts.allowUdev = false;
    parts.disconnectPauseMs = 5;
    return parts;
}

// The whole program with its own link control on the fake HID bus (and a loopback module when
// asked), against one simulated processor.
class LinkedProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        ResetUiState();
        m_pHid = std::make_unique<FakeHid>(m_Bus);
        MakeDeviceReadable(m_Device, 0);
        ResetModelState();
    }
    void TearDown() override
    {
        m_pApp.reset();
        m_pServer.reset();
        g_bChinese = 0;
    }

    // The program started with its own link control on the fake bus and a loopback module.
    bool Start(bool withNetwork = false, const std::vector<std::string>& switches = {})
    {
        LinkParts parts = HidOnlyLinkParts(*m_pHid, m_Timings);
        parts.adapters = [] { return std::vector<AdapterAddress>{{{127, 0, 0, 1}, {255, 0, 0, 0}}}; };
        parts.ping = [this](const std::string&, int, const std::function<bool()>&) { return m_bModuleUp.load(); };
        if (withNetwork) {
            m_pServer = std::make_unique<SimTcpServer>(m_Device);
            if (!m_pServer->Start()) return false;
            m_bModuleUp = true;
        }
        auto control = std::make_unique<CLinkControl>(std::move(parts));
        m_pControl = control.get();
        auto dialogs = std::make_unique<ScriptedFileDialogs>();
        m_pDialogs = dialogs.get();
        m_pApp = std::make_unique<CTavrinApp>(std::move(control), std::make_unique<ScriptedExitQuestion>(),
                                              std::move(dialogs));
        // The module's address comes from the command line, as in a run against the simulator.
        m_Args = {"sorv",
                  "--lang",
                  "en",
                  "--device-address",
                  "127.0.0.1",
                  "--device-port",
                  std::to_string(m_pServer ? m_pServer->Port() : 1)};
        m_Args.insert(m_Args.end(), switches.begin(), switches.end());
        for (std::string& arg : m_Args) m_Argv.push_back(arg.data());
        m_nArgc = static_cast<int>(m_Argv.size());
        return m_pApp->InitInstance(m_nArgc, m_Argv.data());
    }
    CTavrinView& View() { return *m_pApp->View(); }

    // Runs the event loop until done or the limit.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    void RunFor(std::chrono::milliseconds time)
    {
        RunUntil([] { return false; }, time);
    }
    bool Online()
    {
        return RunUntil(
            [&] { return View().IsConnected() && g_bOnline && !g_bTransferActive && m_Device.PollCount() > 2; });
    }
    bool Disconnected()
    {
        return RunUntil([&] { return !View().IsConnected() && g_LinkType == LINK_NONE; });
    }

    // The device's outputs hold what the model holds, as the program would have written them.
    void PutOutputsOnDevice(CKTV_Data& data)
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        data.WriteLiveImage();
        DeviceSimulator::Scene scene = m_Device.GetScene(0);
        std::copy(g_LiveScene.begin() + kOutputBlockOffset, g_LiveScene.end(), scene.begin() + kOutputBlockOffset);
        m_Device.SetScene(0, scene);
    }

    // The device's memory, as far as the full read covers it, is the program's.
    void ExpectReadMatchesDevice() { ExpectReadMatchesDevice(m_Device); }
    void ExpectReadMatchesDevice(const DeviceSimulator& device)
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        const DeviceSimulator::Scene live = device.GetScene(0);
        EXPECT_EQ(0, std::memcmp(g_LiveScene.data() + kMusicBlockOffset, live.data() + kMusicBlockOffset,
                                 DeviceSimulator::kSceneBytes - kMusicBlockOffset));
        EXPECT_EQ(NameOf(g_LiveScene.data()), NameOf(live.data()));
        for (int bank = 1; bank <= kBankCount; ++bank)
            EXPECT_EQ(NameOf(g_SceneBanks[bank - 1].data()), NameOf(device.GetScene(bank).data())) << bank;
        EXPECT_TRUE(std::equal(g_InputSettings.begin(), g_InputSettings.end(), device.GetInputSettings().begin()));
        // The program always shows the ordinary input look, and keeps the noise threshold twice.
        DeviceSimulator::Record settings = device.GetDeviceSettings();
        settings[kDevAltInputLook] = 0;
        settings[kDevNoiseThresholdCopy] = settings[kDevNoiseThreshold];
        EXPECT_TRUE(std::equal(g_DeviceSettings.begin(), g_DeviceSettings.end(), settings.begin()));
        EXPECT_TRUE(
            std::equal(g_DeviceChannelTypes.begin(), g_DeviceChannelTypes.end(), device.GetChannelTypes().begin()));
    }

    LinkTimings m_Timings = AnsweredLinkTimings();  // a test of a missing answer shortens its limits
    DeviceSimulator m_Device;
    // A second device on the bus; the link may still talk to it until the program ends in TearDown.
    DeviceSimulator m_Second;
    FakeHidBus m_Bus;
    std::vector<std::string> m_Args;
    std::vector<char*> m_Argv;
    int m_nArgc = 0;
    std::unique_ptr<FakeHid> m_pHid;
    std::unique_ptr<SimTcpServer> m_pServer;
    std::atomic<bool> m_bModuleUp{false};
    BoxRecorder m_Boxes;
    std::unique_ptr<CTavrinApp> m_pApp;
    CLinkControl* m_pControl = nullptr;
    ScriptedFileDialogs* m_pDialogs = nullptr;
};
