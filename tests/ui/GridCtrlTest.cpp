/*
 * Exercises CComboGridCtrl with synthetic mouse and key events sent to its viewport, and checks
 * the signals it emits. A right-click selects rows and opens the preset menu, whose items emit
 * Command. A double-click either opens an in-place editor or emits Notify, depending on whether
 * the grid is editable. Texts reach a cell by typing, by the setters or by a record, and a column
 * with a list refuses texts that are not in it. The fixture builds a fresh grid of seven rows and
 * three columns for each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "controls/ComboGridCtrl.h"
#include "controls/GridCell.h"
#include "controls/InPlaceList.h"
#include "model/ProgramResources.h"

namespace {

// A grid laid out as the machine-preset dialog's: a heading row, a number column and a name
// column, plus a third column to show where a double-click stops counting.
class GridCtrlTest : public testing::Test {
protected:
    void SetUp() override { Make(); }
    // The language flag is global, so a test that switches it would otherwise change the menus of
    // the tests after it.
    void TearDown() override { g_bChinese = 0; }

    // Also called in the middle of a test to replace the grid, since part of the menu takes its
    // language only at construction.
    void Make()
    {
        m_pGrid = std::make_unique<CComboGridCtrl>(2724);
        m_pGrid->resize(400, 200);
        m_pGrid->SetRowCount(7);
        m_pGrid->SetColumnCount(3);
        m_pGrid->SetFixedRowCount(1);
        m_pGrid->SetFixedColumnCount(1);
        for (int r = 0; r < 7; ++r) m_pGrid->setRowHeight(r, 24);
        for (int r = 1; r < 7; ++r) m_pGrid->SetItemText(r, 1, QString("Preset %1").arg(r));
        m_pGrid->show();
        // Clicks are aimed at cell rectangles, so the window must be up and laid out first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pGrid.get()));
    }
    QWidget* Viewport() const { return m_pGrid->viewport(); }
    // The point is in viewport coordinates, which is why the mouse events go to the viewport and
    // not to the grid.
    QPoint At(int row, int col) const { return m_pGrid->visualRect(m_pGrid->model()->index(row, col)).center(); }
    void RightClick(int row, int col, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(Viewport(), Qt::RightButton, modifiers, At(row, col));
        QTest::mouseRelease(Viewport(), Qt::RightButton, modifiers, At(row, col));
    }
    // The events of a real double-click: press, release, double-click, release.
    void DoubleClick(int row, int col)
    {
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(row, col));
        QMouseEvent twice(QEvent::MouseButtonDblClick, At(row, col), Viewport()->mapToGlobal(At(row, col)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so the event can live on the stack.
        QApplication::sendEvent(Viewport(), &twice);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At(row, col));
    }
    QStringList MenuTexts() const
    {
        QStringList texts;
        for (QAction* action : m_pGrid->PresetMenu()->actions()) texts << action->text();
        return texts;
    }
    // Column 1 stands for the whole row. Rows come out in ascending order, whichever way the
    // selection was made.
    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (int r = 0; r < m_pGrid->GetRowCount(); ++r)
            if (m_pGrid->IsCellSelected(r, 1)) rows.push_back(r);
        return rows;
    }

    std::unique_ptr<CComboGridCtrl> m_pGrid;
};

TEST_F(GridCtrlTest, TheMenuTakesItsLanguageWhenMadeAndTheDeleteItemAtEachOpening)
{
    // The third item has no text until the menu is first opened.
    EXPECT_EQ(MenuTexts(), (QStringList{"Load Machine Preset(&E)", "Save As Machine Preset(&I)", ""}));
    RightClick(2, 1);
    EXPECT_EQ(MenuTexts(),
              (QStringList{"Load Machine Preset(&E)", "Save As Machine Preset(&I)", "Delete Machine Preset(&D)"}));
    m_pGrid->PresetMenu()->hide();
    g_bChinese = 1;
    // Only the delete item follows the new language here; the other two keep the one they were
    // made with.
    RightClick(3, 1);
    EXPECT_EQ(MenuTexts(),
              (QStringList{"Load Machine Preset(&E)", "Save As Machine Preset(&I)", "删除 机器预置场景(&D)"}));
    m_pGrid->PresetMenu()->hide();
    Make();
    RightClick(3, 1);
    EXPECT_EQ(MenuTexts(), (QStringList{"加载 机器预置场景(&E)", "另存为 机器预置场景(&I)", "删除 机器预置场景(&D)"}));
    m_pGrid->PresetMenu()->hide();
}

TEST_F(GridCtrlTest, EachMenuItemSendsItsCommandWithTheClickedCellKept)
{
    QSignalSpy commands(m_pGrid.get(), &CGridCtrl::Command);
    // Column 0 is a fixed column, yet a right-click on it opens the menu and is remembered as the
    // clicked cell.
    RightClick(4, 0);
    EXPECT_TRUE(m_pGrid->PresetMenu()->isVisible());
    EXPECT_EQ(m_pGrid->GetContextMenuCell(), (CCellID{4, 0}));
    for (QAction* action : m_pGrid->PresetMenu()->actions()) action->trigger();
    m_pGrid->PresetMenu()->hide();
    ASSERT_EQ(commands.size(), 3);
    // The ids follow the menu's order, load, save, delete, and are not ascending.
    EXPECT_EQ(commands[0][0].toInt(), 714);
    EXPECT_EQ(commands[1][0].toInt(), 713);
    EXPECT_EQ(commands[2][0].toInt(), 715);
}

TEST_F(GridCtrlTest, ARightClickSelectsWholeRowsFromTheAnchor)
{
    struct Case {
        const char* name;
        CCellID focus;
        CCellID clicked;
        Qt::KeyboardModifiers modifiers;
        bool menu;
        std::vector<int> rows;  // selected afterwards
        CCellID focusAfter;
    };
    // An empty focusAfter is a default CCellID: a right-click away from the focus cell drops the
    // focus, while one on the focus cell or the heading keeps it. With shift, focus row 2 and
    // click row 5 select 2 to 5.
    const Case cases[] = {
        {"plain click selects the clicked row", {1, 1}, {3, 1}, {}, true, {3}, {}},
        {"shift selects from the focus row", {2, 1}, {5, 1}, Qt::ShiftModifier, true, {2, 3, 4, 5}, {}},
        {"shift upwards", {5, 1}, {2, 0}, Qt::ShiftModifier, true, {2, 3, 4, 5}, {}},
        {"the focus cell keeps the selection", {1, 1}, {1, 1}, {}, true, {1}, {1, 1}},
        {"the heading row opens nothing", {1, 1}, {0, 1}, {}, false, {1}, {1, 1}},
    };
    for (const Case& c : cases) {
        // Set anew for each case, because the case before may have dropped the focus.
        m_pGrid->SetFocusCell(c.focus.row, c.focus.col);
        m_pGrid->SetSelectedRange(c.focus.row, 1, c.focus.row, 1);
        RightClick(c.clicked.row, c.clicked.col, c.modifiers);
        EXPECT_EQ(m_pGrid->PresetMenu()->isVisible(), c.menu) << c.name;
        EXPECT_EQ(SelectedRows(), c.rows) << c.name;
        EXPECT_EQ(m_pGrid->GetFocusCell(), c.focusAfter) << c.name;
        // The heading row opens no menu, so the remembered cell would be left over from an earlier
        // case.
        if (c.menu) {
            EXPECT_EQ(m_pGrid->GetContextMenuCell(), c.clicked) << c.name;
        }
        // A menu left open would spoil the next case's visibility check.
        m_pGrid->PresetMenu()->hide();
    }
}

TEST_F(GridCtrlTest, AReadOnlyGridReportsDoubleClicksOnTheFirstColumnsAndNeverEdits)
{
    m_pGrid->SetEditable(false);
    struct Case {
        CCellID cell;
        bool reported;
    };
    // Columns 0 and 1 report below the heading row; column 2 and the heading do not.
    const Case cases[] = {{{3, 0}, true},  {{3, 1}, true},  {{6, 1}, true},
                          {{0, 1}, false}, {{0, 0}, false}, {{2, 2}, false}};
    for (const Case& c : cases) {
        // A new spy for each case starts its count at zero.
        QSignalSpy reports(m_pGrid.get(), &CGridCtrl::Notify);
        DoubleClick(c.cell.row, c.cell.col);
        ASSERT_EQ(reports.size(), c.reported ? 1 : 0) << c.cell.row << "," << c.cell.col;
        if (c.reported) {
            EXPECT_EQ(reports[0], (QVariantList{CGridCtrl::NM_DBLCLK, c.cell.row, c.cell.col}));
            EXPECT_EQ(m_pGrid->GetCurrentCell(), c.cell);
        }
        EXPECT_EQ(m_pGrid->InPlaceEditor(), nullptr);
    }
}

TEST_F(GridCtrlTest, AnEditableGridOpensTheEditorOnADoubleClickedCellAndReportsNoClick)
{
    QSignalSpy reports(m_pGrid.get(), &CGridCtrl::Notify);
    DoubleClick(4, 1);
    ASSERT_NE(m_pGrid->InPlaceEditor(), nullptr);
    EXPECT_EQ(m_pGrid->GetFocusCell(), (CCellID{4, 1}));
    EXPECT_EQ(static_cast<QLineEdit*>(m_pGrid->InPlaceEditor())->text(), "Preset 4");
    EXPECT_TRUE(reports.isEmpty());
    // Escape drops the edit: no notice is sent and the stored text stays.
    QTest::keyClick(m_pGrid->InPlaceEditor(), Qt::Key_Escape);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(m_pGrid->GetItemText(4, 1), "Preset 4");

    // A heading is never edited.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DoubleClick(0, 1);
    EXPECT_EQ(m_pGrid->InPlaceEditor(), nullptr);
}

TEST_F(GridCtrlTest, TypingStopsAtEightCharactersButALongerStoredTextIsShownWhole)
{
    m_pGrid->SetItemText(2, 1, "Twelve chars");
    QSignalSpy reports(m_pGrid.get(), &CGridCtrl::Notify);
    m_pGrid->EditCell(2, 1, 0);
    auto* edit = static_cast<QLineEdit*>(m_pGrid->InPlaceEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "Twelve chars");
    // Puts the cursor at the end with nothing selected; typing over a selection would replace text
    // instead of testing the limit. The text has 12 characters, so the X is refused.
    edit->end(false);
    QTest::keyClicks(edit, "X");
    EXPECT_EQ(edit->text(), "Twelve chars");
    edit->clear();
    QTest::keyClicks(edit, "Front stage 1");
    // The first eight characters, the space included, are kept and the rest are dropped.
    EXPECT_EQ(edit->text(), "Front st");
    QTest::keyClick(edit, Qt::Key_Return);
    // Return stores the text as both the main and the second text and sends one notice.
    EXPECT_EQ(m_pGrid->GetItemText(2, 1), "Front st");
    EXPECT_EQ(m_pGrid->GetItemSecondText(2, 1), "Front st");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], (QVariantList{CGridCtrl::GVN_ENDLABELEDIT, 2, 1}));
}

TEST_F(GridCtrlTest, EveryCellHasASecondText)
{
    // The plain setter writes both texts, the second-text setter only its own.
    EXPECT_TRUE(m_pGrid->SetItemText(3, 1, "Rear"));
    EXPECT_EQ(m_pGrid->GetItemSecondText(3, 1), "Rear");
    EXPECT_TRUE(m_pGrid->SetItemSecondText(3, 1, "Other"));
    EXPECT_EQ(m_pGrid->GetItemText(3, 1), "Rear");
    EXPECT_EQ(m_pGrid->GetItemSecondText(3, 1), "Other");
    // Valid rows are 0 to 6 and valid columns 0 to 2, so row 7 and column 3 are each one past the
    // end.
    EXPECT_FALSE(m_pGrid->SetItemText(7, 1, "x"));
    EXPECT_FALSE(m_pGrid->SetItemSecondText(1, 3, "x"));
    EXPECT_EQ(m_pGrid->GetItemSecondText(-1, 0), "");
    EXPECT_EQ(m_pGrid->GetCell(7, 0), nullptr);

    // The record setter writes the main text only, and what its mask names.
    GV_ITEM item;
    item.row = 3;
    item.col = 1;
    item.mask = CGridCtrl::GVIF_TEXT | CGridCtrl::GVIF_PARAM | CGridCtrl::GVIF_FORMAT;
    item.strText = "Door";
    item.lParam = 42;
    item.nFormat = CGridCtrl::DT_CENTER | CGridCtrl::DT_VCENTER;
    // The mask does not name the state, so this 7 must not reach the cell.
    item.nState = 7;
    EXPECT_TRUE(m_pGrid->SetItem(&item));
    const CGridCell* cell = m_pGrid->GetCell(3, 1);
    EXPECT_EQ(cell->text(), "Door");
    EXPECT_EQ(cell->m_strSecondText, "Other");
    EXPECT_EQ(cell->m_lParam, 42);
    EXPECT_EQ(cell->m_nState, 0u);
    EXPECT_EQ(cell->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_FALSE(m_pGrid->SetItem(nullptr));
    item.row = 9;
    EXPECT_FALSE(m_pGrid->SetItem(&item));
}

TEST_F(GridCtrlTest, AColumnWithAListTakesOnlyItsEntries)
{
    // With no list every text is taken and the cell edits in an edit box.
    EXPECT_TRUE(m_pGrid->SetItemText(1, 2, "anything"));
    m_pGrid->EditCell(1, 2, 0);
    EXPECT_NE(dynamic_cast<QLineEdit*>(m_pGrid->InPlaceEditor()), nullptr);
    QTest::keyClick(m_pGrid->InPlaceEditor(), Qt::Key_Escape);

    // Column 0 is fixed and takes no list.
    EXPECT_FALSE(m_pGrid->SetColumnCombo(0, {"A"}));
    EXPECT_TRUE(m_pGrid->SetColumnCombo(2, {"On", "Off"}));
    EXPECT_TRUE(m_pGrid->SetColumnCombo(2, {"later"}));  // kept, never looked up
    // The lookup respects case, so on does not match On. A refused text leaves the cell as it was,
    // even if its old text is not in the list.
    EXPECT_FALSE(m_pGrid->SetItemText(1, 2, "on"));
    EXPECT_FALSE(m_pGrid->SetItemText(1, 2, "later"));
    EXPECT_EQ(m_pGrid->GetItemText(1, 2), "anything");
    EXPECT_TRUE(m_pGrid->SetItemText(1, 2, "Off"));
    // The heading row is exempt from the list.
    EXPECT_TRUE(m_pGrid->SetItemText(0, 2, "heading"));
    GV_ITEM item;
    item.row = 2;
    item.col = 2;
    item.mask = CGridCtrl::GVIF_TEXT | CGridCtrl::GVIF_PARAM;
    item.strText = "ON";
    item.lParam = 5;
    // A refused text rejects the whole record: the parameter 5 is not stored either.
    EXPECT_FALSE(m_pGrid->SetItem(&item));
    EXPECT_EQ(m_pGrid->GetCell(2, 2)->m_lParam, 0);
    EXPECT_TRUE(m_pGrid->SetItemTextFromList(2, 2, 0));
    EXPECT_EQ(m_pGrid->GetItemText(2, 2), "On");
    // Index 2 is past the two entries, and column 1 has no list at all.
    EXPECT_FALSE(m_pGrid->SetItemTextFromList(2, 2, 2));
    EXPECT_FALSE(m_pGrid->SetItemTextFromList(2, 1, 0));

    m_pGrid->EditCell(2, 2, 0);
    // The same EditCell call that gave an edit box before the list was set now gives a list.
    auto* list = dynamic_cast<CInPlaceList*>(m_pGrid->InPlaceEditor());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentText(), "On");
    QTest::keyClick(list, Qt::Key_Escape);
}

}  // namespace
