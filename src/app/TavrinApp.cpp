#include "app/TavrinApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>

#include "app/ExitQuestion.h"
#include "app/LinkControl.h"
#include "app/LinkServices.h"
#include "app/MainFrm.h"
#include "app/TavrinDoc.h"
#include "app/TavrinView.h"
#include "controls/BitButton.h"
#include "link/NetworkSettings.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/ProgramResources.h"
#include "platform/Settings.h"
#include "res/ChannelTypeMenu.h"
#include "res/SkinSheet.h"
#include "res/UiResources.h"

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
};

namespace {

const StartWindow kStartWindows[] = {
    {"about", [](CTavrinView& view) { view.OnDeviceAbout(); }},
    {"settings-menu", [](CTavrinView& view) { view.OnSettingsMenuButton(); }},
    {"preset-menu", [](CTavrinView& view) { view.OnPresetMenuButton(); }},
    {"advanced", [](CTavrinView& view) { view.OnCommand(ID_ADVANCED); }},
    {"dynamics", [](CTavrinView& view) { view.Button(IDC_SYSTEM_DLG)->click(); }},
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
    const QCommandLineOption page("page", "Start on page N: 0 input, 1 output, 2 level and delay.", "N");
    const QCommandLineOption open("open", "Open one window at start-up: " + StartWindowNames() + ".", "NAME");
    parser.addOption(page);
    parser.addOption(open);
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
    if (parser.isSet(skinSheet)) {
        m_nExitCode = WriteSkinSheet(parser.value(skinSheet)) ? 0 : 1;
        return false;
    }
    return true;
}

bool CTavrinApp::InitInstance(int& argc, char** argv)
{
    const QStringList arguments = ArgumentsOf(argc, argv);
    if (!InitATL(arguments)) return false;

    FixDisplayAt96Dpi();
    if (!QApplication::instance()) m_pQtApp = std::make_unique<QApplication>(argc, argv);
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
    m_pDoc->OnNewDocument();
    m_pView = new CTavrinView(m_pDoc.get(), m_pServices.get(), m_pExitQuestion.get(), m_pFileDialogs.get());
    m_pMainFrame->SetView(m_pView);
    m_pView->OnInitialUpdate();
    m_pMainFrame->show();
    if (m_pStartWindow) {
        const StartWindow* window = m_pStartWindow;
        QTimer::singleShot(0, m_pView, [view = m_pView, window] { window->open(*view); });
    }
    return true;
}

int CTavrinApp::ExitInstance()
{
    // The view stops the link on its way out when the exit button did not.
    m_pMainFrame.reset();
    m_pView = nullptr;
    m_pDoc.reset();
    return m_nExitCode;
}
