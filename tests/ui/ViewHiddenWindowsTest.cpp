// What the main view's first update creates and never shows: the data monitor, the closing
// helper and the input menu.

#include <gtest/gtest.h>

#include <QMenu>

#include "app/CaptionView.h"
#include "app/LockDataDlg.h"
#include "ui/DialogScript.h"
#include "ui/ShellTestSupport.h"

namespace {

class ViewHiddenWindowsTest : public ProgramFixture {};

TEST_F(ViewHiddenWindowsTest, TheFirstUpdateCreatesTheMonitorAndHelperHidden)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(g_pDataMonitorDlg, nullptr);
    EXPECT_EQ(g_pDataMonitorDlg->parentWidget(), &View());
    EXPECT_FALSE(g_pDataMonitorDlg->isVisible());
    // The helper is looked up by its object name. IsCreated and isVisible are checked separately
    // because the window has to exist without being on screen.
    const auto* helper = View().findChild<CMsgBox*>(QString::fromLatin1(CMsgBox::kWindowName));
    ASSERT_NE(helper, nullptr);
    EXPECT_TRUE(helper->IsCreated());
    EXPECT_FALSE(helper->isVisible());

    // Destroying the application destroys the view and, through Qt's parent ownership, the
    // monitor. The global has to become null with it, or later code would take a dead window for a
    // live one. The helper pointer must not be used after this line.
    m_pApp.reset();
    EXPECT_EQ(g_pDataMonitorDlg, nullptr);  // gone with the view
}

TEST_F(ViewHiddenWindowsTest, TheInputMenuHoldsItsTwoItemsAndIsNeverShown)
{
    ASSERT_TRUE(Start());
    QMenu* menu = View().InputMenu();
    ASSERT_NE(menu, nullptr);
    // Fatal on a mismatch, because the next lines index both entries.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->data().toInt(), ID_INPUT_MENU_1);
    EXPECT_EQ(menu->actions()[1]->data().toInt(), ID_INPUT_MENU_2);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(ViewHiddenWindowsTest, OpenReachesTheMonitorTheStartPageAndTheNotice)
{
    ASSERT_TRUE(Start({"--lang", "en", "--open", "data-monitor"}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(g_pDataMonitorDlg->isVisible());

    // The new application is constructed before the assignment destroys the old one, so both exist
    // for a moment.
    m_pApp = std::make_unique<CTavrinApp>(std::make_unique<LinkServicesRecorder>());
    ASSERT_TRUE(Start({"--lang", "en", "--open", "start-page"}));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    // With the start page open there is no main view: View() is null and CaptionView() holds the
    // window instead.
    EXPECT_EQ(m_pApp->View(), nullptr);
    ASSERT_NE(m_pApp->CaptionView(), nullptr);
    EXPECT_TRUE(m_pApp->CaptionView()->isVisible());

    // Set up before the start, so that the notice is accepted as soon as it appears and does not
    // wait for a user.
    ScriptedDialogs dialogs([](QDialog& dialog) { dialog.accept(); });
    m_pApp = std::make_unique<CTavrinApp>(std::make_unique<LinkServicesRecorder>());
    ASSERT_TRUE(Start({"--lang", "zh", "--open", "notice"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.m_nShown, 1);
    EXPECT_EQ(dialogs.m_Caption, "Sorv Software");
}

}  // namespace
