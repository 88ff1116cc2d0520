#pragma once
// A recorder in place of the link's services, a scripted exit question and scripted file
// dialogs, and a fixture that starts the whole program on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ExitQuestion.h"
#include "app/LinkServices.h"
#include "app/MainFrm.h"
#include "app/TavrinApp.h"
#include "app/TavrinView.h"
#include "app/UiState.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/ProgramResources.h"
#include "platform/Settings.h"
#include "res/UiResources.h"
#include "ui/BoxTexts.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBox.h"

// True when another thread could take g_LinkLock now.
inline bool LinkLockIsFree()
{
    // The attempt is made on a new thread because the caller may hold the lock itself: try_lock
    // would then be undefined for a plain mutex and succeed for a recursive one. The join makes
    // the result ready to read. It describes only that moment.
    bool free = false;
    std::thread([&free] {
        if (!g_LinkLock.try_lock()) return;
        free = true;
        g_LinkLock.unlock();
    }).join();
    return free;
}

class LinkServicesRecorder : public CLinkServices {
public:
    // Holds the method names in the order of the calls, so tests can check order as well as
    // number. The arguments are not kept.
    std::vector<std::string> calls;
    bool connected = false;

    int Count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
    // Returns 0 so that the message handlers below can record and answer in one expression.
    intptr_t Note(const char* name)
    {
        calls.push_back(name);
        return 0;
    }

    // The pages the view had built when the network watch started.
    int pagesAtWatch = -1;

    bool IsConnected() const override { return connected; }
    void StartNetworkWatch() override
    {
        // Moves the count from -1, which means the watch never started, to 0 before adding one for
        // each built page. With no main view yet it stays 0.
        pagesAtWatch = 0;
        for (int page = 0; page < CTavrinView::kPageCount; ++page)
            pagesAtWatch += g_pMainView && g_pMainView->IsPageBuilt(page);
        Note("StartNetworkWatch");
    }
    void RegisterHidNotification() override { Note("RegisterHidNotification"); }
    void StopTransfers(int) override { Note("StopTransfers"); }
    void UnmarkDeviceInUse() override { Note("UnmarkDeviceInUse"); }
    void StopPolling(int) override { Note("StopPolling"); }
    void ToggleConnection() override { Note("ToggleConnection"); }
    void OnFirmwareUpdate() override { Note("OnFirmwareUpdate"); }
    void OnLinkCommand(int) override { Note("OnLinkCommand"); }
    void ShowConnectFailed() override { Note("ShowConnectFailed"); }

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
};

class ScriptedExitQuestion : public IExitQuestion {
public:
    // The program is told to stay open unless a test sets another answer.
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
    // Registration is global and the destructor clears it, so keep one presenter alive at a time:
    // destroying an older one would also unregister a newer one.
    BoxRecorder() { SetMessageBoxPresenter(this); }
    ~BoxRecorder() override { SetMessageBoxPresenter(nullptr); }
    void Present(CMessageBox& box) override
    {
        box.show();
        texts.push_back(box.TextStatic()->text());
        captions.push_back(box.windowTitle());
        // Present runs on the thread that opened the box, so a lock held by that caller is seen
        // here as taken.
        if (!LinkLockIsFree()) ++shownUnderLock;
        box.OnCancel();
    }
    std::vector<QString> texts;
    std::vector<QString> captions;
    int shownUnderLock = 0;
};

// Answers each file dialog with the next name (none left: cancelled) and each overwrite question
// with the next answer (none left: no).
class ScriptedFileDialogs : public IFileDialogs {
public:
    std::optional<QString> GetFileName(QWidget*, const FileDialogRequest& request) override
    {
        // Recorded before the script is consulted, so a cancelled dialog still leaves its request.
        asked.push_back(request);
        if (!LinkLockIsFree()) ++shownUnderLock;
        if (names.empty()) return std::nullopt;
        std::optional<QString> name;
        // An entry may itself be empty, which scripts a cancel between two names: {"a", nullopt,
        // "b"} gives a, a cancel, then b.
        name.swap(names.front());
        names.pop_front();
        return name;
    }
    bool ConfirmOverwrite(QWidget*, const QString& path) override
    {
        replaceAsked.push_back(path);
        if (replace.empty()) return false;
        const bool answer = replace.front();
        replace.pop_front();
        return answer;
    }
    // Fill both queues before the action that opens the dialogs; each answer is used once, from
    // the front.
    std::deque<std::optional<QString>> names;
    std::deque<bool> replace;
    std::vector<FileDialogRequest> asked;
    std::vector<QString> replaceAsked;
    int shownUnderLock = 0;
};

class ProgramFixture : public testing::Test {
protected:
    // Globals are reset before the application is built, so that it starts from the same state in
    // every test.
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        ResetUiState();
        // This setting is stored outside the process's globals, so the resets above do not reach
        // it and an earlier run's value could carry over.
        Settings().Remove(QString::fromUtf8(g_RegLineSet.key), QString::fromUtf8(g_RegLineSet.lineSet));
        auto services = std::make_unique<LinkServicesRecorder>();
        auto question = std::make_unique<ScriptedExitQuestion>();
        auto dialogs = std::make_unique<ScriptedFileDialogs>();
        // Ownership moves to the application below, so the plain pointers are taken first. They
        // are valid only until TearDown destroys it.
        m_pServices = services.get();
        m_pQuestion = question.get();
        m_pDialogs = dialogs.get();
        m_pApp = std::make_unique<CTavrinApp>(std::move(services), std::move(question), std::move(dialogs));
    }
    void TearDown() override
    {
        // Destroyed explicitly, while the fixture's argument strings still exist.
        m_pApp.reset();
        g_bChinese = 0;
    }

    // Starts the program with the given switches after the program's name.
    bool Start(std::vector<std::string> switches = {"--lang", "en"})
    {
        // The strings are all in place before any pointer is taken, because growing m_Args could
        // move them. Both vectors and the count are members, so they outlive this call; Qt needs
        // argc and argv for as long as its application object lives. The default switches give
        // three entries: sorv, --lang, en.
        m_Args = {"sorv"};
        for (const std::string& s : switches) m_Args.push_back(s);
        m_Argv.clear();
        for (std::string& s : m_Args) m_Argv.push_back(s.data());
        m_nArgc = static_cast<int>(m_Argv.size());
        return m_pApp->InitInstance(m_nArgc, m_Argv.data());
    }
    // View and Frame dereference without a check, so call them only after Start has succeeded.
    CTavrinView& View() { return *m_pApp->View(); }
    CMainFrame& Frame() { return *m_pApp->MainFrame(); }
    // Runs the event loop until the window has painted and the view has finished its start.
    bool FinishStart()
    {
        // A steady clock, so a change of the system time cannot stretch or cut the ten seconds. On
        // a timeout the result is false, which the test has to check.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!View().IsStarted()) {
            if (std::chrono::steady_clock::now() > end) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    std::unique_ptr<CTavrinApp> m_pApp;
    LinkServicesRecorder* m_pServices = nullptr;
    ScriptedExitQuestion* m_pQuestion = nullptr;
    ScriptedFileDialogs* m_pDialogs = nullptr;
    std::vector<std::string> m_Args;
    std::vector<char*> m_Argv;
    int m_nArgc = 0;
};
