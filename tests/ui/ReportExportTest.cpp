/*
 * Checks the spreadsheet export by unpacking the written workbook and comparing its cells with
 * what was given or shown. The first tests call WriteSpreadsheet directly, for texts that must
 * survive unchanged and for writes that fail. The fixture tests go through the report dialog
 * instead: they queue an answer for the file dialog, press Export, and then look at the file, the
 * questions asked and the message boxes. Language and mode are globals, so the fixture sets them
 * back after each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <map>
#include <memory>

#include "../FileSizeLimit.h"
#include "DialogScript.h"
#include "ShellTestSupport.h"
#include "dialogs/DataViewDlg.h"
#include "dialogs/ReportRows.h"
#include "dialogs/SpreadsheetExport.h"
#include "model/KTV_Data.h"

namespace {

using Grid = std::vector<std::vector<std::string>>;

// Needs the unzip program on the machine; -p sends the entry's bytes to standard output. If it
// cannot start, takes over ten seconds or reports an error, the result is empty, and ReadSheet
// then finds no cells.
QByteArray ZipEntry(const QString& zip, const QString& entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0) return {};
    return unzip.readAllStandardOutput();
}

// Reads the letters of a cell reference as a number in base 26 with digits 1 to 26, then makes it
// zero-based. "AB12" gives 1, then 1 * 26 + 2 = 28, so column 27. The letters must be capitals; a
// reference without letters gives -1.
int ColumnOf(const QString& reference)
{
    int column = 0;
    for (QChar ch : reference) {
        if (!ch.isLetter()) break;
        column = column * 26 + (ch.unicode() - 'A' + 1);
    }
    return column - 1;
}

// The first sheet of an .xlsx as its cells' texts; every cell must be a shared string, else
// *allText is false.
Grid ReadSheet(const QString& path, bool* allText, QString* sheetName = nullptr)
{
    std::vector<std::string> shared;
    QXmlStreamReader strings(ZipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        strings.readNext();
        // One entry per si element, even when its text is split over several t elements, because
        // cells refer to the strings by the position of the si.
        if (strings.isStartElement() && strings.name() == u"si") shared.emplace_back();
        if (strings.isStartElement() && strings.name() == u"t")
            shared.back() += strings.readElementText().toStdString();
    }
    if (sheetName) {
        QXmlStreamReader book(ZipEntry(path, QStringLiteral("xl/workbook.xml")));
        while (!book.atEnd())
            if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet")
                *sheetName = book.attributes().value(QStringLiteral("name")).toString();
    }
    Grid grid;
    *allText = true;
    QXmlStreamReader sheet(ZipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    int row = -1, column = 0;
    bool isShared = false;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement()) continue;
        if (sheet.name() == u"row") {
            // The sheet counts rows from 1. Rows it leaves out become empty rows through the
            // resize, so the later ones keep their places.
            row = sheet.attributes().value(QStringLiteral("r")).toInt() - 1;
            if (static_cast<int>(grid.size()) <= row) grid.resize(row + 1);
        } else if (sheet.name() == u"c") {
            // Column and kind are kept for the v element that follows inside this cell; the value
            // itself does not say where it belongs.
            column = ColumnOf(sheet.attributes().value(QStringLiteral("r")).toString());
            isShared = sheet.attributes().value(QStringLiteral("t")) == u"s";
            if (!isShared) *allText = false;
        } else if (sheet.name() == u"v" && row >= 0) {
            const int index = sheet.readElementText().toInt();
            std::vector<std::string>& cells = grid[row];
            if (static_cast<int>(cells.size()) <= column) cells.resize(column + 1);
            // An index outside the string table leaves the cell empty, so a broken file shows up
            // as a difference in the comparison.
            if (isShared && index >= 0 && index < static_cast<int>(shared.size())) cells[column] = shared[index];
        }
    }
    return grid;
}

// Empty cells are left out of the sheet, so rows are compared up to their last text and the
// grid up to its last row with a text.
Grid Trimmed(Grid grid)
{
    // The rows go first, since a row of empty texts counts as empty only once it is shortened.
    // {"a", "", "b", ""} becomes {"a", "", "b"}: gaps before the last text stay.
    for (auto& row : grid)
        while (!row.empty() && row.back().empty()) row.pop_back();
    while (!grid.empty() && grid.back().empty()) grid.pop_back();
    return grid;
}

QByteArray FileBytes(const QString& path)
{
    // A file that cannot be opened gives the same empty result as an empty one, so callers compare
    // with a text that is not empty.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SpreadsheetExportTest, EveryCellComesBackAsTheTextItWas)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("报表 report.xlsx"));
    // Texts that a spreadsheet could take for a formula or a number, or that XML could alter. Each
    // row ends in a text, so the grid that is read back can be compared without Trimmed.
    const Grid rows = {
        {"Args", "CH1", "CH2"},
        {"均衡1类型", "参量均衡", "相  位"},
        {"=SUM(A1:A2)", "He said \"hi\"", "it's"},
        {"0012", "1e5", "  leading and trailing  "},
        {"<&>", "", "-60.0dB"},
    };
    std::string error;
    ASSERT_TRUE(WriteSpreadsheet(path, "TZ812", rows, &error)) << error;
    bool allText = false;
    QString sheetName;
    EXPECT_EQ(ReadSheet(path, &allText, &sheetName), rows);
    EXPECT_TRUE(allText);
    EXPECT_EQ(sheetName, QStringLiteral("TZ812"));
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
}

TEST(SpreadsheetExportTest, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind)
{
    Grid rows(200, std::vector<std::string>(7, "a cell text long enough to fill the sheet"));
    struct Case {
        // arrange prepares the folder, which already holds the old file; during, where there is
        // one, runs right before the write.
        const char* name;
        std::function<bool(const QString& folder)> arrange;  // false: the case cannot be made here
        std::function<void()> during;
    };
    // Lives outside the table so that the case can set it and the loop can lift it again after the
    // write.
    std::unique_ptr<FileSizeLimit> limit;
    const Case cases[] = {
        {"folder not writable",
         [](const QString& folder) {
             QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             QFile probe(folder + QStringLiteral("/probe"));
             return !probe.open(QIODevice::WriteOnly);  // root writes anyway
         },
         nullptr},
        {"disk full", [](const QString&) { return true; }, [&limit] { limit = std::make_unique<FileSizeLimit>(2000); }},
        // The workbook is complete, but it cannot take the old name.
        {"rename refused",
         [](const QString& folder) {
             QFile::rename(folder + QStringLiteral("/TZ812.xlsx"), folder + QStringLiteral("/kept"));
             // A folder with something in it now has the target name, so a file cannot be renamed
             // over it. The old file waits under "kept".
             QDir(folder).mkpath(QStringLiteral("TZ812.xlsx/inside"));
             return true;
         },
         nullptr},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("TZ812.xlsx"));
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the old file");
        }
        if (!c.arrange(folder.path())) {
            // The owner's rights come back even for a skipped case, or the temporary folder could
            // not be removed.
            QFile::setPermissions(folder.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            continue;
        }
        if (c.during) c.during();
        std::string error;
        const bool written = WriteSpreadsheet(path, "TZ812", rows, &error);
        // Limit and permissions are undone before the checks, so that these can list the folder
        // and read the old file.
        limit.reset();
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(written) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        const QDir files(folder.path());
        const QStringList left = files.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        // True just for the refused rename, where the old file has to be looked for under its
        // other name.
        if (QFileInfo(path).isDir()) {
            EXPECT_EQ(FileBytes(folder.filePath(QStringLiteral("kept"))), QByteArray("the old file")) << c.name;
            // QDir sorts by name and ignores case by default, which puts "kept" before
            // "TZ812.xlsx".
            EXPECT_EQ(left, (QStringList{QStringLiteral("kept"), QStringLiteral("TZ812.xlsx")})) << c.name;
        } else {
            EXPECT_EQ(FileBytes(path), QByteArray("the old file")) << c.name;
            EXPECT_EQ(left, QStringList{QStringLiteral("TZ812.xlsx")}) << c.name;
        }
    }
}

class ReportExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        g_UiMode = 1;
        m_pModel = std::make_unique<CKTV_Data>();
        m_pDialog = std::make_unique<CDataViewDlg>(&m_Dialogs);
        m_pDialog->m_pData = m_pModel.get();
    }
    void TearDown() override
    {
        g_bChinese = 0;
        g_UiMode = 1;
    }
    void OpenAndExport()
    {
        // The script must exist before DoModal, which does not return until the dialog closes. The
        // cast holds because the report is the only dialog opened here.
        ScriptedDialogs script([](QDialog& dialog) {
            QTest::mouseClick(static_cast<CDataViewDlg&>(dialog).ExportButton(), Qt::LeftButton);
        });
        m_pDialog->DoModal();
    }
    QString FilePath(const char* name) const { return m_Folder.filePath(QString::fromUtf8(name)); }

    // The dialog holds pointers to the model and to m_Dialogs, so it is declared after both and
    // destroyed before them.
    QTemporaryDir m_Folder;
    std::unique_ptr<CKTV_Data> m_pModel;
    ScriptedFileDialogs m_Dialogs;
    std::unique_ptr<CDataViewDlg> m_pDialog;
    BoxRecorder m_Boxes;
};

TEST_F(ReportExportTest, TheExportHoldsTheReportAsTheListShowsIt)
{
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        m_Dialogs.names.push_back(FilePath("report"));  // the extension is added
        m_Dialogs.replace.push_back(true);
        OpenAndExport();
        ASSERT_FALSE(m_Dialogs.asked.empty());
        const FileDialogRequest& request = m_Dialogs.asked.back();
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.fileName, QStringLiteral("TZ812"));
        EXPECT_TRUE(QString::fromUtf8(request.filter).contains(QStringLiteral("*.xlsx")));
        EXPECT_EQ(request.title, chinese ? QStringLiteral("导出") : QStringLiteral("Export"));
        bool allText = false;
        const Grid sheet = ReadSheet(FilePath("report.xlsx"), &allText);
        EXPECT_TRUE(allText);
        // The dialog object outlives DoModal, so its list can still be read here. It is trimmed
        // because the sheet has no trace of empty cells at the end.
        EXPECT_EQ(sheet, Trimmed(CDataViewDlg::ListCells(*m_pDialog->List())));
        ASSERT_GT(sheet.size(), 1u);
        // Row 0 is the heading, so the first report row is row 1 of the sheet.
        EXPECT_EQ(sheet[1][0], ReportRowName(0, chinese));
        EXPECT_TRUE(NoBoxShown(m_Boxes.texts));
    }
    // The second export asked before it replaced the first one's file.
    EXPECT_EQ(m_Dialogs.replaceAsked, std::vector<QString>{FilePath("report.xlsx")});
}

TEST_F(ReportExportTest, NothingIsWrittenWhenTheUserCancelsOrTheModeIsOther)
{
    OpenAndExport();  // the dialog is cancelled
    EXPECT_EQ(m_Dialogs.asked.size(), 1u);
    g_UiMode = 0;
    m_Dialogs.names.push_back(FilePath("report.xlsx"));
    OpenAndExport();
    // Still one request: outside mode 1 the export stops before it asks for a file, and the queued
    // name is not used.
    EXPECT_EQ(m_Dialogs.asked.size(), 1u);
    EXPECT_FALSE(QFile::exists(FilePath("report.xlsx")));
}

TEST_F(ReportExportTest, AFailureIsShownInTheCurrentLanguageWithThePath)
{
    // The folder "gone" is never made, so the file cannot be created there.
    const QString path = FilePath("gone/report.xlsx");
    struct Case {
        int chinese;
        const char* start;
    };
    for (const Case& c : {Case{0, "The spreadsheet file could not be written"}, Case{1, "无法写入Excel文件"}}) {
        g_bChinese = c.chinese;
        m_Dialogs.names.push_back(path);
        OpenAndExport();
        ASSERT_FALSE(m_Boxes.texts.empty());
        EXPECT_TRUE(m_Boxes.texts.back().startsWith(QString::fromUtf8(c.start))) << m_Boxes.texts.back().toStdString();
        EXPECT_TRUE(m_Boxes.texts.back().contains(path));
    }
}

}  // namespace
