#include "app/TavrinApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <utility>

#include "app/AboutDlg.h"
#include "app/CaptionView.h"
#include "app/DialogPlacement.h"
#include "app/ExitQuestion.h"
#include "app/LinkControl.h"
#include "app/LinkServices.h"
#include "app/LockDataDlg.h"
#include "app/MainFrm.h"
#include "app/SessionBusWarmUp.h"
#include "app/SplashWnd.h"
#include "app/StartTimes.h"
#include "app/TavrinDoc.h"
#include "app/TavrinView.h"
#include "app/WarnDlg.h"
#include "controls/BitButton.h"
#include "dialogs/All_Link_Dlg.h"
#include "dialogs/CH_Link_Dlg.h"
#include "link/LinkState.h"
#include "link/NetworkSettings.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/ProgramResources.h"
#include "platform/Settings.h"
#include "platform/TermSignals.h"
#include "res/ChannelTypeMenu.h"
#include "res/SkinSheet.h"
#include "res/UiResources.h"
#include "ui/DialogPresenter.h"

int g_SystemLcid = 0;

namespace {

struct LocaleId {
    QLocale::Language language;
    QLocale::Territory territory;
    int lcid;
};
const LocaleId kLocaleIds[] = {
    {QLocale::Chinese, QLocale::China, 0x0804},         {QLocale::Chinese, QLocale::Taiwan, 0x0404},
    {QLocale::Chinese, QLocale::HongKong, 0x0C04},      {QLocale::Chinese, QLocale::Singapore, 0x1004},
    {QLocale::Chinese, QLocale::Macau, 0x1404},         {QLocale::English, QLocale::UnitedStates, 0x0409},
    {QLocale::English, QLocale::UnitedKingdom, 0x0809}, {QLocale::English, QLocale::Australia, 0x0C09},
    {QLocale::English, QLocale::Canada, 0x1009},        {QLocale::German, QLocale::Germany, 0x0407},
    {QLocale::French, QLocale::France, 0x040C},         {QLocale::Spanish, QLocale::Spain, 0x0C0A},
    {QLocale::Italian, QLocale::Italy, 0x0410},         {QLocale::Japanese, QLocale::Japan, 0x0411},
    {QLocale::Korean, QLocale::SouthKorea, 0x0412},     {QLocale::Russian, QLocale::Russia, 0x0419},
};
constexpr int kLcidEnglishUs = 0x0409;

// The rest of the process command line after the program's name.
QString CommandLineOf(const QStringList& arguments)
{
    return arguments.mid(1).join(u' ');
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}  // namespace

int LcidForLocale(const QLocale& locale)
{
    for (const LocaleId& id : kLocaleIds)
        if (id.language == locale.language() && id.territory == locale.territory()) return id.lcid;
    return kLcidEnglishUs;
}

RegistrationSwitch FindRegistrationSwitch(const QString& commandLine)
{
    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        if (commandLine[i] != u'-' && commandLine[i] != u'/') continue;
        const QStringView rest = QStringView(commandLine).mid(i + 1);
        if (rest.compare(u"UnregServer", Qt::CaseInsensitive) == 0) return RegistrationSwitch::Unregister;
        if (rest.compare(u"RegServer", Qt::CaseInsensitive) == 0) return RegistrationSwitch::Register;
    }
    return RegistrationSwitch::None;
}

// The windows --open shows at start-up, each the way its own opener does.
struct StartWindow {
    const char* name;
    void (*open)(CTavrinView& view);
    bool afterRead = false;  // shows what the device holds, so it waits for the full read
};

namespace {

// The full read after a connect has landed.
bool FullReadDone(const CTavrinView& view)
{
    return view.IsConnected() && g_bOnline && !g_bTransferActive;
}

// Opens a window once the full read is done, or after about 5 s without a device.
void OpenWhenRead(CTavrinView& view, const StartWindow& window, int triesLeft = 50)
{
    if (FullReadDone(view) || triesLeft == 0) return window.open(view);
    QTimer::singleShot(100, &view, [&view, &window, triesLeft] { OpenWhenRead(view, window, triesLeft - 1); });
}

const StartWindow kStartWindows[] = {
    {"about", [](CTavrinView& view) { view.OnDeviceAbout(); }, true},
    {"settings-menu", [](CTavrinView& view) { view.OnSettingsMenuButton(); }},
    {"preset-menu", [](CTavrinView& view) { view.OnPresetMenuButton(); }, true},
    {"advanced", [](CTavrinView& view) { view.OnCommand(ID_ADVANCED); }, true},
    {"dynamics", [](CTavrinView& view) { view.OnSystemButton(); }, true},
    {"machine-presets", [](CTavrinView& view) { view.OnCommand(ID_LOAD_MACHINE_PRESET); }, true},
    {"report", [](CTavrinView& view) { view.OnReportButton(); }, true},
    {"data-monitor", [](CTavrinView&) { g_pDataMonitorDlg->ShowCleared(); }},
    {"start-page",
     [](CTavrinView& view) {
         // The page replaces the view, so it comes once the view's own call has returned.
         auto* frame = static_cast<CMainFrame*>(view.window());
         QTimer::singleShot(0, frame, [frame] { frame->OnCommand(ID_SHOW_CAPTION_VIEW); });
     }},
    {"notice",
     [](CTavrinView& view) {
         CWarnDlg notice(&view);
         notice.SetMessage(QString::fromUtf8(TextPair{g_MsgNotConnectedEn, g_MsgNotConnectedCn}.Text()));
         notice.OnInitDialog();
         RunDialog(notice);
     }},
    {"link-lr", [](CTavrinView&) { CAll_Link_Dlg().DoModal(); }},
    {"link-pair", [](CTavrinView&) { CCH_Link_Dlg().DoModal(); }},
    {"about-box", [](CTavrinView& view) { static_cast<CMainFrame*>(view.window())->OnCommand(ID_APP_ABOUT); }},
};

const StartWindow* FindStartWindow(const QString& name)
{
    for (const StartWindow& window : kStartWindows)
        if (name == QLatin1String(window.name)) return &window;
    return nullptr;
}

QString StartWindowNames()
{
    QStringList names;
    for (const StartWindow& window : kStartWindows) names << QLatin1String(window.name);
    return names.join(u'|');
}

}  // namespace

CTavrinApp::CTavrinApp(std::unique_ptr<CLinkServices> services, std::unique_ptr<IExitQuestion> exitQuestion,
                       std::unique_ptr<IFileDialogs> fileDialogs)
    : m_pServices(services ? std::move(services) : std::make_unique<CLinkControl>()),
      m_pExitQuestion(exitQuestion ? std::move(exitQuestion) : std::make_unique<CExitQuestion>()),
      m_pFileDialogs(fileDialogs ? std::move(fileDialogs) : std::make_unique<CFileDialogs>())
{
}

CTavrinApp::~CTavrinApp()
{
    ExitInstance();
}

int CTavrinApp::Run(int argc, char** argv)
{
    if (!InitInstance(argc, argv)) return ExitInstance();
    m_nExitCode = QApplication::exec();
    return ExitInstance();
}

bool CTavrinApp::InitATL(const QStringList& arguments)
{
    // There is no class object to register: a registration run only ends the program.
    return FindRegistrationSwitch(CommandLineOf(arguments)) == RegistrationSwitch::None;
}

bool CTavrinApp::HandleTrialSwitches(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption lang("lang", "Start in English (en) or Chinese (zh), whatever the system's locale.",
                                  "en|zh");
    const QCommandLineOption skinSheet("skin-sheet", "Write a contact sheet of every skin image to FILE and end.",
                                       "FILE");
    parser.addOption(lang);
    parser.addOption(skinSheet);
    parser.addOption(
        {"device-address", "Address of the device's network module (for runs against the simulator).", "IPV4"});
    parser.addOption({"device-port", "Port of the device's network module.", "PORT"});
    parser.addOption({"exit-after-first-paint",
                      "End once the window has painted its first frame and built its pages; print the clock time "
                      "of each (start-up timing)."});
    parser.addOption({"print-start-times",
                      "Print the clock time of the first frame, of all pages built and of the full read after a "
                      "connect (timing from outside)."});
    const QCommandLineOption page("page", "Start on page N: 0 input, 1 output, 2 level and delay.", "N");
    const QCommandLineOption open("open", "Open one window at start-up: " + StartWindowNames() + ".", "NAME");
    const QCommandLineOption output("output", "Start with output N (1..6) current on the output page.", "N");
    parser.addOption(page);
    parser.addOption(open);
    parser.addOption(output);
    parser.parse(arguments);  // a file named on the command line is ignored
    if (parser.isSet("help")) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return false;
    }
    LoadNetworkSettings(Settings());
    QString error;
    if (!ApplyNetworkArguments(arguments, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        m_nExitCode = 2;
        return false;
    }
    if (parser.isSet(page)) {
        bool number = false;
        const int n = parser.value(page).toInt(&number);
        if (!number || n < 0 || n >= CTavrinView::kPageCount) {
            std::fprintf(stderr, "--page takes 0, 1 or 2\n");
            m_nExitCode = 2;
            return false;
        }
        g_CurrentPage = n;
    }
    if (parser.isSet(output)) {
        bool number = false;
        const int n = parser.value(output).toInt(&number);
        if (!number || n < 1 || n > kChannelCount) {
            std::fprintf(stderr, "--output takes 1..6\n");
            m_nExitCode = 2;
            return false;
        }
        g_CurOutput = n - 1;
    }
    m_pStartWindow = nullptr;
    if (parser.isSet(open)) {
        m_pStartWindow = FindStartWindow(parser.value(open));
        if (!m_pStartWindow) {
            std::fprintf(stderr, "--open takes %s\n", qPrintable(StartWindowNames()));
            m_nExitCode = 2;
            return false;
        }
    }
    if (parser.value(lang) == u"en")
        g_bChinese = 0;
    else if (parser.value(lang) == u"zh")
        g_bChinese = 1;
    m_bExitAfterFirstPaint = parser.isSet("exit-after-first-paint");
    m_bPrintStartTimes = m_bExitAfterFirstPaint || parser.isSet("print-start-times");
    if (parser.isSet(skinSheet)) {
        m_nExitCode = WriteSkinSheet(parser.value(skinSheet)) ? 0 : 1;
        return false;
    }
    return true;
}

bool CTavrinApp::InitInstance(int& argc, char** argv)
{
    const QStringList arguments = ArgumentsOf(argc, argv);
    // Without COM no switch clears the framework's splash flag; nothing shows the splash.
    CSplashWnd::EnableSplash(true);
    if (!InitATL(arguments)) return false;

    FixDisplayAt96Dpi();
    if (!QApplication::instance()) m_pQtApp = std::make_unique<QApplication>(argc, argv);
    m_pBusWarmUp = std::make_unique<SessionBusWarmUp>();
    // Nothing of ours runs on Qt's global pool; only its drawing of large images would start a
    // thread per core there, to sit idle afterwards. One, the least the pool keeps, is enough.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QCoreApplication::setOrganizationName(QString::fromUtf8(kRegistryRoot));
    QCoreApplication::setApplicationName(QString::fromUtf8(g_AppTitle));

    InitData();
    CreateSharedResources();
    g_SystemLcid = LcidForLocale(QLocale::system());
    g_bChinese = g_SystemLcid == kLcidChinesePrc ? 1 : 0;
    if (!HandleTrialSwitches(arguments)) return false;
    LoadChannelTypeMenu(true);

    m_pDoc = std::make_unique<CTavrinDoc>();
    m_pMainFrame = std::make_unique<CMainFrame>();
    m_pMainFrame->SetHost(this);
    m_pDialogPlacement = std::make_unique<CDialogPlacement>(m_pMainFrame.get());
    m_pDoc->OnNewDocument();
    m_pView = new CTavrinView(m_pDoc.get(), m_pServices.get(), m_pExitQuestion.get(), m_pFileDialogs.get());
    m_pMainFrame->SetView(m_pView);
    m_pView->OnInitialUpdate();
    if (m_bPrintStartTimes) {
        StartTimes::Checks checks;
        checks.pagesBuilt = [this] { return m_pView && m_pView->IsStarted(); };
        checks.fullRead = [this] { return m_pView && FullReadDone(*m_pView); };
        new StartTimes(m_pMainFrame.get(), std::move(checks), m_bExitAfterFirstPaint);
    }
    m_pMainFrame->show();
    // The end of a session: the exit steps without a question, then the loop ends, whatever dialog
    // is shown (a quit would ask every window to close, and the transfer dialog refuses). The frame
    // outlives the views: the start page replaces the view, whose end already ran the exit steps.
    m_pTermSignals = std::make_unique<TermSignals>();
    QObject::connect(m_pTermSignals.get(), &TermSignals::Received, m_pMainFrame.get(), [this] {
        if (m_pView) m_pView->EndSession();
        QCoreApplication::exit(0);
    });
    if (m_pStartWindow) {
        const StartWindow* window = m_pStartWindow;
        QTimer::singleShot(0, m_pView, [view = m_pView, window] {
            if (window->afterRead) return OpenWhenRead(*view, *window);
            window->open(*view);
        });
    }
    return true;
}

void CTavrinApp::CloseActiveView()
{
    // The view goes at once, so the old view lets go of the link before the new one takes it.
    delete std::exchange(m_pView, nullptr);
    // The start page may be the sender of the command: it goes once the command has returned.
    if (CCaptionView* page = std::exchange(m_pCaptionView, nullptr)) {
        page->hide();
        page->deleteLater();
    }
}

void CTavrinApp::RebuildMainView()
{
    CloseActiveView();
    m_pView = new CTavrinView(m_pDoc.get(), m_pServices.get(), m_pExitQuestion.get(), m_pFileDialogs.get());
    m_pMainFrame->SetView(m_pView);
    m_pView->OnInitialUpdate();
    m_pView->show();
    m_pServices->ReopenLink();
}

void CTavrinApp::ShowCaptionView()
{
    CloseActiveView();
    m_pCaptionView = new CCaptionView;
    m_pMainFrame->SetView(m_pCaptionView);
    m_pCaptionView->show();
}

void CTavrinApp::OnAppAbout()
{
    CAboutDlg about(m_pMainFrame.get());
    RunDialog(about);
}

int CTavrinApp::ExitInstance()
{
    // The view stops the link on its way out when the exit button did not.
    m_pTermSignals.reset();
    m_pBusWarmUp.reset();
    m_pMainFrame.reset();
    m_pDialogPlacement.reset();
    m_pView = nullptr;
    m_pCaptionView = nullptr;
    m_pDoc.reset();
    return m_nExitCode;
}
