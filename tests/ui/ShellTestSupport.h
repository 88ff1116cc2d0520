#pragma once
// A recorder in place of the link's services and a scripted exit question, and a fixture that
// starts the whole program on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/ExitQuestion.h"
#include "app/LinkServices.h"
#include "app/MainFrm.h"
#include "app/MessageBox.h"
#include "app/TavrinApp.h"
#include "app/TavrinView.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/ProgramResources.h"
#include "platform/Settings.h"
#include "res/UiResources.h"

class LinkServicesRecorder : public CLinkServices {
public:
    std::vector<std::string> calls;
    SaveResult saveResult = SaveResult::Saved;

    int Count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
    intptr_t Note(const char* name) { calls.push_back(name); return 0; }

    void StartNetworkWatch() override { Note("StartNetworkWatch"); }
    void RegisterHidNotification() override { Note("RegisterHidNotification"); }
    void StopTransfers(int) override { Note("StopTransfers"); }
    void UnmarkDeviceInUse() override { Note("UnmarkDeviceInUse"); }
    void StopPolling(int) override { Note("StopPolling"); }
    SaveResult SavePresetFile() override { Note("SavePresetFile"); return saveResult; }
    void SelectInput(int, int) override { Note("SelectInput"); }
    void ToggleConnection() override { Note("ToggleConnection"); }
    void OnFirmwareUpdate() override { Note("OnFirmwareUpdate"); }
    void OnLinkCommand(int) override { Note("OnLinkCommand"); }

    intptr_t OnOutputsRead(uintptr_t, intptr_t) override { return Note("OnOutputsRead"); }
    intptr_t OnAllPresetsRead(uintptr_t, intptr_t) override { return Note("OnAllPresetsRead"); }
    intptr_t OnSystemTablesRead(uintptr_t, intptr_t) override { Note("OnSystemTablesRead"); return 77; }
    intptr_t OnDeviceStatus(uintptr_t, intptr_t) override { return Note("OnDeviceStatus"); }
    intptr_t OnEffectRead(uintptr_t, intptr_t) override { return Note("OnEffectRead"); }
    intptr_t OnTransferDone(uintptr_t, intptr_t) override { return Note("OnTransferDone"); }
    intptr_t OnFirmwareDone(uintptr_t, intptr_t) override { return Note("OnFirmwareDone"); }
    intptr_t OnFirmwareFailed(uintptr_t, intptr_t) override { return Note("OnFirmwareFailed"); }
    intptr_t OnWifiDefaultsDone(uintptr_t, intptr_t) override { return Note("OnWifiDefaultsDone"); }
    intptr_t OnLinkRetry(uintptr_t, intptr_t) override { return Note("OnLinkRetry"); }
    intptr_t OnNetConnected(uintptr_t, intptr_t) override { return Note("OnNetConnected"); }
    intptr_t OnNetReachable(uintptr_t, intptr_t) override { return Note("OnNetReachable"); }
    intptr_t OnNetData(uintptr_t, intptr_t) override { return Note("OnNetData"); }
    intptr_t OnLinkFailed(uintptr_t, intptr_t) override { return Note("OnLinkFailed"); }
    intptr_t OnNeedFirmware(uintptr_t, intptr_t) override { return Note("OnNeedFirmware"); }
    intptr_t CheckDeviceVersion(uintptr_t, intptr_t) override { return Note("CheckDeviceVersion"); }
    intptr_t OnAutoConnect(uintptr_t, intptr_t) override { return Note("OnAutoConnect"); }
    intptr_t OnUsbReopen(uintptr_t, intptr_t) override { return Note("OnUsbReopen"); }
    intptr_t OnDeviceChange(uintptr_t, intptr_t) override { return Note("OnDeviceChange"); }
    intptr_t OnPresetEdited(uintptr_t, intptr_t) override { return Note("OnPresetEdited"); }
};

class ScriptedExitQuestion : public IExitQuestion {
public:
    int answer = IDCANCEL;
    int asked = 0;
    int Ask(QWidget*) override
    {
        ++asked;
        return answer;
    }
};

// Keeps what message boxes showed and answers them with their first button.
class BoxRecorder : public IMessageBoxPresenter {
public:
    BoxRecorder() { SetMessageBoxPresenter(this); }
    ~BoxRecorder() override { SetMessageBoxPresenter(nullptr); }
    void Present(CMessageBox& box) override
    {
        box.show();
        texts.push_back(box.TextStatic()->text());
        box.OnCancel();
    }
    std::vector<QString> texts;
};

class ProgramFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        g_LineSet = 1;
        g_UiMode = 1;
        Settings().Remove(QString::fromUtf8(g_RegLineSet.key), QString::fromUtf8(g_RegLineSet.lineSet));
        auto services = std::make_unique<LinkServicesRecorder>();
        auto question = std::make_unique<ScriptedExitQuestion>();
        m_pServices = services.get();
        m_pQuestion = question.get();
        m_pApp = std::make_unique<CTavrinApp>(std::move(services), std::move(question));
    }
    void TearDown() override
    {
        m_pApp.reset();
        g_bChinese = 0;
    }

    // Starts the program with the given switches after the program's name.
    bool Start(std::vector<std::string> switches = {"--lang", "en"})
    {
        m_Args = {"sorv"};
        for (const std::string& s : switches) m_Args.push_back(s);
        m_Argv.clear();
        for (std::string& s : m_Args) m_Argv.push_back(s.data());
        m_nArgc = static_cast<int>(m_Argv.size());
        return m_pApp->InitInstance(m_nArgc, m_Argv.data());
    }
    CTavrinView& View() { return *m_pApp->View(); }
    CMainFrame& Frame() { return *m_pApp->MainFrame(); }

    std::unique_ptr<CTavrinApp> m_pApp;
    LinkServicesRecorder* m_pServices = nullptr;
    ScriptedExitQuestion* m_pQuestion = nullptr;
    std::vector<std::string> m_Args;
    std::vector<char*> m_Argv;
    int m_nArgc = 0;
};
