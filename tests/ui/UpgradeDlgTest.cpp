/*
 * Runs the firmware update dialog against scripted services that record each request and give
 * preset answers, so no device, network or file picker is needed. The fixture resets the global
 * link state and keeps the settings in a temporary folder; tests then press Update, Browse or
 * Quit, or call the retry handler by hand, and compare the recorded calls, the global flags and
 * the controls. Those flags outlive a dialog, so a test that opens several must lower them in
 * between. The last test reports progress from a second thread and needs the event loop to run
 * before the dialog shows it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <thread>
#include <vector>

#include "controls/GradientProgressCtrl.h"
#include "controls/SxGroupBox.h"
#include "controls/TransparentStatic.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "link/Net_Socket.h"
#include "link/UpdateFile.h"
#include "link/ui/TransferProgress.h"
#include "link/ui/UpgradeDlg.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/ProgramResources.h"
#include "platform/Settings.h"
#include "ui/MessageBox.h"

namespace {

// The view's side, answered by the test and recorded.
class ScriptedServices : public IUpgradeServices {
public:
    QString AskFirmwareFile(const QString& folder) override
    {
        // The folder is kept so a test can see where the dialog started looking. An empty answer
        // stands for a cancelled choice.
        askedFolder = folder;
        return chosenFile;
    }
    void CloseLink() override { calls.push_back("close"); }
    std::vector<std::string> ScanUsbDevices() override
    {
        calls.push_back("scan");
        return devices;
    }
    // Not added to the recorded calls, so a test that compares the exact list doesn't see this
    // question.
    bool IsNetworkReachable() override { return reachable; }
    bool LoadFirmwareFile() override
    {
        // The path is read from the global at the moment of the call, which shows whether the
        // dialog had stored the field's text before asking for the load.
        calls.push_back("load " + g_UpdateFilePath);
        return loads;
    }
    bool OpenUsbForUpdate(const std::string& path) override
    {
        calls.push_back("open usb " + path);
        // A successful opening raises the updating flag, which is how the dialog's other actions
        // can tell that an update is running. A refused one leaves it alone.
        if (opens) g_bFirmwareUpdating = 1;
        return opens;
    }
    bool OpenNetworkForUpdate() override
    {
        calls.push_back("open net");
        if (opens) g_bFirmwareUpdating = 1;
        return opens;
    }
    bool RetryUpdateLink(bool retrying) override
    {
        calls.push_back(retrying ? "retry" : "last try");
        // With retryOpensAt at 6, five tries fail and the sixth succeeds. At 0 the first condition
        // already fails, so the tries are not even counted.
        const bool back = retryOpensAt > 0 && ++retries >= retryOpensAt;
        if (back) g_bFirmwareUpdating = 1;
        return back;
    }
    void AbortUpdate() override
    {
        calls.push_back("abort");
        // Lowers the flag as the end of an update would, so a test can tell an aborted run from
        // one that goes on.
        g_bFirmwareUpdating = 0;
    }
    int ShowMessage(const QString& text, int type, int code) override
    {
        messages.push_back(text.toStdString());
        return answer;
    }
    QAction* PopupMenu(QMenu& menu, const QPoint&) override
    {
        // The texts are copied while the menu exists, since it may be gone when the test compares
        // them.
        for (QAction* action : menu.actions()) menuTexts.push_back(action->text().toStdString());
        // An index outside the menu, such as the default -1, answers as if the menu had been
        // dismissed.
        return pick < 0 || pick >= menu.actions().size() ? nullptr : menu.actions()[pick];
    }
    // Compares whole entries, so an opening or a load is found only together with its path.
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    std::vector<std::string> devices;
    bool reachable = false;
    bool loads = true;
    bool opens = true;
    int retryOpensAt = 0;  // the try that finds the device; 0 never
    int retries = 0;
    int answer = IDNO;
    int pick = -1;
    QString chosenFile;
    QString askedFolder;
    std::vector<std::string> calls;
    std::vector<std::string> messages;
    std::vector<std::string> menuTexts;
};

class UpgradeDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        ASSERT_TRUE(m_Dir.isValid());
        // The settings live in the temporary folder, so no test reads or changes the user's own.
        m_pSettings = std::make_unique<Settings>(m_Dir.filePath("sorv.ini"));
        m_HexDir = m_Dir.path();
        // No such file is needed, because the scripted load answers without reading it.
        g_UpdateFilePath = "/tmp/update.bin";
    }
    void TearDown() override
    {
        // Some tests end with an update or a retry still flagged; the reset keeps that from
        // reaching the next test.
        ResetLinkState();
        g_bChinese = 0;
    }

    // Declared before the settings, so it is destroyed after them and the folder still exists
    // while they are closed.
    QTemporaryDir m_Dir;
    std::unique_ptr<Settings> m_pSettings;
    QString m_HexDir;
    ScriptedServices m_Services;
    CTransferProgress m_Progress;
};

TEST_F(UpgradeDlgTest, OpensWithItsTextsSizeAndTheRememberedFile)
{
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        CUpgradeDlg dialog(m_Services, m_Progress, *m_pSettings, &m_HexDir);
        EXPECT_EQ(dialog.size(), QSize(397, 160));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(chinese ? "设备固件更新" : "Device Firmware Update"));
        EXPECT_EQ(dialog.QuitButton()->text(), QString::fromUtf8(chinese ? "退出" : "Quit"));
        EXPECT_EQ(dialog.UpdateButton()->text(), QString::fromUtf8(chinese ? "更新" : "Update"));
        EXPECT_EQ(dialog.BrowseButton()->text(), QString::fromUtf8(chinese ? "浏览文件" : "Browse file"));
        EXPECT_EQ(dialog.FileGroup()->Caption(), QString::fromUtf8(chinese ? "Hex文件" : "Update File"));
        // The dialog is 160 pixels high, so a top edge at 160 or below lies outside it.
        EXPECT_GE(dialog.FileGroup()->geometry().top(), 160);  // out of view
        EXPECT_EQ(dialog.FileEdit()->text(), QString("/tmp/update.bin"));
        EXPECT_EQ(dialog.StatusLine()->TextColor(), QColor(255, 0, 0));
        EXPECT_TRUE(dialog.StatusLine()->WindowText().isEmpty());
    }
}

TEST_F(UpgradeDlgTest, TheHiddenPortListShowsTheMachinesSerialPorts)
{
    const auto port = [](const char* name, bool usb) {
        return SerialPortInfo{std::string("/dev/") + name, "", name, usb, "Serial"};
    };
    struct Case {
        std::vector<SerialPortInfo> ports;
        const char* remembered;
        QStringList entries;
        const char* selected;
    };
    // The remembered port wins when it is present. Otherwise the first USB port is selected, even
    // behind another port, then the first port of any kind. With no port at all the list holds the
    // single entry "NULL".
    const Case kCases[] = {
        {{port("ttyS0", false), port("ttyUSB0", true), port("ttyUSB1", true)},
         "ttyUSB1",
         {"ttyS0", "ttyUSB0", "ttyUSB1"},
         "ttyUSB1"},
        {{port("ttyS0", false), port("ttyUSB0", true)}, "ttyS9", {"ttyS0", "ttyUSB0"}, "ttyUSB0"},
        {{port("ttyS0", false), port("ttyS1", false)}, "NULL", {"ttyS0", "ttyS1"}, "ttyS0"},
        {{}, "NULL", {"NULL"}, "NULL"},
    };
    for (const Case& c : kCases) {
        g_SerialPortName = c.remembered;
        CUpgradeDlg dialog(m_Services, m_Progress, *m_pSettings, &m_HexDir, nullptr,
                           [&c](std::vector<SerialPortInfo>& ports, bool skipBusy) {
                               // The dialog must ask for busy ports as well, so a port in use
                               // still appears in the list.
                               EXPECT_FALSE(skipBusy);
                               ports = c.ports;
                               return std::string();
                           });
        // Shown first, because a child of a hidden dialog is never visible and the last check
        // would then pass without proving anything.
        dialog.show();
        QStringList entries;
        for (int i = 0; i < dialog.SerialPorts()->count(); ++i) entries << dialog.SerialPorts()->itemText(i);
        EXPECT_EQ(entries, c.entries) << c.remembered;
        EXPECT_EQ(dialog.SerialPorts()->currentText(), c.selected) << c.remembered;
        EXPECT_FALSE(dialog.SerialPorts()->isVisible());
    }
}

TEST_F(UpgradeDlgTest, EnterAndEscapeCloseNothingAndStartNothing)
{
    CUpgradeDlg dialog(m_Services, m_Progress, *m_pSettings, &m_HexDir);
    dialog.show();
    // By default a Qt dialog closes on Escape and presses a button on Enter, so the keys are tried
    // with the focus on the dialog itself, on the field and on both buttons.
    for (QWidget* target :
         std::initializer_list<QWidget*>{&dialog, dialog.FileEdit(), dialog.UpdateButton(), dialog.QuitButton()}) {
        target->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(target, key);
    }
    // Lets anything the keys have queued take effect before the dialog is found still open.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(m_Services.calls.empty());
}

TEST_F(UpgradeDlgTest, TheLinkIsChosenByWhatIsThere)
{
    ASSERT_TRUE(SetDeviceIp("127.0.0.1"));
    struct Case {
        const char* name;
        std::vector<std::string> devices;
        bool reachable;
        int pick;
        std::vector<std::string> menu;
        std::string opened;  // "" for none
        std::vector<std::string> messages;
    };
    // A menu appears only when there is more than one way to connect, and the pick is an index
    // into it. With two devices and the network the entries are USB1, USB2 and the address, so
    // pick 2 opens the network. A single device is listed as USB without a number.
    const Case cases[] = {
        {"nothing there", {}, false, -1, {}, "", {"No connection can be opened"}},
        {"only the network", {}, true, -1, {}, "open net", {}},
        {"one device", {"/dev/a"}, false, -1, {}, "open usb /dev/a", {}},
        {"one device and the network, USB chosen", {"/dev/a"}, true, 0, {"USB", "127.0.0.1"}, "open usb /dev/a", {}},
        {"one device and the network, address chosen", {"/dev/a"}, true, 1, {"USB", "127.0.0.1"}, "open net", {}},
        {"menu dismissed", {"/dev/a"}, true, -1, {"USB", "127.0.0.1"}, "", {}},
        {"two devices", {"/dev/a", "/dev/b"}, false, 1, {"USB1", "USB2"}, "open usb /dev/b", {}},
        {"two devices and the network", {"/dev/a", "/dev/b"}, true, 2, {"USB1", "USB2", "127.0.0.1"}, "open net", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh services for each case, so the counts and the menu texts start empty.
        ScriptedServices services;
        services.devices = c.devices;
        services.reachable = c.reachable;
        services.pick = c.pick;
        CUpgradeDlg dialog(services, m_Progress, *m_pSettings, &m_HexDir);
        dialog.OnUpdate();
        EXPECT_EQ(services.menuTexts, c.menu);
        EXPECT_EQ(services.messages, c.messages);
        const bool opened = services.Count(c.opened) == 1;
        // When nothing should open, neither the network nor the first device may have been tried;
        // otherwise the expected opening must have happened exactly once.
        EXPECT_TRUE(c.opened.empty() ? services.Count("open net") + services.Count("open usb /dev/a") == 0 : opened);
        if (!c.opened.empty()) {
            EXPECT_EQ(services.Count("load /tmp/update.bin"), 1);
            EXPECT_EQ(g_LinkType, c.opened == "open net" ? LINK_NET : LINK_USB);
            // The bar's upper end has to follow the global maximum that the update reports its
            // position against.
            EXPECT_EQ(dialog.ProgressBar()->GetRangeUpper(), g_UpdateProgressMax.load());
        }
        // Without this the next case would find an update still running and ignore Update.
        // Clearing the link type keeps one case's result from passing for the next.
        g_bFirmwareUpdating = 0;
        g_LinkType = LINK_NONE;
    }
}

TEST_F(UpgradeDlgTest, AFileThatDoesNotLoadOpensNothing)
{
    m_Services.devices = {"/dev/a"};
    m_Services.loads = false;
    CUpgradeDlg dialog(m_Services, m_Progress, *m_pSettings, &m_HexDir);
    // Update must use the text now in the field, not the path the dialog opened with.
    dialog.FileEdit()->setText("/tmp/other.bin");
    dialog.OnUpdate();
    EXPECT_EQ(g_UpdateFilePath, "/tmp/other.bin");
    // The whole list is compared, so it proves the order as well: the old link is closed before
    // the scan, and no opening follows the failed load. A failed load starts no retries either.
    EXPECT_EQ(m_Services.calls, (std::vector<std::string>{"close", "scan", "load /tmp/other.bin"}));
    EXPECT_FALSE(dialog.RetryTimer().isActive());
}

TEST_F(UpgradeDlgTest, UpdateIsIgnoredWhileUpdatingOrRetrying)
{
    CUpgradeDlg dialog(m_Services, m_Progress, *m_pSettings, &m_HexDir);
    // Raised to show that even ignored presses clear it: it must be 0 after the two calls,
    // although no service was asked for anything.
    g_bAwaitModeReply = 1;
    g_bFirmwareUpdating = 1;
    dialog.OnUpdate();
    g_bFirmwareUpdating = 0;
    g_bUpdateRetrying = 1;
    dialog.OnUpdate();
    EXPECT_TRUE(m_Services.calls.empty());
    EXPECT_EQ(g_bAwaitModeReply, 0);
}

TEST_F(UpgradeDlgTest, ADeviceThatComesBackIsTakenByARetry)
{
    m_Services.devices = {"/dev/a"};
    // The first opening fails, which is what starts the retry timer.
    m_Services.opens = false;
    m_Services.retryOpensAt = 6;  // about 3 s after Update
    CUpgradeDlg dialog(m_Services, m_Progress, *m_pSettings, &m_HexDir);
    dialog.OnUpdate();
    ASSERT_TRUE(dialog.RetryTimer().isActive());
    EXPECT_EQ(dialog.RetryTimer().interval(), 500);
    EXPECT_EQ(g_bUpdateRetrying, 1);
    dialog.UpdateButton()->click();  // ignored while retrying
    // The one scan belongs to the first Update; the click during the retries must not add another.
    EXPECT_EQ(m_Services.Count("scan"), 1);
    // The handler is called directly, so the test doesn't wait for the timer and the number of
    // tries is exact.
    for (int i = 0; i < 6; ++i) dialog.OnRetryTimer();
    EXPECT_FALSE(dialog.RetryTimer().isActive());
    EXPECT_EQ(g_bUpdateRetrying, 0);
    EXPECT_EQ(m_Services.Count("retry"), 6);
    // A retry that succeeds must leave the bar and the status line ready for a new run, as a
    // direct opening does.
    EXPECT_EQ(dialog.ProgressBar()->GetRangeUpper(), g_UpdateProgressMax.load());
    EXPECT_EQ(dialog.ProgressBar()->GetPos(), 0);
    EXPECT_TRUE(dialog.StatusLine()->WindowText().isEmpty());
}

TEST_F(UpgradeDlgTest, TheTwentyFirstRetryIsTheLast)
{
    m_Services.opens = false;
    m_Services.reachable = true;
    CUpgradeDlg dialog(m_Services, m_Progress, *m_pSettings, &m_HexDir);
    dialog.OnUpdate();
    ASSERT_TRUE(dialog.RetryTimer().isActive());
    // The bound of 30 ends the test even if the timer never stops. As expected, the loop leaves
    // after 21 calls: 20 ordinary retries and a last one announced as such, about 10.5 s at 500 ms
    // each.
    for (int i = 0; i < 30 && dialog.RetryTimer().isActive(); ++i) dialog.OnRetryTimer();
    EXPECT_EQ(m_Services.Count("retry"), 20);
    EXPECT_EQ(m_Services.Count("last try"), 1);
    EXPECT_FALSE(dialog.RetryTimer().isActive());
    EXPECT_EQ(g_bUpdateRetrying, 0);
    EXPECT_EQ(dialog.StatusLine()->WindowText(), QString("The firmware update failed"));
}

TEST_F(UpgradeDlgTest, QuitDuringTheRunAsksFirst)
{
    m_Services.devices = {"/dev/a"};
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        m_Services.answer = answer;
        // Both rounds share the same services, so the records of the first are cleared before the
        // second counts its own.
        m_Services.calls.clear();
        m_Services.messages.clear();
        CUpgradeDlg dialog(m_Services, m_Progress, *m_pSettings, &m_HexDir);
        dialog.show();
        dialog.OnUpdate();
        // Quit asks its question only while an update runs, so the rest would mean nothing if the
        // update had not started.
        ASSERT_EQ(g_bFirmwareUpdating, 1);
        QTest::mouseClick(dialog.QuitButton(), Qt::LeftButton);
        ASSERT_EQ(m_Services.messages.size(), 1u);
        EXPECT_EQ(m_Services.messages[0],
                  "Update is not completed, will be forced to exit the damaged equipment, whether to exit?");
        // No keeps the dialog open and the update running; yes aborts once and closes it. In both
        // cases the aborting flag must be down again afterwards.
        EXPECT_EQ(dialog.isVisible(), answer == IDNO);
        EXPECT_EQ(m_Services.Count("abort"), answer == IDYES ? 1 : 0);
        EXPECT_EQ(g_bFirmwareUpdating, answer == IDYES ? 0 : 1);
        EXPECT_EQ(g_bUpdateAborting, 0);
        // After a no the update still counts as running, and the next round's Update would be
        // ignored.
        g_bFirmwareUpdating = 0;
    }
}

TEST_F(UpgradeDlgTest, QuitWhileRetryingStopsTheRetries)
{
    m_Services.devices = {"/dev/a"};
    m_Services.opens = false;
    CUpgradeDlg dialog(m_Services, m_Progress, *m_pSettings, &m_HexDir);
    dialog.show();
    dialog.OnUpdate();
    ASSERT_TRUE(dialog.RetryTimer().isActive());
    dialog.close();  // the close box goes through Quit
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.RetryTimer().isActive());
    EXPECT_EQ(g_bUpdateRetrying, 0);
    // Nothing has been opened yet while the dialog is retrying, so it closes without asking.
    EXPECT_TRUE(m_Services.messages.empty());
}

TEST_F(UpgradeDlgTest, BrowseRemembersTheFolderOnlyOfABinFile)
{
    QDir(m_Dir.path()).mkdir("files");
    const QString folder = m_Dir.filePath("files");
    const QString key = QString::fromLatin1(g_RegDspMcu.key);
    struct Case {
        const char* file;
        bool remembered;
    };
    // The ending is compared with its case: both files are taken as the update file, but the
    // folder is remembered only for the one ending in lower-case "bin".
    for (const Case& c : {Case{"update.BIN", false}, Case{"update.bin", true}}) {
        SCOPED_TRACE(c.file);
        // Removes what an earlier round stored, so reading back "none" proves that nothing was
        // written this time.
        m_pSettings->Remove(key, "Path");
        m_HexDir = m_Dir.path();
        m_Services.chosenFile = folder + "/" + c.file;
        CUpgradeDlg dialog(m_Services, m_Progress, *m_pSettings, &m_HexDir);
        dialog.OnBrowse();
        EXPECT_EQ(m_Services.askedFolder, m_Dir.path());
        EXPECT_EQ(QString::fromStdString(g_UpdateFilePath), m_Services.chosenFile);
        EXPECT_EQ(dialog.FileEdit()->text(), m_Services.chosenFile);
        EXPECT_EQ(m_HexDir, c.remembered ? folder : m_Dir.path());
        EXPECT_EQ(m_pSettings->ReadString(key, "Path", "none"), c.remembered ? folder : QString("none"));
    }
    m_Services.chosenFile.clear();  // cancelled: the path stays
    CUpgradeDlg dialog(m_Services, m_Progress, *m_pSettings, &m_HexDir);
    dialog.OnBrowse();
    // The path is still the one chosen in the last round of the loop.
    EXPECT_EQ(QString::fromStdString(g_UpdateFilePath), folder + "/update.bin");
}

TEST_F(UpgradeDlgTest, TheRememberedFileIsReadOrCreated)
{
    const QString key = QString::fromLatin1(g_RegDspMcu.key);
    ReadFirmwarePathSetting(*m_pSettings, &m_HexDir);  // missing: written from the present values
    EXPECT_EQ(m_pSettings->ReadString(key, "Name"), QString("/tmp/update.bin"));
    EXPECT_EQ(m_pSettings->ReadString(key, "Path"), m_Dir.path());

    m_pSettings->WriteString(key, "Name", "/data/new.bin");
    // This folder was never created. A stored folder that doesn't exist is replaced by the user's
    // documents folder, while the stored file name is taken as it is.
    m_pSettings->WriteString(key, "Path", m_Dir.filePath("gone"));
    ReadFirmwarePathSetting(*m_pSettings, &m_HexDir);
    EXPECT_EQ(g_UpdateFilePath, "/data/new.bin");
    EXPECT_EQ(m_HexDir, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

TEST_F(UpgradeDlgTest, TheWorkersProgressArrivesOnTheDialogsThread)
{
    // Set before Update, because the worker reads this same maximum back as its upper bound.
    g_UpdateProgressMax = 50;
    m_Services.devices = {"/dev/a"};
    CUpgradeDlg dialog(m_Services, m_Progress, *m_pSettings, &m_HexDir);
    dialog.OnUpdate();
    ILinkProgress& progress = m_Progress;
    // The worker uses the progress object through its interface and never touches a control. The
    // position starts at 0, so adding 7 must put the bar at 7.
    std::thread worker([&progress] {
        progress.SetUpdatePosition(progress.GetUpdatePosition() + 7);
        progress.SetUpdateStatusText("Programming Do not interrupt");
        EXPECT_EQ(progress.GetUpdateUpperBound(), 50);
    });
    worker.join();
    // The worker has finished, but its reports wait in this thread's event queue; the controls
    // change only once the queue is processed.
    QApplication::processEvents();
    EXPECT_EQ(dialog.ProgressBar()->GetPos(), 7);
    EXPECT_EQ(dialog.StatusLine()->WindowText(), QString("Programming Do not interrupt"));
}

}  // namespace
