/*
 * Checks how a table is laid out and printed, from the plain arithmetic of column edges, rows per
 * page and page count up to finished PDF files. The print tests put a scripted print dialog in
 * place, run a job's Print, and read the resulting file back through the command line tools
 * pdfinfo and pdftotext. Print asks the dialog before it begins the job, so the dialog's answer
 * settles the output file, the paper and the page range. The dialog object therefore has to exist
 * before Print and until it returns. The tests that read a PDF back fail when those tools cannot
 * be started.
 */
#include <gtest/gtest.h>

#include <QPageSize>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <tuple>

#include "DialogScript.h"
#include "ShellTestSupport.h"
#include "dialogs/DataViewDlg.h"
#include "dialogs/ListCtrlPrint.h"
#include "dialogs/ListPrintLayout.h"
#include "dialogs/ReportRows.h"
#include "model/KTV_Data.h"

namespace {

// An expected edge is the running sum of the widths, scaled by printable over their total and
// rounded down. For {1, 1, 1} over 100 that gives 100 / 3 = 33 and 200 / 3 = 66, and the last
// column takes the remaining 34, so the table still ends exactly at the printable width.
TEST(ListPrintLayoutTest, ColumnsKeepTheirProportionsOverThePrintableWidth)
{
    struct Case {
        std::vector<int> widths;
        int printable;
        std::vector<int> edges;
    };
    const Case cases[] = {
        {{100, 300}, 2000, {0, 500, 2000}},
        {{0, 0, 0, 0}, 1000, {0, 250, 500, 750, 1000}},  // no widths: equal shares
        {{110, 90, 90, 90, 90, 90, 90}, 650, {0, 110, 200, 290, 380, 470, 560, 650}},
        {{1, 1, 1}, 100, {0, 33, 66, 100}},
        {{50}, 777, {0, 777}},
    };
    for (const Case& c : cases) EXPECT_EQ(ColumnEdges(c.widths, c.printable), c.edges) << c.printable;
}

TEST(ListPrintLayoutTest, RowsPerPageAndPageCount)
{
    // A row pitch is the row height and one ruling line; one pitch is kept back.
    EXPECT_EQ(RowsPerPage(59 * 11, 10), 58);
    // The 10 units beyond 59 pitches of 11 do not make another pitch, so the result stays 59 - 1 =
    // 58.
    EXPECT_EQ(RowsPerPage(59 * 11 + 10, 10), 58);
    // 21 / 11 is one pitch, and keeping one back leaves no row.
    EXPECT_EQ(RowsPerPage(2 * 11 - 1, 10), 0);
    // A negative height gives a negative count, not 0: -50 / 11 is -4 in integer division, less
    // one is -5. A caller has to test for less than one row, not for zero.
    EXPECT_EQ(RowsPerPage(-50, 10), -5);
    EXPECT_EQ(PageCount(174, 58), 3);
    // A partly filled page counts as a whole one: two pages of 60 leave 54 rows for a third.
    EXPECT_EQ(PageCount(174, 60), 3);
    EXPECT_EQ(PageCount(174, 174), 1);
    EXPECT_EQ(PageCount(175, 174), 2);
    // No rows per page means no pages, without a division by zero.
    EXPECT_EQ(PageCount(174, 0), 0);
}

// The first two %d are filled from left to right, page before count. A third %d and a lone percent
// sign stay as they stand, and a null format gives an empty text.
TEST(ListPrintLayoutTest, PageNumberTextFillsTwoNumbers)
{
    const QString format = QStringLiteral("Page %d of %d");
    EXPECT_EQ(PageNumberText(format, 2, 3), QStringLiteral("Page 2 of 3"));
    EXPECT_EQ(PageNumberText(format, 10, 12), QStringLiteral("Page 10 of 12"));
    EXPECT_EQ(PageNumberText(QStringLiteral("%d/%d %d"), 1, 2), QStringLiteral("1/2 %d"));
    EXPECT_EQ(PageNumberText(QStringLiteral("100%"), 1, 2), QStringLiteral("100%"));
    EXPECT_EQ(PageNumberText(QString(), 1, 2), QString());
}

// Answers the print dialog: a PDF file of the given paper, the given range (0: all pages).
class PdfPrintDialog : public IPrintDialog {
public:
    // The object registers itself for its lifetime and clears the registration when it goes. Two
    // of them must not overlap, because the end of the first would also unregister the second.
    PdfPrintDialog() { SetPrintDialog(this); }
    ~PdfPrintDialog() override { SetPrintDialog(nullptr); }
    bool Exec(QWidget*, QPrinter& printer, int minPage, int maxPage, int* fromPage, int* toPage) override
    {
        ++shown;
        // The range is noted as the job offered it, so this has to come before the two page
        // numbers are overwritten below.
        offered = {minPage, maxPage, *fromPage, *toPage};
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(pageSize);
        // Read after the paper size is set, because the printable rectangle follows from the page
        // layout.
        paintRect = printer.pageLayout().paintRectPoints();
        // With from at 0 the offered range is left untouched, which stands for all pages, and to
        // is ignored.
        if (from) {
            *fromPage = from;
            *toPage = to;
        }
        return confirm;
    }
    QString path;
    QPageSize pageSize{QPageSize::A4};
    int from = 0, to = 0;
    bool confirm = true;
    int shown = 0;
    std::vector<int> offered;
    QRect paintRect;  // points
};

// Draws nothing and records which pages the loop asks for and how often the begin and end hooks
// run. The page count reaches the loop through OnBeginPrinting, which runs after the dialog.
class RecordingJob : public CPrinterJob {
public:
    bool OnBeginPrinting(QPrinter&, CPrintInfo& info) override
    {
        ++begun;
        info.m_nMaxPage = maxPage;
        return true;
    }
    void OnPrint(QPainter&, CPrintInfo& info) override
    {
        printed.push_back(info.m_nCurPage);
        // Set while page 1 is being printed, so an empty rest of the list shows that the loop
        // looks at the flag between pages.
        if (abortAfterFirst) g_bUserAbortPrint = true;
    }
    void OnEndPrinting(QPrinter&, CPrintInfo&) override { ++ended; }
    int maxPage = 3;
    bool abortAfterFirst = false;
    std::vector<int> printed;
    int begun = 0, ended = 0;
};

TEST(PrinterJobTest, ThePageLoopPrintsTheRangeChosenInTheDialog)
{
    QTemporaryDir folder;
    struct Case {
        const char* name;
        int maxPage;
        int from, to;  // 0: all pages
        bool confirm;
        bool abortAfterFirst;
        std::vector<int> printed;
        int begun;
    };
    // A range past the end is cut at the last page, so 2 to 9 of 3 prints 2 and 3, while 3 to 1
    // runs downwards. With an open page count the loop prints page 1 alone, and a range starting
    // at page 2 prints nothing although the job is begun.
    const Case cases[] = {
        {"all pages", 3, 0, 0, true, false, {1, 2, 3}, 1},
        {"pages 2 to 3", 3, 2, 3, true, false, {2, 3}, 1},
        {"range past the end", 3, 2, 9, true, false, {2, 3}, 1},
        {"backwards", 3, 3, 1, true, false, {3, 2, 1}, 1},
        {"open page count", CPrintInfo::kOpenPageCount, 0, 0, true, false, {1}, 1},
        {"open count from page 2", CPrintInfo::kOpenPageCount, 2, 5, true, false, {}, 1},
        {"dialog cancelled", 3, 0, 0, false, false, {}, 0},
        {"aborted", 3, 0, 0, true, true, {1}, 1},
    };
    for (const Case& c : cases) {
        PdfPrintDialog dialog;
        dialog.path = folder.filePath(QString::fromUtf8(c.name) + QStringLiteral(".pdf"));
        dialog.from = c.from;
        dialog.to = c.to;
        dialog.confirm = c.confirm;
        RecordingJob job;
        job.maxPage = c.maxPage;
        job.abortAfterFirst = c.abortAfterFirst;
        job.Print();
        // The flag is global and would otherwise carry over into the next case.
        g_bUserAbortPrint = false;
        EXPECT_EQ(dialog.shown, 1) << c.name;
        // The page count is not known before the dialog.
        EXPECT_EQ(dialog.offered, (std::vector<int>{1, CPrintInfo::kOpenPageCount, 1, CPrintInfo::kOpenPageCount}))
            << c.name;
        EXPECT_EQ(job.printed, c.printed) << c.name;
        EXPECT_EQ(job.begun, c.begun) << c.name;
        // A job that was begun is also ended, even when it was aborted or printed no page. After a
        // cancelled dialog neither hook runs.
        EXPECT_EQ(job.ended, c.begun) << c.name;
    }
}

// Returns the standard output of a tool. The text is empty when the tool cannot be started, needs
// more than 20 seconds or exits with an error, so callers see a failure as missing text.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPageCount(const QString& path)
{
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run(QStringLiteral("pdfinfo"), {path}));
    // -1 can never equal a real page count, so an unreadable file fails the comparison in the
    // tests.
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// The lines of one page as pdftotext lays them out, trimmed.
QStringList PageLines(const QString& path, int page)
{
    const QString p = QString::number(page);
    // First and last page are the same number, and the closing dash sends the text to standard
    // output, where Run picks it up.
    const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), p,
                                                           QStringLiteral("-l"), p, path, QStringLiteral("-")});
    QStringList lines;
    for (const QString& line : text.split(u'\n')) lines << line.trimmed();
    return lines;
}

// The report rows whose names begin a line of the page, in the order they stand.
std::vector<int> RowsOnPage(const QStringList& lines)
{
    std::vector<int> rows;
    // The search goes on behind the last row found, so a row is reported at most once and the
    // result is always ascending. Rows without a name cannot be recognised in the text and are
    // skipped.
    int next = 0;
    for (const QString& line : lines) {
        for (int r = next; r < kReportRowCount; ++r) {
            const QString name = QString::fromStdString(ReportRowName(r, false));
            if (name.isEmpty() || !line.startsWith(name)) continue;
            // "EQ1 Gain" must not be taken for "Gain".
            if (line.size() > name.size() && !line.at(name.size()).isSpace()) continue;
            rows.push_back(r);
            next = r + 1;
            break;
        }
    }
    return rows;
}

// Gives each test a report dialog whose list is already filled and stays usable after the dialog
// has closed. The model and the file dialogs are declared before the dialog that points to them,
// so they are destroyed after it.
class ReportPrintTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        m_pModel = std::make_unique<CKTV_Data>();
        m_pDialog = std::make_unique<CDataViewDlg>(&m_Files);
        m_pDialog->m_pData = m_pModel.get();
        // The script does nothing with the dialog it is handed; DoModal is run for what it does to
        // the list. The model pointer has to be set before it.
        ScriptedDialogs script([](QDialog&) {});
        m_pDialog->DoModal();
    }
    QString Pdf(const char* name) const { return m_Folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_Folder;
    std::unique_ptr<CKTV_Data> m_pModel;
    ScriptedFileDialogs m_Files;
    std::unique_ptr<CDataViewDlg> m_pDialog;
    BoxRecorder m_Boxes;
};

TEST_F(ReportPrintTest, EveryRowIsPrintedInOrderUnderAHeaderWithPageNumbers)
{
    struct Paper {
        const char* file;
        QPageSize::PageSizeId size;
    };
    int pagesOfA4 = 0;
    for (const Paper& paper : {Paper{"a4.pdf", QPageSize::A4}, Paper{"a5.pdf", QPageSize::A5}}) {
        PdfPrintDialog dialog;
        dialog.path = Pdf(paper.file);
        dialog.pageSize = QPageSize(paper.size);
        CListCtrlPrint job;
        job.m_pList = m_pDialog->List();
        job.m_strHeader = QStringLiteral("This is the report of the file\r\nMultiline!\r\n");
        job.m_strFooter = QStringLiteral("Footer line one\r\nfooter line two");
        job.m_strPageFormat = QStringLiteral("Page %d of %d");
        job.Print();

        const int pages = PdfPageCount(dialog.path);
        // Checked first because the page count derived from it would be 0 for a page without rows.
        ASSERT_GE(job.m_nRowsPerPage, 1) << paper.file;
        EXPECT_EQ(pages, PageCount(kReportRowCount, job.m_nRowsPerPage)) << paper.file;
        EXPECT_EQ(pages, job.m_nPageCount) << paper.file;
        ASSERT_GE(pages, 2) << paper.file;
        std::vector<int> all;
        for (int page = 1; page <= pages; ++page) {
            const QStringList lines = PageLines(dialog.path, page);
            const QString number = QStringLiteral("Page %1 of %2").arg(page).arg(pages);
            EXPECT_TRUE(lines.filter(number).size() == 1) << paper.file << " " << page;
            EXPECT_TRUE(lines.contains(QStringLiteral("Multiline!"))) << paper.file << " " << page;
            EXPECT_TRUE(lines.contains(QStringLiteral("footer line two"))) << paper.file << " " << page;
            EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^Args\\s+CH1\\s+CH2"))).size() == 1);
            // The page holds its own rows and no other.
            const std::vector<int> rows = RowsOnPage(lines);
            // With 58 rows to a page, for example, page 2 may hold rows 58 to 115.
            for (int r : rows) {
                EXPECT_GE(r, (page - 1) * job.m_nRowsPerPage) << paper.file << " " << page;
                EXPECT_LT(r, page * job.m_nRowsPerPage) << paper.file << " " << page;
            }
            all.insert(all.end(), rows.begin(), rows.end());
        }
        // Rows with an empty name are left out here as RowsOnPage leaves them out, so the
        // comparison proves that the named rows came out once each and in order across the page
        // breaks.
        std::vector<int> named;
        for (int r = 0; r < kReportRowCount; ++r)
            if (!ReportRowName(r, false).empty()) named.push_back(r);
        EXPECT_EQ(all, named) << paper.file;
        // A4 stands first in the list, so its page count is known when the smaller A5 has to
        // exceed it.
        if (paper.size == QPageSize::A4)
            pagesOfA4 = pages;
        else
            EXPECT_GT(pages, pagesOfA4);
    }
}

// Here the job is set up by the dialog's own button and not by the test, so header and page format
// come from the program.
TEST_F(ReportPrintTest, ThePrintButtonPrintsTheReportWithItsHeader)
{
    PdfPrintDialog dialog;
    dialog.path = Pdf("button.pdf");
    QTest::mouseClick(m_pDialog->PrintButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.shown, 1);
    ASSERT_GE(PdfPageCount(dialog.path), 2);
    const QStringList first = PageLines(dialog.path, 1);
    EXPECT_EQ(first.filter(QStringLiteral("This is the report of the file")).size(), 1);
    EXPECT_EQ(first.filter(QStringLiteral("Page 1 of ")).size(), 1);
    EXPECT_EQ(RowsOnPage(first).front(), 0);
}

// A page of 60 by 30 mm has no room for a row beside the header and the page number. The paper is
// known only after the dialog, so the dialog is still shown, but then a message appears and no
// file is created.
TEST_F(ReportPrintTest, APageTooSmallForOneRowIsRefused)
{
    PdfPrintDialog dialog;
    dialog.path = Pdf("small.pdf");
    dialog.pageSize = QPageSize(QSizeF(60, 30), QPageSize::Millimeter);
    CListCtrlPrint job;
    job.m_pList = m_pDialog->List();
    job.m_strHeader = QStringLiteral("This is the report of the file\r\nMultiline!\r\n");
    job.m_strPageFormat = QStringLiteral("Page %d of %d");
    job.Print();
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_FALSE(QFile::exists(dialog.path));
    ASSERT_EQ(m_Boxes.texts.size(), 1u);
    EXPECT_EQ(m_Boxes.texts[0], QStringLiteral("The page is too small for one row of the report."));
}

TEST_F(ReportPrintTest, AJobWithNothingToPrintEndsBeforeTheDialog)
{
    PdfPrintDialog dialog;
    dialog.path = Pdf("none.pdf");
    QTableWidget empty;
    QTableWidget noColumns(3, 0);
    // No list, a list without rows or columns, and a list with three rows but no columns.
    QTableWidget* lists[] = {nullptr, &empty, &noColumns};
    for (QTableWidget* list : lists) {
        CListCtrlPrint job;
        job.m_pList = list;
        job.Print();
    }
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_FALSE(QFile::exists(dialog.path));
}

// Each word of the first page with its left and right edge, in points.
std::vector<std::tuple<QString, double, double>> Words(const QString& path)
{
    const QString html =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    // The groups capture left edge, right edge and text, in the order of the output; the tuple
    // puts the text first. Heights are matched but not kept.
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    std::vector<std::tuple<QString, double, double>> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(html))
        words.emplace_back(m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble());
    return words;
}

TEST_F(ReportPrintTest, CellsTakeTheAlignmentOfTheirColumn)
{
    QTableWidget list(1, 3);
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const char* texts[] = {"West", "Middle", "East"};
    for (int c = 0; c < 3; ++c) {
        auto* title = new QTableWidgetItem(QStringLiteral("T%1").arg(c));
        // The alignment is set on the header item alone. The cells get none, so the printed cells
        // must have taken it from their column title.
        title->setTextAlignment(alignments[c] | Qt::AlignVCenter);
        list.setHorizontalHeaderItem(c, title);
        list.setItem(0, c, new QTableWidgetItem(QString::fromUtf8(texts[c])));
        list.setColumnWidth(c, 100);
    }
    PdfPrintDialog dialog;
    dialog.path = Pdf("aligned.pdf");
    CListCtrlPrint job;
    job.m_pList = &list;
    job.Print();
    // The table spans the page's printable width less 10 mm on each side.
    const double margin = 10 / 25.4 * 72;
    const double left = dialog.paintRect.left() + margin;
    // QRect::right() is left + width - 1, so 1 is added to reach the real edge. The margin of 10
    // mm is about 28.3 points.
    const double right = dialog.paintRect.right() + 1 - margin;
    std::map<QString, std::pair<double, double>> at;
    for (const auto& [text, xMin, xMax] : Words(dialog.path)) at[text] = {xMin, xMax};
    // Indexing the map with a missing word would insert zeros, so a failed read of the PDF is
    // caught here first.
    ASSERT_EQ(at.count(QStringLiteral("Middle")), 1u);
    EXPECT_NEAR(at[QStringLiteral("West")].first, left, 3);
    // The three columns are equally wide, so the centre of the middle one is the centre of the
    // table.
    EXPECT_NEAR((at[QStringLiteral("Middle")].first + at[QStringLiteral("Middle")].second) / 2, (left + right) / 2, 3);
    EXPECT_NEAR(at[QStringLiteral("East")].second, right, 3);
}

TEST_F(ReportPrintTest, ALongHeaderWrapsAtWordsAndKeepsItsLineBreaks)
{
    QStringList words;
    for (int i = 1; i <= 40; ++i) words << QStringLiteral("word%1").arg(i);
    PdfPrintDialog dialog;
    dialog.path = Pdf("wrapped.pdf");
    dialog.pageSize = QPageSize(QPageSize::A6);
    CListCtrlPrint job;
    job.m_pList = m_pDialog->List();
    job.m_strHeader = words.join(u' ') + QStringLiteral("\r\nlast line");
    job.Print();
    const QStringList lines = PageLines(dialog.path, 1);
    // indexOf with a regular expression has to match the whole line, hence the trailing .*, while
    // filter accepts a match anywhere. The lines above the column titles are the header.
    const qsizetype title = lines.indexOf(QRegularExpression(QStringLiteral("^Args\\s.*")));
    // Also stops the test when no title line was found, as the index is then -1.
    ASSERT_GT(title, 2);
    QStringList header;
    for (qsizetype i = 0; i < title; ++i)
        if (!lines[i].isEmpty()) header << lines[i];
    EXPECT_EQ(header.back(), QStringLiteral("last line"));
    header.removeLast();
    EXPECT_GT(header.size(), 1);
    // Joining the wrapped lines gives back the 40 words in order, so no word was split, lost or
    // repeated at a line end.
    EXPECT_EQ(header.join(u' ').split(u' ', Qt::SkipEmptyParts), words);
}

TEST_F(ReportPrintTest, WithoutAPageFormatNoNumberIsPrinted)
{
    PdfPrintDialog dialog;
    dialog.path = Pdf("plain.pdf");
    CListCtrlPrint job;
    job.m_pList = m_pDialog->List();
    job.m_strHeader = QStringLiteral("Report of the car");
    job.Print();
    const QStringList first = PageLines(dialog.path, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Report of the car")));
    // The header text does not contain the word looked for, so a hit could not come from there.
    EXPECT_TRUE(first.filter(QStringLiteral("Page")).isEmpty());
}

}  // namespace
