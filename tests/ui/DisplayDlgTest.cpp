/*
 * Checks the transfer progress window and the way a worker thread's progress reaches the bars. The
 * dialog follows the global g_bTransferActive: ShowProgress opens it and disables the window it
 * stands over, and each OnTimer call goes on or finishes according to the flag. The tests call
 * OnTimer by hand, so none of them waits for the 200 ms timer. CTransferProgress is tested apart
 * from the dialog, with a real thread and with bars that change when the event loop runs.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <thread>

#include "controls/FontStatic.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "link/ui/DisplayDlg.h"
#include "link/ui/TransferProgress.h"
#include "model/TextPair.h"

namespace {

class DisplayDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetLinkState();
        g_bChinese = 0;
        m_Owner.resize(400, 300);
        m_Owner.show();
    }
    void TearDown() override { g_bChinese = 0; }

    QWidget m_Owner;
    CDisplayDlg m_Dialog{&m_Owner};
};

TEST_F(DisplayDlgTest, ATransferShowsTheDialogOverItsOwnerUntilTheFlagIsCleared)
{
    g_bTransferActive = 1;
    m_Dialog.ShowProgress(0);
    EXPECT_TRUE(m_Dialog.isVisible());
    EXPECT_FALSE(m_Owner.isEnabled());
    EXPECT_EQ(m_Dialog.Label()->Text(), QString("Data transmission"));
    EXPECT_EQ(m_Dialog.windowTitle(), QString("Data transmission"));
    EXPECT_EQ(m_Dialog.Timer().interval(), 200);

    // The label blinks while the transfer runs.
    m_Dialog.OnTimer();
    EXPECT_EQ(m_Dialog.Label()->ShownTextColor(), QColor(0, 0, 128));
    m_Dialog.OnTimer();
    EXPECT_EQ(m_Dialog.Label()->ShownTextColor(), QColor(255, 0, 0));
    EXPECT_TRUE(m_Dialog.isVisible());

    g_bTransferActive = 0;
    // In mode 0 the first tick after the flag falls closes the window; the factory reset below
    // holds it longer.
    m_Dialog.OnTimer();
    EXPECT_FALSE(m_Dialog.isVisible());
    EXPECT_TRUE(m_Owner.isEnabled());
    EXPECT_EQ(m_Dialog.Label()->Text(), QString("End of data transmission"));
}

TEST_F(DisplayDlgTest, EnterEscAndCloseLeaveItOpen)
{
    g_bTransferActive = 1;
    m_Dialog.ShowProgress(0);
    QTest::keyClick(&m_Dialog, Qt::Key_Escape);
    QTest::keyClick(&m_Dialog, Qt::Key_Return);
    m_Dialog.close();
    EXPECT_TRUE(m_Dialog.isVisible());
    // The link going down hides it at once.
    m_Dialog.HideProgress();
    EXPECT_FALSE(m_Dialog.isVisible());
    EXPECT_TRUE(m_Owner.isEnabled());
}

TEST_F(DisplayDlgTest, TheFactoryResetCreepsToTwoShortOfTheEndAndHoldsTheFullBar)
{
    QWidget advanced;
    // In mode 1 the window given here is disabled in place of the owner.
    m_Dialog.SetOverDialogs(&advanced, nullptr);
    g_bChinese = 1;
    m_Dialog.BeginFactoryReset();
    g_bTransferActive = 1;
    m_Dialog.ShowProgress(1);
    EXPECT_FALSE(advanced.isEnabled());
    EXPECT_TRUE(m_Owner.isEnabled());
    EXPECT_EQ(m_Dialog.Label()->Text(), QString::fromUtf8("正在恢复出厂设置"));
    EXPECT_EQ(m_Dialog.windowTitle(), QString::fromUtf8("高级"));
    // 150 ticks are more than the bar needs, so 108 shows that it waits there for the flag instead
    // of running on to 110.
    for (int tick = 0; tick < 150; ++tick) m_Dialog.OnTimer();
    EXPECT_EQ(m_Dialog.Progress()->GetPos(), 108);

    g_bTransferActive = 0;
    int ticks = 0;
    // The cap of 100 makes a dialog that stays open fail the count below instead of hanging the
    // test. The expected 13 ticks are 2.6 s at 200 ms each.
    while (m_Dialog.isVisible() && ticks < 100) {
        m_Dialog.OnTimer();
        ++ticks;
    }
    EXPECT_EQ(m_Dialog.Progress()->GetPos(), 110);
    EXPECT_EQ(ticks, 13);  // the full bar stays about two seconds
    EXPECT_EQ(m_Dialog.Label()->Text(), QString::fromUtf8("恢复出厂设置成功"));
    EXPECT_TRUE(advanced.isEnabled());
}

TEST_F(DisplayDlgTest, AnOwnerDialogGoneMeanwhileIsLeftAlone)
{
    auto* program = new QWidget;
    m_Dialog.SetOverDialogs(nullptr, program);
    g_bTransferActive = 1;
    m_Dialog.ShowProgress(1);
    EXPECT_FALSE(program->isEnabled());
    // Deleted while still disabled: HideProgress would otherwise enable it again, so the dialog
    // has to notice that it is gone.
    delete program;
    m_Dialog.HideProgress();
    EXPECT_EQ(m_Dialog.DisabledWindow(), nullptr);
}

TEST(TransferProgressTest, TheWorkersPositionsReachTheBarsOnlyThroughTheEventLoop)
{
    CGradientProgressCtrl transfer(2777), update(2777);
    CTransparentStatic status(1886);
    CTransferProgress progress;
    progress.SetTransferBar(&transfer);
    update.SetRange(0, 40);
    progress.SetUpdateWindows(&update, &status);
    transfer.SetRange(0, 90);

    std::thread worker([&progress] {
        progress.SetTransferPosition(37);
        progress.SetUpdatePosition(12);
        progress.SetUpdateStatusText("Updating");
        // The worker reads back 12 before the event loop has moved the bar, so the answer cannot
        // depend on the bar's own position.
        EXPECT_EQ(progress.GetUpdatePosition(), 12);
        EXPECT_EQ(progress.GetUpdateUpperBound(), 40);
    });
    // The main thread waits here without running events, so the worker's updates are still queued
    // when the next two checks look at the windows.
    worker.join();
    EXPECT_EQ(transfer.GetPos(), 0);
    EXPECT_TRUE(status.WindowText().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(transfer.GetPos(), 37);
    EXPECT_EQ(update.GetPos(), 12);
    EXPECT_EQ(status.WindowText(), QString("Updating"));

    // A window that has gone takes nothing.
    progress.SetUpdateWindows(nullptr, nullptr);
    progress.SetUpdateStatusText("late");
    QCoreApplication::processEvents();
    EXPECT_EQ(status.WindowText(), QString("Updating"));
}

}  // namespace
