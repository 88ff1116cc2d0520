/*
 * Checks how key presses carry the focus through the fields of the output page, and that the band
 * label and the graph highlight follow it. Most tests set up the global speaker map and a model,
 * refresh the page so that fields show or hide, focus a field by its id and press keys. The moves
 * are then read back from the application's focus widget. The last test drives the whole program
 * instead and sends its keys to the graph, outside the edit fields. The speaker map and the
 * current page are globals, so the page fixture resets its state before each page is built.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTest>

#include <memory>
#include <vector>

#include "OutputPageSetup.h"
#include "ShellTestSupport.h"
#include "app/TavrinView.h"
#include "app/UiState.h"
#include "controls/CFStatic.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "link/LinkReset.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/ModelState.h"
#include "model/SpeakerMap.h"
#include "pages/OutRoute_Dlg.h"
#include "pages/OutputDlg.h"
#include "pages/rules/OutputNavigation.h"

namespace {

using namespace OutputNavigation;

// The page over its own model with the positions of outputs 1 and 2 placed (delay fields 6001
// and 6004), driven by real key presses.
class OutputNavigationPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        ResetUiState();
        m_pModel = std::make_unique<CKTV_Data>();
        // Types 6 and 12 stand at fields 6001 and 6004; 0 leaves the other four outputs without a
        // position. The map must be filled before the page opens, because opening refreshes every
        // channel from it.
        const uint8_t types[6] = {6, 12, 0, 0, 0, 0};
        std::copy(std::begin(types), std::end(types), g_SpeakerMap.channelType);
        m_pPage = OpenOutputPage(*m_pModel);
    }
    // The page goes before the model it is attached to; the member order below gives the same
    // sequence.
    void TearDown() override { m_pPage.reset(); }

    QWidget* Field(int id) const { return m_pPage->Control(id); }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Pump()
    {
        // Several passes, so that a message posted while another is being handled can also arrive
        // before the checks.
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    }
    // A key in the field that has the focus; the page handles what it posts.
    static void Press(Qt::Key key)
    {
        // The focus is looked up afresh for each key, so successive presses continue from wherever
        // the last one landed.
        QTest::keyClick(Focus(), key);
        Pump();
    }
    void ExpectBandLit(int band)
    {
        // Label and graph must agree on the zero-based band: band 4 means label 5284 and highlight
        // 4.
        EXPECT_EQ(static_cast<QWidget*>(m_pPage->LitLabel()), Field(5280 + band));
        EXPECT_EQ(m_pPage->Graph()->Highlight(), band);
    }

    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<COutputDlg> m_pPage;
};

TEST_F(OutputNavigationPageTest, ArrowsTabAndEnterMoveThroughTheShownFields)
{
    ASSERT_TRUE(Field(6001)->isVisibleTo(m_pPage.get()));
    ASSERT_TRUE(Field(6004)->isVisibleTo(m_pPage.get()));
    // With 6002 hidden, Right from 6001 has to land directly on 6004.
    ASSERT_FALSE(Field(6002)->isVisibleTo(m_pPage.get()));
    Field(6001)->setFocus();
    Press(Qt::Key_Right);
    EXPECT_EQ(Focus(), Field(6004));
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), Field(5200));
    ExpectBandLit(0);
    Press(Qt::Key_Left);
    EXPECT_EQ(Focus(), Field(6004));
    EXPECT_EQ(m_pPage->LitLabel(), nullptr);
    Press(Qt::Key_Left);
    // The first Left goes from 6004 to 6001, the second from there to the master field.
    Press(Qt::Key_Left);
    EXPECT_EQ(Focus(), Field(kMasterField));

    // Enter goes down the band table: band 4's gain to band 5's frequency.
    Field(5003)->setFocus();
    Press(Qt::Key_Return);
    EXPECT_EQ(Focus(), Field(5204));
    ExpectBandLit(4);
    // Other keys stay in the field.
    Press(Qt::Key_5);
    EXPECT_EQ(Focus(), Field(5204));
}

TEST_F(OutputNavigationPageTest, ALowShelfFirstBandsQIsSkipped)
{
    m_pModel->GetOutput(0)->GetBand(0)->SetType(FILTER_LOW_SHELF);
    // The new type is set on the model only; the refresh makes the page hide 4500.
    m_pPage->RefreshPage();
    ASSERT_FALSE(Field(4500)->isVisibleTo(m_pPage.get()));
    Field(5209)->setFocus();
    Press(Qt::Key_Right);
    EXPECT_EQ(Focus(), Field(4501));
    ExpectBandLit(1);
}

TEST_F(OutputNavigationPageTest, TheLockedMapSkipsTheStripOfAnOutputWithoutType)
{
    // The lock disables the strip of every output without a speaker type: output 1's.
    const uint8_t types[6] = {SPK_NONE, 12, 15, 18, 22, 23};
    std::copy(std::begin(types), std::end(types), g_SpeakerMap.channelType);
    m_pPage->RefreshAllChannels();
    // The call goes to all six strips, yet only the one without a type ends up disabled.
    for (int i = 0; i < 6; ++i) m_pPage->Strip(i).EnableStrip(0);
    ASSERT_FALSE(m_pPage->Strip(0).isEnabled());
    ASSERT_TRUE(m_pPage->Strip(1).isEnabled());
    Field(kHighPassField)->setFocus();
    Press(Qt::Key_Right);
    EXPECT_EQ(Focus(), Field(kLowPassField));
    EXPECT_EQ(m_pPage->Graph()->Highlight(), kGraphLowPass);
    Press(Qt::Key_Right);
    EXPECT_EQ(Focus(), m_pPage->Strip(1).LevelEdit());
    EXPECT_EQ(m_pPage->Graph()->Highlight(), -1);
    // The strips forward their fields' keys: Tab to the next strip, Left back to the low-pass.
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), m_pPage->Strip(2).LevelEdit());
    Press(Qt::Key_Left);
    // Strip 2 to strip 1, then past the disabled strip 0 to the low-pass field.
    Press(Qt::Key_Left);
    EXPECT_EQ(Focus(), Field(kLowPassField));

    // The strip searches: 1 when no enabled strip lies that way, and the focus stays.
    EXPECT_EQ(m_pPage->FocusPrevStrip(1), 1);
    EXPECT_EQ(Focus(), Field(kLowPassField));
    // 6 is one past the last strip, so the search begins at strip 5. Likewise -1 below begins at
    // strip 0, which is disabled, and ends on strip 1.
    EXPECT_EQ(m_pPage->FocusPrevStrip(6), 0);
    EXPECT_EQ(Focus(), m_pPage->Strip(5).LevelEdit());
    EXPECT_EQ(m_pPage->FocusNextStrip(5), 1);
    EXPECT_EQ(m_pPage->FocusNextStrip(-1), 0);
    EXPECT_EQ(Focus(), m_pPage->Strip(1).LevelEdit());
}

TEST_F(OutputNavigationPageTest, Output5InGeqModeWalksItsEightGains)
{
    // The mode is set before the channel is selected, so that the page shows output 5 already in
    // it: gains 5000 to 5007 remain, 5008 is hidden.
    m_pModel->GetOutput(4)->SetGeqMode(1);
    m_pPage->SelectChannel(4);
    ASSERT_FALSE(Field(5200)->isVisibleTo(m_pPage.get()));
    ASSERT_FALSE(Field(5008)->isVisibleTo(m_pPage.get()));
    Field(6004)->setFocus();
    Press(Qt::Key_Right);
    EXPECT_EQ(Focus(), Field(5000));
    ExpectBandLit(0);
    Press(Qt::Key_Return);
    EXPECT_EQ(Focus(), Field(5001));
    Field(5007)->setFocus();
    Press(Qt::Key_Right);
    EXPECT_EQ(Focus(), Field(kHighPassField));
    Press(Qt::Key_Left);
    EXPECT_EQ(Focus(), Field(5007));
    ExpectBandLit(7);
}

TEST_F(OutputNavigationPageTest, TheFirstFieldTakesTheFocusOnlyFromOutsideAnEdit)
{
    // Focus on the page itself counts as outside an edit, so the request may move it; from 5005
    // below it must not.
    m_pPage->setFocus();
    m_pPage->FocusFirstEditField();
    Pump();
    EXPECT_EQ(Focus(), Field(6001));
    Field(5005)->setFocus();
    m_pPage->FocusFirstEditField();
    Pump();
    EXPECT_EQ(Focus(), Field(5005));

    // No position placed: band 1's frequency, lit.
    std::fill(std::begin(g_SpeakerMap.channelType), std::end(g_SpeakerMap.channelType), SPK_NONE);
    m_pPage->RefreshAllChannels();
    m_pPage->setFocus();
    m_pPage->FocusFirstEditField();
    Pump();
    EXPECT_EQ(Focus(), Field(5200));
    ExpectBandLit(0);
}

TEST_F(OutputNavigationPageTest, KeysNeverMoveThePointer)
{
    const QPoint over = m_pPage->Graph()->mapToGlobal(m_pPage->Graph()->rect().center());
    QCursor::setPos(over);
    // Without a pointer that really moved here, the later comparison would prove nothing.
    if (QCursor::pos() != over) GTEST_SKIP() << "the platform does not place the pointer";
    Field(5202)->setFocus();
    Press(Qt::Key_3);
    Press(Qt::Key_Right);
    EXPECT_EQ(QCursor::pos(), over);
    EXPECT_EQ(Focus(), Field(5203));
}

// Through the program's view, which asks the page for its first field on Tab and Enter.
using OutputNavigationViewTest = ProgramFixture;

TEST_F(OutputNavigationViewTest, TabOrEnterOutsideAFieldLandsOnTheFirstField)
{
    ASSERT_TRUE(Start());
    COutputDlg& page = View().OutputPage();
    ASSERT_EQ(g_CurrentPage, 1);
    const int first =
        First([&page](int stop) { return !IsStripStop(stop) && page.Control(stop)->isVisibleTo(&page); }).to;
    ASSERT_TRUE(IsDelayField(first));
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        // The previous key left the focus on the first field; without moving it away, the second
        // key's check would pass even if that key did nothing.
        page.Graph()->setFocus();
        QTest::keyClick(page.Graph(), key);
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), page.Control(first));
    }
}

}  // namespace
