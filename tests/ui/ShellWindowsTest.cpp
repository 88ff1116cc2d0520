/*
 * Tests the program's small windows one by one, without starting the program: the data monitor,
 * the timed message box, the about box, the notice and the splash picture. They are built directly
 * on the stack, except the splash, which is reached through static calls and exists at most once.
 * Time is replaced where possible: the monitor gets a counter of the test's own, and the message
 * box's timer action is called by hand. The language and the splash state are global, so the
 * fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/AboutDlg.h"
#include "app/LockDataDlg.h"
#include "app/MsgBox.h"
#include "app/SplashWnd.h"
#include "app/WarnDlg.h"
#include "controls/TransparentStatic.h"
#include "model/NumberText.h"
#include "model/TextPair.h"
#include "ui/MessageBox.h"

namespace {

class ShellWindowsTest : public testing::Test {
protected:
    // Hiding comes first and disabling second, so the next test finds no splash and has to enable
    // it itself.
    void TearDown() override
    {
        g_bChinese = 0;
        CSplashWnd::HideSplash();
        CSplashWnd::EnableSplash(false);
    }
};

TEST_F(ShellWindowsTest, MonitorAppendsWithoutFlagsRunOnInOneLine)
{
    CLockDataDlg monitor;
    // The last two arguments are flags: the first adds the time stamp, the second ends the line.
    // With both 0 the text is appended as it is.
    monitor.AppendSent("A1 72", 0, 0);
    monitor.AppendSent("A1 72", 0, 0);
    EXPECT_EQ(monitor.SentBox()->toPlainText(), "A1 72A1 72");
    EXPECT_TRUE(monitor.ReceivedBox()->toPlainText().isEmpty());
    // The received box takes the same flags, and here each text ends its line, the last one
    // included.
    monitor.AppendReceived(QStringLiteral("EE"), 0, 1);
    monitor.AppendReceived(QStringLiteral("EF"), 0, 1);
    EXPECT_EQ(monitor.ReceivedBox()->toPlainText(), "EE\nEF\n");
}

TEST_F(ShellWindowsTest, MonitorStampIsTheCounterInSecondsSinceItsStart)
{
    CLockDataDlg monitor;
    // g_PerfFrequency is the number of ticks in a second, so this is 2.5 seconds, shown as
    // 2.500000.
    int64_t now = g_PerfFrequency * 5 / 2;
    // The lambda holds now by reference, so assigning to it later moves the monitor's clock.
    monitor.SetCounter([&now] { return now; });
    monitor.AppendSent("72", 1, 1);
    now = g_PerfFrequency * 3;
    monitor.AppendSent("73", 1, 0);
    EXPECT_EQ(monitor.SentBox()->toPlainText(), QString::fromUtf8("72 (延时(秒)=2.500000 )\n73 (延时(秒)=3.000000 )"));
}

TEST_F(ShellWindowsTest, MonitorKeepsItsLastLineInViewAndClearEmptiesBothBoxes)
{
    CLockDataDlg monitor;
    monitor.show();
    // Sixty lines are more than the box can show. The check that maximum is above 0 proves this;
    // otherwise value and maximum would be equal without any scrolling.
    for (int i = 0; i < 60; ++i) monitor.AppendReceived(QString::number(i), 0, 1);
    const QScrollBar* bar = monitor.ReceivedBox()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    // Puts text in the other box too, so the one click has something to clear in both.
    monitor.AppendSent("x", 0, 0);
    QTest::mouseClick(monitor.ClearButton(), Qt::LeftButton);
    EXPECT_TRUE(monitor.SentBox()->toPlainText().isEmpty());
    EXPECT_TRUE(monitor.ReceivedBox()->toPlainText().isEmpty());

    monitor.hide();
    // Text added while the window is hidden must be gone when ShowCleared brings it up.
    monitor.AppendSent("y", 0, 0);
    monitor.ShowCleared();
    EXPECT_TRUE(monitor.isVisible());
    EXPECT_TRUE(monitor.SentBox()->toPlainText().isEmpty());
}

TEST_F(ShellWindowsTest, MonitorLabelsAndSpareEditsInBothLanguages)
{
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        CLockDataDlg monitor;
        EXPECT_EQ(monitor.windowTitle(), "Lock");
        // findChildren lists direct children in the order they were added, so the label of the
        // sent box has to be created first.
        const QList<QLabel*> labels = monitor.findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 2);
        EXPECT_EQ(labels[0]->text(), QString::fromUtf8(chinese ? "写数据" : "Write data"));
        EXPECT_EQ(labels[1]->text(), QString::fromUtf8(chinese ? "读数据" : "Read data"));
        // The global pointers must follow the newest monitor: each pass builds another one, and
        // the edits die with their parent.
        EXPECT_EQ(g_pMonitorEdit1->parent(), &monitor);
        EXPECT_EQ(g_pMonitorEdit2->parent(), &monitor);
    }
}

TEST_F(ShellWindowsTest, MonitorControlsLieInsideTheBoxWithoutOverlap)
{
    CLockDataDlg monitor;
    const int ids[] = {CLockDataDlg::IDC_SENT,           CLockDataDlg::IDC_RECEIVED, CLockDataDlg::IDC_SENT_LABEL,
                       CLockDataDlg::IDC_RECEIVED_LABEL, CLockDataDlg::IDC_CLEAR,    CLockDataDlg::IDC_SPARE_1,
                       CLockDataDlg::IDC_SPARE_2};
    // Each control is compared with the six others, in both directions. A control added to the
    // dialog has to be added to ids as well, or it is not checked.
    for (int a : ids) {
        EXPECT_TRUE(monitor.rect().contains(CLockDataDlg::ControlRect(a))) << a;
        for (int b : ids)
            if (a != b) {
                EXPECT_FALSE(CLockDataDlg::ControlRect(a).intersects(CLockDataDlg::ControlRect(b))) << a << b;
            }
    }
}

TEST_F(ShellWindowsTest, MsgBoxIsCreatedOnceAsAHiddenZeroSizeChild)
{
    // Declared before its children, so they are destroyed first and detach themselves. In the
    // other order the parent would delete objects that live on the stack.
    QWidget view;
    CMsgBox box;
    EXPECT_FALSE(box.IsCreated());
    EXPECT_TRUE(box.Create(&view));
    // A second Create is refused and leaves the first window and its parent in place.
    EXPECT_FALSE(box.Create(&view));
    EXPECT_EQ(box.parentWidget(), &view);
    EXPECT_EQ(box.objectName(), CMsgBox::kWindowName);
    EXPECT_TRUE(box.size().isEmpty());
    // The view itself is never shown, so isVisible would be false in any case. isVisibleTo tells
    // whether the box would appear along with its parent.
    EXPECT_FALSE(box.isVisibleTo(&view));

    // The constructor with a parent creates the window at once and keeps the text, with no call to
    // Create.
    CMsgBox atOnce(&view, QStringLiteral("text"));
    EXPECT_TRUE(atOnce.IsCreated());
    EXPECT_EQ(atOnce.Text(), "text");
}

// Leaves the box open as a user who does nothing, then does what the helper's timer does.
class TimerCloses : public IMessageBoxPresenter {
public:
    // Keeps only a reference, so the helper must outlive the presenter.
    explicit TimerCloses(const CMsgBox& helper) : m_Helper(helper) { SetMessageBoxPresenter(this); }
    ~TimerCloses() override { SetMessageBoxPresenter(nullptr); }
    void Present(CMessageBox& box) override
    {
        box.show();
        // Enter goes to whatever has the focus, so the box is made active and its button focused
        // before the key is sent.
        QApplication::setActiveWindow(&box);
        box.OkButton()->setFocus();
        text = box.TextStatic()->text();
        // Read while the box is being presented: the timer has to be armed before that, since a
        // modal box would hold up whatever comes after it.
        timerArmed = m_Helper.CloseTimer().isActive();
        // Does the timer's work directly, so the test does not wait out the interval.
        CMsgBox::PressEnter();
        closed = !box.isVisible();
    }
    QString text;
    bool timerArmed = false;
    bool closed = false;

private:
    const CMsgBox& m_Helper;
};

TEST_F(ShellWindowsTest, MsgBoxPressesEnterOneSecondAfterShowingABox)
{
    QWidget view;
    CMsgBox helper;
    helper.Create(&view);
    TimerCloses presenter(helper);
    // Returns after Present has run, so the presenter's fields are filled in by the next line.
    helper.ShowTimed(QStringLiteral("Saved"));
    EXPECT_EQ(presenter.text, "Saved");
    EXPECT_TRUE(presenter.timerArmed);
    EXPECT_EQ(helper.CloseTimer().interval(), CMsgBox::kCloseAfterMs);
    EXPECT_TRUE(helper.CloseTimer().isSingleShot());
    EXPECT_TRUE(presenter.closed);  // Enter at the focus closed the box
}

TEST_F(ShellWindowsTest, AboutBoxInBothLanguages)
{
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        CAboutDlg box;
        EXPECT_EQ(box.windowTitle(), QString::fromUtf8(chinese ? "帮助" : "About"));
        EXPECT_EQ(box.VersionStatic()->text(), "TZ-812 Version 1.0");
        box.show();
        QTest::mouseClick(box.OkButton(), Qt::LeftButton);
        EXPECT_FALSE(box.isVisible());
        // The result stays readable after the box has closed.
        EXPECT_EQ(box.result(), QDialog::Accepted);
    }
}

TEST_F(ShellWindowsTest, NoticeShowsItsMessageAndOneQuitButton)
{
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        CWarnDlg notice;
        notice.SetMessage(QStringLiteral("Device busy"));
        // Called by hand because the notice is opened with show. The message is set first, so that
        // it is there when the texts are filled in.
        notice.OnInitDialog();
        EXPECT_EQ(notice.windowTitle(), "Sorv Software");
        EXPECT_EQ(notice.TextStatic()->WindowText(), "Device busy");
        EXPECT_EQ(notice.OkButton()->text(), QString::fromUtf8(chinese ? "退出" : "Quit"));
        EXPECT_EQ(notice.findChildren<QPushButton*>().size(), 1);
        notice.show();
        QTest::mouseClick(notice.OkButton(), Qt::LeftButton);
        EXPECT_FALSE(notice.isVisible());
        EXPECT_EQ(notice.result(), QDialog::Accepted);
    }
}

// Writes a 64 by 40 picture, a size the splash window is later compared with. The file goes away
// with dir, so dir must outlive its use.
QString WriteSplashFile(const QTemporaryDir& dir)
{
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(QStringLiteral("splash.png"));
    image.save(path);
    return path;
}

TEST_F(ShellWindowsTest, SplashRefusesWhileDisabledShownOrWithoutAPicture)
{
    QTemporaryDir dir;
    const QString file = WriteSplashFile(dir);
    EXPECT_FALSE(CSplashWnd::ShowSplash(1000, file, nullptr));  // disabled
    EXPECT_EQ(CSplashWnd::Instance(), nullptr);

    // Enabled from here on, so each refusal below has one cause of its own: no time, an empty
    // path, a file that does not exist.
    CSplashWnd::EnableSplash(true);
    EXPECT_FALSE(CSplashWnd::ShowSplash(0, file, nullptr));
    EXPECT_FALSE(CSplashWnd::ShowSplash(1000, QString(), nullptr));
    EXPECT_FALSE(CSplashWnd::ShowSplash(1000, dir.filePath(QStringLiteral("none.png")), nullptr));
    EXPECT_EQ(CSplashWnd::Instance(), nullptr);

    ASSERT_TRUE(CSplashWnd::ShowSplash(1000, file, nullptr));
    CSplashWnd* shown = CSplashWnd::Instance();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->size(), QSize(64, 40));
    // While a splash is up, a second one is refused and the first stays, as the unchanged pointer
    // shows.
    EXPECT_FALSE(CSplashWnd::ShowSplash(1000, file, nullptr));
    EXPECT_EQ(CSplashWnd::Instance(), shown);
}

TEST_F(ShellWindowsTest, SplashHidesWhenItsTimeIsUp)
{
    QTemporaryDir dir;
    CSplashWnd::EnableSplash(true);
    ASSERT_TRUE(CSplashWnd::ShowSplash(30, WriteSplashFile(dir), nullptr));
    EXPECT_EQ(CSplashWnd::Instance()->HideTimer().interval(), 30);
    EXPECT_TRUE(CSplashWnd::Instance()->isVisible());
    // Runs the event loop until the 30 ms timer has removed the instance, for at most two seconds.
    QTRY_COMPARE_WITH_TIMEOUT(CSplashWnd::Instance(), nullptr, 2000);
}

TEST_F(ShellWindowsTest, AKeyPressWhileASplashIsShownOnlyHidesIt)
{
    QTemporaryDir dir;
    CSplashWnd::EnableSplash(true);
    QLineEdit field;
    field.show();
    field.setFocus();
    // A minute is far longer than the test takes, so it is the key and not the timer that hides
    // the splash.
    ASSERT_TRUE(CSplashWnd::ShowSplash(60000, WriteSplashFile(dir), &field));
    QTest::keyClick(&field, Qt::Key_A);
    EXPECT_EQ(CSplashWnd::Instance(), nullptr);
    EXPECT_TRUE(field.text().isEmpty());  // the key did not reach the window
    // With the splash gone, keys reach the field again: it holds only "b", the first key having
    // been swallowed.
    QTest::keyClick(&field, Qt::Key_B);
    EXPECT_EQ(field.text(), "b");

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // The return value tells whether the event was consumed: false lets it go on to its window,
    // true means that it only hid the splash.
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&press));  // nothing shown
    ASSERT_TRUE(CSplashWnd::ShowSplash(60000, WriteSplashFile(dir), &field));
    EXPECT_TRUE(CSplashWnd::PreTranslateAppMessage(&press));
    EXPECT_EQ(CSplashWnd::Instance(), nullptr);
}

}  // namespace
