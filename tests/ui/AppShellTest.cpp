/*
 * Runs the program from start to exit and checks its switches, pages, windows and link calls on
 * the way. Start takes the command-line arguments and tells whether the program goes on;
 * FinishStart brings the remaining pages and the link up. Link calls land in a
 * LinkServicesRecorder, whose counts and order the tests read. Work put off to the event loop
 * shows only after processEvents or exec, so several checks are made before and after the loop
 * runs. Where a pass needs a fresh program, the loop builds the application anew.
 */
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <csignal>

#include "DialogScript.h"
#include "ShellTestSupport.h"
#include "app/AboutDlg.h"
#include "app/CaptionView.h"
#include "app/MainFrm.h"
#include "app/TavrinApp.h"
#include "controls/xSkinButton.h"
#include "link/ui/DisplayDlg.h"

namespace {

// A switch may follow any dash or slash, so a candidate that fails must not end the search. In
// "my-file /UnregServer" the text after the dash is "file /UnregServer", which is no match, and
// the slash further on gives Unregister. An empty line and a lone dash leave nothing to compare
// and give None.
TEST(RegistrationSwitchTest, WholeRestOfTheLineInAnyCaseAfterDashOrSlash)
{
    struct Case {
        const char* line;
        RegistrationSwitch expected;
    };
    const Case cases[] = {
        {"/RegServer", RegistrationSwitch::Register},
        {"-regserver", RegistrationSwitch::Register},
        {"/UNREGSERVER", RegistrationSwitch::Unregister},
        {"-UnregServer", RegistrationSwitch::Unregister},
        {"--lang en /RegServer", RegistrationSwitch::Register},
        {"my-file /UnregServer", RegistrationSwitch::Unregister},
        {"/RegServer now", RegistrationSwitch::None},  // the whole rest must match
        {"/RegServerX", RegistrationSwitch::None},
        {"RegServer", RegistrationSwitch::None},
        {"/Reg Server", RegistrationSwitch::None},
        {"-", RegistrationSwitch::None},
        {"", RegistrationSwitch::None},
    };
    for (const Case& c : cases) EXPECT_EQ(FindRegistrationSwitch(QString::fromUtf8(c.line)), c.expected) << c.line;
}

// The table maps a locale name to a Windows language id, and only 0x0804 counts as Chinese for the
// start language. The Chinese locales of other regions have ids of their own, such as 0x0404 for
// zh_TW, and so fail the comparison. "C" falls back to 0x0409, the id of en_US.
TEST(LocaleTableTest, OnlyChineseOfChinaStartsInChinese)
{
    struct Case {
        const char* locale;
        int lcid;
    };
    const Case cases[] = {
        {"zh_CN", 0x0804}, {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_SG", 0x1004}, {"en_US", 0x0409},
        {"en_GB", 0x0809}, {"de_DE", 0x0407}, {"ja_JP", 0x0411}, {"C", 0x0409},  // a locale the table lacks
    };
    for (const Case& c : cases) {
        const int lcid = LcidForLocale(QLocale(QString::fromUtf8(c.locale)));
        EXPECT_EQ(lcid, c.lcid) << c.locale;
        EXPECT_EQ(lcid == kLcidChinesePrc, c.lcid == 0x0804) << c.locale;
    }
}

using AppShellTest = ProgramFixture;

// A registration run makes Start return false before a main frame exists, so a caller must not
// touch the frame or the view after it.
TEST_F(AppShellTest, RegistrationRunEndsWithoutAWindow)
{
    for (const char* which : {"/RegServer", "-unregserver"}) {
        EXPECT_FALSE(Start({which})) << which;
        EXPECT_EQ(m_pApp->MainFrame(), nullptr);
        EXPECT_EQ(QApplication::activeWindow(), nullptr);
        // Hidden top-level widgets may exist; only a visible one fails the test.
        for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << which;
    }
}

TEST_F(AppShellTest, StartsWithTheOutputPageInAFramelessWindow)
{
    ASSERT_TRUE(Start());
    // Only the page shown is built before the first paint; the link waits for all of them.
    EXPECT_TRUE(View().IsPageBuilt(1));
    // Page 1 is the output page shown at the start, while 0 and 2 are still unbuilt here. Code
    // that runs this early must not count on the other pages.
    EXPECT_FALSE(View().IsPageBuilt(0));
    EXPECT_FALSE(View().IsPageBuilt(2));
    EXPECT_EQ(m_pServices->Count("StartNetworkWatch"), 0);
    EXPECT_EQ(m_pServices->Count("RegisterHidNotification"), 0);
    ASSERT_TRUE(FinishStart());
    for (int page = 0; page < CTavrinView::kPageCount; ++page) EXPECT_TRUE(View().IsPageBuilt(page)) << page;
    // The recorder notes how many pages were built when the network watch began. Equality with the
    // page count proves the order: first all pages, then the link.
    EXPECT_EQ(m_pServices->pagesAtWatch, CTavrinView::kPageCount);
    CMainFrame& frame = Frame();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.size(), QSize(1204, 672));
    EXPECT_EQ(frame.pos(), QPoint(0, 0));
    EXPECT_EQ(frame.windowTitle(), QString("Sorv"));
    EXPECT_TRUE(frame.windowFlags() & Qt::FramelessWindowHint);
    // The mask cuts a border of two pixels from each side: 1204 - 2 * 2 = 1200 wide and 672 - 2 *
    // 2 = 668 high, starting at (2, 2). A change of the frame size has to change the mask with it.
    EXPECT_EQ(frame.mask(), QRegion(QRect(2, 2, 1200, 668)));
    // The layout is checked in plain pixels, which holds only while the view reports 96 dots per
    // inch whatever the screen says.
    EXPECT_EQ(View().logicalDpiX(), 96);
    EXPECT_EQ(View().logicalDpiY(), 96);

    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_TRUE(View().OutputPage().isVisible());
    EXPECT_FALSE(View().InputPage().isVisible());
    EXPECT_FALSE(View().LevelPage().isVisible());
    EXPECT_EQ(View().OutputPage().size(), View().TabCtrl().DisplayRect().size());
    for (int id : {IDC_TAB, IDC_PAGE_OUTPUT, IDC_PAGE_INPUT, IDC_PAGE_LEVEL, IDC_SETTINGS_MENU, IDC_LANGUAGE,
                   IDC_MINIMIZE, IDC_EXIT})
        EXPECT_TRUE(View().Control(id)->isVisible()) << id;
    // These controls exist from the start but stay hidden, so Control() must find them even when
    // nothing shows them.
    for (int id :
         {IDC_NAME_BOX, IDC_LINK_STATE, IDC_CONNECT, IDC_PRESET_MENU, IDC_SYSTEM_DLG, IDC_INPUT_1, IDC_PROGRESS})
        EXPECT_FALSE(View().Control(id)->isVisible()) << id;
    EXPECT_EQ(g_pLinkNotifyWnd, &View());

    // The network watch and the device watcher start once, then the automatic connect comes.
    QCoreApplication::processEvents();
    // The whole call list is compared, so an extra call, a repeated one or a changed order fails
    // as well.
    const std::vector<std::string> start = {"StartNetworkWatch", "RegisterHidNotification", "OnAutoConnect"};
    EXPECT_EQ(m_pServices->calls, start);
}

TEST_F(AppShellTest, TheSystemLocaleChoosesTheStartLanguage)
{
    // With an empty argument list nothing overrides the locale. The expected values are worked out
    // from the system locale, so the test holds on a machine of any language.
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(g_SystemLcid, LcidForLocale(QLocale::system()));
    EXPECT_EQ(g_bChinese, g_SystemLcid == kLcidChinesePrc ? 1 : 0);
}

TEST_F(AppShellTest, LanguageSwitchOverridesTheLocale)
{
    ASSERT_TRUE(Start({"--lang", "zh"}));
    EXPECT_EQ(g_bChinese, 1);
    // The first application has to be gone before SetUp makes the next one, since both would
    // otherwise write the same globals.
    m_pApp.reset();
    SetUp();
    ASSERT_TRUE(Start({"--lang", "en", "preset.qvbs"}));  // a file named on the command line is ignored
    EXPECT_EQ(g_bChinese, 0);
}

// One click on the exit button goes through the question, then perhaps the save dialog, then the
// exit steps. Only Cancel and a failed save keep the program running; a cancelled save dialog does
// not.
TEST_F(AppShellTest, ExitFlowStopsTheLinkExactlyOnce)
{
    // The save dialog's answer: a name in a folder, none (cancelled), or a name under a regular
    // file, which cannot be written.
    enum class Save { Written, Cancelled, Fails };
    struct Case {
        const char* name;
        int answer;
        Save save;
        bool saveAsked;
        bool exits;
    };
    const Case cases[] = {
        {"cancel keeps running", IDCANCEL, Save::Written, false, false},
        {"no exits without saving", IDNO, Save::Written, false, true},
        {"yes saves, then exits", IDYES, Save::Written, true, true},
        {"yes and a cancelled save dialog still exits", IDYES, Save::Cancelled, true, true},
        {"yes and a failed save keeps running", IDYES, Save::Fails, true, false},
    };
    QTemporaryDir folder;
    // Opening for writing creates the file, and closing leaves it on disk as an empty regular file
    // for the failing case.
    QFile regular(folder.filePath("plain"));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    for (const Case& c : cases) {
        // The framework calls SetUp only once before the test body, so each case tears the program
        // down and builds it again to start with counts of zero.
        TearDown();
        SetUp();
        ASSERT_TRUE(Start()) << c.name;
        BoxRecorder boxes;
        m_pQuestion->answer = c.answer;
        // A cancelled dialog is played by leaving the list of names empty. In the first two cases
        // the name stays unused because no save dialog comes up.
        if (c.save == Save::Written) m_pDialogs->names.push_back(folder.filePath("exit"));
        if (c.save == Save::Fails) m_pDialogs->names.push_back(folder.filePath("plain/exit"));
        QTest::mouseClick(View().Control(IDC_EXIT), Qt::LeftButton);
        EXPECT_EQ(m_pQuestion->asked, 1) << c.name;
        EXPECT_EQ(m_pDialogs->asked.size(), c.saveAsked ? 1u : 0u) << c.name;
        // Only a save that was tried and failed shows a message box, so the user learns why the
        // program is still there.
        EXPECT_EQ(boxes.texts.size(), c.save == Save::Fails && c.saveAsked ? 1u : 0u) << c.name;
        EXPECT_EQ(Frame().isVisible(), !c.exits) << c.name;
        EXPECT_EQ(m_pServices->Count("StopTransfers"), c.exits ? 1 : 0) << c.name;
        EXPECT_EQ(View().ShutdownDone(), c.exits ? 1 : 0) << c.name;

        // The end of the program stops a link that is still up, and never one stopped already.
        LinkServicesRecorder* services = m_pServices;
        // For a case that kept running, the counts go from 0 to 1 here; for one that exited they
        // must stay at 1. The recorder is read after this call and so has to outlive it.
        m_pApp->ExitInstance();
        for (const char* stop : {"StopTransfers", "UnmarkDeviceInUse", "StopPolling"})
            EXPECT_EQ(services->Count(stop), 1) << c.name << " " << stop;
    }
}

// The end of a session while the transfer dialog is shown: the exit steps run once, without a
// question, and the loop ends although the dialog refuses to close.
TEST_F(AppShellTest, TermAndInterruptSignalsRunTheExitStepsAndEndTheLoop)
{
    for (int signal : {SIGTERM, SIGINT}) {
        TearDown();
        SetUp();
        ASSERT_TRUE(Start());
        g_pProgressDlg->ShowProgress(0);
        ASSERT_TRUE(g_pProgressDlg->isVisible());
        // The zero timer fires inside exec, so the signal arrives while the loop is running, as it
        // would at the end of a real session.
        QTimer::singleShot(0, [signal] { std::raise(signal); });
        // The frame is the context of this timer: if the frame is destroyed first, the call lapses
        // and cannot end the loop of a later pass.
        QTimer::singleShot(2000, &Frame(), [] { QCoreApplication::exit(1); });  // only if the signal is lost
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(QApplication::exec(), 0) << signal;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << signal;
        EXPECT_EQ(m_pQuestion->asked, 0) << signal;
        for (const char* stop : {"StopTransfers", "UnmarkDeviceInUse", "StopPolling"})
            EXPECT_EQ(m_pServices->Count(stop), 1) << signal << " " << stop;
        LinkServicesRecorder* services = m_pServices;
        // The signal has already run the exit steps, so the regular end of the program must not
        // stop the link a second time.
        m_pApp->ExitInstance();
        EXPECT_EQ(services->Count("StopTransfers"), 1) << signal;
    }
}

// The start page replaces the view the signal watch was made with; the end of a session still ends
// the loop, with the start page shown and with the view a start mode built anew.
TEST_F(AppShellTest, TermEndsTheLoopWithTheStartPageOrTheRebuiltViewShown)
{
    for (const bool rebuilt : {false, true}) {
        TearDown();
        SetUp();
        ASSERT_TRUE(Start({"--lang", "en", "--open", "start-page"}));
        // The start page opens from the event loop, so the loop is turned until it is there, ten
        // times at most so that a failure cannot hang the test.
        for (int i = 0; i < 10 && !m_pApp->CaptionView(); ++i) QCoreApplication::processEvents();
        ASSERT_NE(m_pApp->CaptionView(), nullptr) << rebuilt;
        // The mode button leaves the start page and builds a new view, which the signal must then
        // reach in place of the first one.
        if (rebuilt) QTest::mouseClick(m_pApp->CaptionView()->Mode1Button(), Qt::LeftButton);
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        QTimer::singleShot(2000, &Frame(), [] { QCoreApplication::exit(1); });  // only if the signal is lost
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(QApplication::exec(), 0) << rebuilt;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << rebuilt;
        EXPECT_EQ(m_pQuestion->asked, 0) << rebuilt;
        // The view that went ran the exit steps on its way out; a rebuilt one runs them at the signal.
        for (const char* stop : {"StopTransfers", "UnmarkDeviceInUse", "StopPolling"})
            EXPECT_EQ(m_pServices->Count(stop), rebuilt ? 2 : 1) << rebuilt << " " << stop;
        // View() is asked for only in this pass, because in the other one the start page has taken
        // the view's place.
        if (rebuilt) {
            EXPECT_EQ(View().ShutdownDone(), 1);
        }
    }
}

}  // namespace

namespace {

using TrialSwitchTest = ProgramFixture;

// The page is chosen during Start, but the window opens only when the event loop runs, after the
// frame is up.
TEST_F(TrialSwitchTest, PageAndOpenStartOnAPageWithAWindowOpen)
{
    ASSERT_TRUE(Start({"--lang", "en", "--page", "2", "--open", "settings-menu"}));
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_TRUE(View().LevelPage().isVisible());
    EXPECT_FALSE(View().SettingsMenu()->isVisible());  // once the event loop runs
    QCoreApplication::processEvents();
    EXPECT_TRUE(View().SettingsMenu()->isVisible());
    // An open popup would otherwise still be up when the fixture is torn down.
    View().SettingsMenu()->hide();
}

TEST_F(TrialSwitchTest, TheAboutCommandAndItsSwitchOpenTheAboutBox)
{
    for (int chinese : {0, 1}) {
        // The script runs for every dialog shown and has to close it itself. A dialog of another
        // type leaves the script at the assertion.
        ScriptedDialogs dialogs([](QDialog& dialog) {
            auto* about = dynamic_cast<CAboutDlg*>(&dialog);
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(about->VersionStatic()->text(), QString("TZ-812 Version 1.0"));
            QTest::mouseClick(about->OkButton(), Qt::LeftButton);
        });
        // The reset comes first because make_unique would otherwise build the new application
        // while the old one still exists.
        m_pApp.reset();
        m_pApp = std::make_unique<CTavrinApp>(std::make_unique<LinkServicesRecorder>());
        ASSERT_TRUE(Start({"--lang", chinese ? "zh" : "en", "--open", "about-box"}));
        EXPECT_EQ(dialogs.m_nShown, 0);  // once the event loop runs
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.m_nShown, 1);
        EXPECT_EQ(dialogs.m_Caption, QString::fromUtf8(chinese ? "帮助" : "About"));
        EXPECT_TRUE(dialogs.m_bClosed);

        // The command shows the box before it returns, so the count rises to 2 without turning the
        // event loop.
        Frame().OnCommand(ID_APP_ABOUT);
        EXPECT_EQ(dialogs.m_nShown, 2);
    }
}

TEST_F(TrialSwitchTest, AnUnknownPageOrWindowEndsTheProgram)
{
    // Pages run from 0 to 2, so "3" is just past the end, "-1" just before the start and "x" no
    // number at all. Each makes Start fail with exit code 2 instead of falling back to a default
    // page.
    for (const char* page : {"3", "-1", "x"}) {
        m_pApp.reset();
        m_pApp = std::make_unique<CTavrinApp>(std::make_unique<LinkServicesRecorder>());
        EXPECT_FALSE(Start({"--page", page})) << page;
        EXPECT_EQ(m_pApp->ExitCode(), 2) << page;
    }
    m_pApp.reset();
    m_pApp = std::make_unique<CTavrinApp>(std::make_unique<LinkServicesRecorder>());
    EXPECT_FALSE(Start({"--open", "nothing"}));
    EXPECT_EQ(m_pApp->ExitCode(), 2);
}

}  // namespace
