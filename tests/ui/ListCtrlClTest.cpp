/*
 * Checks how two list controls resolve cell colours, and how CListCtrlCl handles its header,
 * selection and keys. In CListCtrlCl a cell's colour goes before its column's, and the column's
 * before the list's; the tables of cases apply setters to a fresh list and then ask for one cell.
 * Backgrounds are checked both by lookup and in a painted image, so a difference between the two
 * shows up. CColorListCtrl works by records instead, where the latest record of a cell counts.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "controls/ColorListCtrl.h"
#include "controls/ListCtrlCl.h"

namespace {

const QColor kGrey{128, 128, 128};
const QColor kRed{255, 0, 0};
const QColor kGreen{0, 255, 0};
const QColor kBlue{0, 0, 255};
const QColor kYellow{255, 255, 0};

// A list of three centred columns and three rows of empty cells, painted into an image.
struct ListFixture {
    CListCtrlCl list{2757};
    // Cells stay empty so that a sampled pixel shows background and not a glyph. Three columns of
    // 50 and three rows of 18 below a header of 20 need 150 by 74, which fits into 200 by 100.
    ListFixture()
    {
        list.resize(200, 100);
        for (int c = 0; c < 3; ++c) list.InsertColumn(c, QString(), CListCtrlCl::LVCFMT_CENTER, 50);
        for (int r = 0; r < 3; ++r) list.InsertItem(r, QString());
        list.SetRowHeight(18);
        list.SetBkColor(kGrey);
    }
    // Paints the whole list anew on each call, then samples slightly inside the cell's top left
    // corner, clear of its edges.
    QColor Pixel(int row, int column)
    {
        const QImage image = list.grab().toImage();
        const QRect cell = list.CellRect(row, column);
        return image.pixelColor(cell.left() + 4, cell.top() + 3);
    }
};

struct ColourCase {
    const char* name;
    // A plain function pointer, so the lambdas in the tables must not capture anything.
    void (*arrange)(CListCtrlCl&);
    int row, column;
    QColor expected;
};

// The cell setters take the column before the row, while the fields here and the lookups take the
// row first: SetCellBkColor(1, 2, kBlue) is checked at row 2, column 1.
const ColourCase kBackgrounds[] = {
    {"list colour", [](CListCtrlCl&) {}, 1, 1, kGrey},
    {"column over list", [](CListCtrlCl& l) { l.SetColumnBkColor(1, kRed); }, 2, 1, kRed},
    {"oldest column entry wins",
     [](CListCtrlCl& l) {
         // Columns and cells differ on repeated calls: a column keeps its first colour, here red,
         // while a cell shows its latest.
         l.SetColumnBkColor(1, kRed);
         l.SetColumnBkColor(1, kGreen);
     },
     0, 1, kRed},
    {"cell over column",
     [](CListCtrlCl& l) {
         l.SetColumnBkColor(1, kRed);
         l.SetCellBkColor(1, 2, kBlue);
     },
     2, 1, kBlue},
    {"cell set twice: the later shows",
     [](CListCtrlCl& l) {
         l.SetCellBkColor(1, 2, kBlue);
         l.SetCellBkColor(1, 2, kGreen);
     },
     2, 1, kGreen},
    {"other cells stay",
     [](CListCtrlCl& l) {
         l.SetCellBkColor(0, 0, kYellow);
         l.SetCellBkColor(1, 2, kBlue);
         l.SetCellBkColor(1, 2, kGreen);
     },
     0, 0, kYellow},
    {"row colour after a cell keeps the cell",
     [](CListCtrlCl& l) {
         // A row colour does not displace a colour the cell already has, but a cell colour set
         // after the row does replace it. The order of the calls therefore decides what shows.
         l.SetCellBkColor(2, 1, kBlue);
         l.SetRowBkColor(1, kRed);
     },
     1, 2, kBlue},
    {"row colour reaches the other cells",
     [](CListCtrlCl& l) {
         l.SetCellBkColor(2, 1, kBlue);
         l.SetRowBkColor(1, kRed);
     },
     1, 0, kRed},
    {"cell after a row replaces it for that cell",
     [](CListCtrlCl& l) {
         l.SetRowBkColor(1, kRed);
         l.SetCellBkColor(0, 1, kGreen);
     },
     1, 0, kGreen},
    {"the cell colour stays on its own row", [](CListCtrlCl& l) { l.SetCellBkColor(0, 1, kGreen); }, 0, 0, kGrey},
};

TEST(ListCtrlClTest, BackgroundOfCellOverColumnOverList)
{
    for (const ColourCase& c : kBackgrounds) {
        // Colours add up from call to call, so each case needs its own list.
        ListFixture f;
        c.arrange(f.list);
        EXPECT_EQ(f.Pixel(c.row, c.column), c.expected) << c.name;
        EXPECT_EQ(f.list.CellBackground(c.row, c.column), c.expected) << c.name;
    }
}

// Text colours follow the same precedence, including the first column entry winning. They are
// checked by lookup only, as the empty cells draw no text.
const ColourCase kTextColours[] = {
    {"list text colour", [](CListCtrlCl& l) { l.SetTextColor(kYellow); }, 0, 0, kYellow},
    {"column over list",
     [](CListCtrlCl& l) {
         l.SetTextColor(kYellow);
         l.SetColumnTextColor(2, kRed);
         l.SetColumnTextColor(2, kGreen);
     },
     1, 2, kRed},
    {"cell over column",
     [](CListCtrlCl& l) {
         l.SetColumnTextColor(2, kRed);
         l.SetCellTextColor(2, 1, kBlue);
     },
     1, 2, kBlue},
    {"row text colour", [](CListCtrlCl& l) { l.SetRowTextColor(2, kGreen); }, 2, 1, kGreen},
};

TEST(ListCtrlClTest, TextColourOfCellOverColumnOverList)
{
    for (const ColourCase& c : kTextColours) {
        ListFixture f;
        c.arrange(f.list);
        EXPECT_EQ(f.list.CellTextColor(c.row, c.column), c.expected) << c.name;
    }
    // Drawn: a white "W" on grey leaves white pixels in the cell.
    ListFixture f;
    f.list.SetTextColor(QColor(255, 255, 255));
    f.list.SetItemText(1, 1, QStringLiteral("WWW"));
    const QImage image = f.list.grab().toImage();
    const QRect cell = f.list.CellRect(1, 1);
    int white = 0;
    // The grey background has a red value of 128, so a value above 200 can only come from the
    // text. Smoothed glyph edges may fall below that, hence a low count is enough. QRect's right
    // and bottom are inclusive, so the loops use <=.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) white += image.pixelColor(x, y).red() > 200;
    EXPECT_GT(white, 5);
}

TEST(ListCtrlClTest, SelectedRowIsHighlightedAndKeepsItsTextColours)
{
    ListFixture f;
    f.list.SetCellBkColor(0, 1, kGreen);
    f.list.SetCellTextColor(0, 1, kRed);
    f.list.SetSelectedRow(1);
    const QColor highlight = f.list.palette().color(QPalette::Active, QPalette::Highlight);
    // Cell (1, 0) has its own green background, yet the highlight covers it; its red text colour
    // below is unaffected.
    EXPECT_EQ(f.Pixel(1, 0), highlight);
    EXPECT_EQ(f.Pixel(1, 2), highlight);
    EXPECT_EQ(f.list.CellTextColor(1, 0), kRed);
    EXPECT_EQ(f.Pixel(0, 0), kGrey);
}

TEST(ListCtrlClTest, RowColourBeforeAnyColumnAddsNothing)
{
    CListCtrlCl list(1);
    list.InsertItem(0, QStringLiteral("CH1"));
    // With no columns there are no cells to colour, and the column inserted afterwards does not
    // pick the colour up: the cell shows the list's grey.
    list.SetRowBkColor(0, kRed);
    list.InsertColumn(0, QStringLiteral("Channel"), CListCtrlCl::LVCFMT_CENTER, 45);
    list.SetBkColor(kGrey);
    EXPECT_EQ(list.CellBackground(0, 0), kGrey);
}

TEST(ListCtrlClTest, TitlesAndAlignmentFollowTheCallOrder)
{
    CListCtrlCl list(1);
    list.InsertColumn(0, QStringLiteral("A"), CListCtrlCl::LVCFMT_LEFT, 30);
    list.InsertColumn(0, QStringLiteral("B"), CListCtrlCl::LVCFMT_RIGHT, 30);
    list.InsertColumn(5, QStringLiteral("C"), CListCtrlCl::LVCFMT_CENTER, 30);
    list.InsertColumn(1, QStringLiteral("D"), 7, 30);
    // The index argument does not reorder titles: indexes 0, 0, 5 and 1 still give A, B, C, D.
    EXPECT_EQ(list.Header().m_Titles, QStringList({"A", "B", "C", "D"}));
    // One digit per column in call order: 0 for left, 2 for right, 1 for centre. The unknown
    // format 7 is stored as centre.
    EXPECT_EQ(list.Header().m_Align, QStringLiteral("0211"));
    EXPECT_EQ(list.GetColumnCount(), 4);
    // Clearing removes the titles alone; the alignments and the columns stay.
    EXPECT_TRUE(list.ClearColumnTitles());
    EXPECT_TRUE(list.Header().m_Titles.isEmpty());
    EXPECT_EQ(list.Header().m_Align.size(), 4);
    EXPECT_EQ(list.GetColumnCount(), 4);
}

TEST(ListCtrlClTest, HeaderPaintsAGradientPerColumnAndTheStripBeyond)
{
    CListCtrlCl list(1);
    list.resize(200, 100);
    for (int c = 0; c < 3; ++c) list.InsertColumn(c, QString(), CListCtrlCl::LVCFMT_CENTER, 40);
    list.show();
    CHeaderCtrlCl& header = list.Header();
    // Fatal on purpose, since the loop below samples down to row 19 and needs the full 20 rows.
    ASSERT_EQ(header.height(), 20);
    const QImage image = header.grab().toImage();
    for (int column = 0; column < 3; ++column) {
        const int x = header.ItemRect(column).left() + 1;
        // Each row is 3 darker than the one above: row 0 is (180, 179, 179), and row 19 is 57
        // less, (123, 122, 122).
        for (int y : {0, 1, 10, 19})
            EXPECT_EQ(image.pixelColor(x, y), QColor(180 - 3 * y, 179 - 3 * y, 179 - 3 * y))
                << "column " << column << " row " << y;
    }
    // The three columns of 40 end near x = 120, so 150 and 199 lie in the strip beyond them.
    EXPECT_EQ(image.pixelColor(150, 0), QColor(180, 179, 179)) << "the strip right of the last column";
    EXPECT_EQ(image.pixelColor(199, 19), QColor(123, 122, 122));
    // A step that runs a component below zero stops at zero.
    EXPECT_EQ(HeaderGradientColor(10, 200, 5, 3, 4), QColor(0, 188, 0));

    list.InsertItem(0, QStringLiteral("CH1"));
    // The argument is a factor, not a pixel height: 1.5 times 20 gives 30, and the first row moves
    // down with it.
    list.SetHeaderHeight(1.5f);
    EXPECT_EQ(header.height(), 30);
    EXPECT_EQ(list.CellRect(0, 0).top(), 30);
}

TEST(ListCtrlClTest, OnlyPageUpMovesAndClicksSelectRows)
{
    ListFixture f;
    f.list.resize(200, 20 + 2 * 18);  // two rows shown
    QSignalSpy clicked(&f.list, &CListCtrlCl::Clicked);
    f.list.show();
    QTest::mouseClick(&f.list, Qt::LeftButton, {}, f.list.CellRect(2, 1).center());
    // Fatal because the next line indexes the first recorded signal.
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 2);
    EXPECT_EQ(f.list.GetSelectedRow(), 2);
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Right,
                        Qt::Key_Up, Qt::Key_Down, Qt::Key_Delete}) {
        // The keys go to the same list one after another, so the selection has to survive the
        // whole sequence.
        QTest::keyClick(&f.list, key);
        EXPECT_EQ(f.list.GetSelectedRow(), 2) << key;
    }
    // With two rows shown, one page up from row 2 lands on row 0.
    QTest::keyClick(&f.list, Qt::Key_PageUp);
    EXPECT_EQ(f.list.GetSelectedRow(), 0);
    QTest::mouseClick(&f.list, Qt::LeftButton, {}, QPoint(10, 5));  // the header is no row
    EXPECT_EQ(clicked.count(), 1);
}

TEST(ColorListCtrlTest, LastRecordOfACellWinsAndDeletedRowsLoseTheirs)
{
    CColorListCtrl list;
    list.setColumnCount(2);
    list.setRowCount(3);
    // Here the row comes first, then the column, then text colour before background, unlike the
    // column-first setters of CListCtrlCl.
    list.SetCellColors(1, 0, kRed, kGreen);
    list.SetCellColors(1, 0, kBlue, kYellow);
    EXPECT_EQ(list.ColorsOf(1, 0).text, kBlue);
    EXPECT_EQ(list.ColorsOf(1, 0).background, kYellow);
    // A cell without a record falls back to the palette's base colour.
    EXPECT_EQ(list.ColorsOf(0, 0).background, list.palette().color(QPalette::Base));

    list.SetRowColors(2, kRed, kGrey);
    EXPECT_EQ(list.ColorsOf(2, 1).background, kGrey);
    list.resize(300, 200);
    // visualRect answers in viewport coordinates, so the viewport is grabbed and not the whole
    // widget.
    const QImage image = list.viewport()->grab().toImage();
    const QRect cell = list.visualRect(list.model()->index(1, 0));
    EXPECT_EQ(image.pixelColor(cell.left() + 3, cell.top() + 3), kYellow);

    // Only the records of row 1 are dropped; the others are not renumbered. The grey set for row 2
    // is still found under 2, and index 1 reads the base colour.
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(list.ColorsOf(1, 0).background, list.palette().color(QPalette::Base));
    EXPECT_EQ(list.ColorsOf(2, 1).background, kGrey) << "later rows keep their indexes";
    // An index past the last row is refused with false.
    EXPECT_FALSE(list.DeleteItem(7));
    list.DeleteAllItems();
    EXPECT_EQ(list.RecordCount(), 0u);
}

}  // namespace
