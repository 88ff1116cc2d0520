#pragma once
// The application: start-up in its fixed order, the main window, and clean-up at the end. The
// COM registration switches of the command line are accepted and end the program at once, since
// there is no COM here.

#include <QLocale>
#include <QStringList>

#include <memory>

#include "app/ExitQuestion.h"
#include "app/LinkServices.h"
#include "app/MainFrm.h"
#include "ui/FileDialogs.h"

class CCaptionView;
class CDialogPlacement;
class CTavrinDoc;
class CTavrinView;
class QApplication;
class SessionBusWarmUp;
class TermSignals;

// The system's locale identifier, read at start-up.
extern int g_SystemLcid;
constexpr int kLcidChinesePrc = 0x0804;

// The locale identifier of a locale; 0x0409 (English, United States) for one the table lacks.
int LcidForLocale(const QLocale& locale);

enum class RegistrationSwitch { None, Register, Unregister };
// Scans the command line for "-" or "/" and compares the whole rest of the line after each one,
// in any case, with "UnregServer" and "RegServer".
RegistrationSwitch FindRegistrationSwitch(const QString& commandLine);

struct StartWindow;

class CTavrinApp : public IMainFrameHost {
public:
    static constexpr const char* kRegistryRoot = "Local AppWizard-Generated Applications";

    // Empty arguments give the program's own link, exit question and Qt's file dialogs.
    explicit CTavrinApp(std::unique_ptr<CLinkServices> services = nullptr,
                        std::unique_ptr<IExitQuestion> exitQuestion = nullptr,
                        std::unique_ptr<IFileDialogs> fileDialogs = nullptr);
    ~CTavrinApp() override;

    // Start-up, the message loop and the clean-up; the program's exit code.
    int Run(int argc, char** argv);
    // False ends the program without a window. Builds the QApplication when there is none yet;
    // argc and argv must outlive the application.
    bool InitInstance(int& argc, char** argv);
    int ExitInstance();

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    CTavrinView* View() const { return m_pView; }  // nullptr while the start page is shown
    CCaptionView* CaptionView() const { return m_pCaptionView; }

    // The start modes and the start page: one view at a time fills the main window.
    void RebuildMainView() override;
    void ShowCaptionView() override;
    void OnAppAbout() override;
    int ExitCode() const { return m_nExitCode; }

private:
    bool InitATL(const QStringList& arguments);
    bool HandleTrialSwitches(const QStringList& arguments);
    void CloseActiveView();

    std::unique_ptr<CLinkServices> m_pServices;
    std::unique_ptr<IExitQuestion> m_pExitQuestion;
    std::unique_ptr<IFileDialogs> m_pFileDialogs;
    std::unique_ptr<QApplication> m_pQtApp;
    std::unique_ptr<SessionBusWarmUp> m_pBusWarmUp;  // its thread ends before the QApplication
    std::unique_ptr<CTavrinDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<CDialogPlacement> m_pDialogPlacement;  // over the main frame
    std::unique_ptr<TermSignals> m_pTermSignals;
    CTavrinView* m_pView = nullptr;  // owned by the main frame
    CCaptionView* m_pCaptionView = nullptr;  // likewise
    int m_nExitCode = 0;
    bool m_bExitAfterFirstPaint = false;
    bool m_bPrintStartTimes = false;
    const StartWindow* m_pStartWindow = nullptr;  // --open
};
