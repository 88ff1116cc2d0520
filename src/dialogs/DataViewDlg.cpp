/*
 * Shows a report of the model's parameters in a read-only table and offers it for printing and
 * spreadsheet export. Each DoModal sets the texts and rebuilds the table from m_pData before the
 * window opens, so the opener must set m_pData first. From then on the table itself is the source:
 * printing hands the list widget to a CListCtrlPrint job, and export turns its cells into strings
 * for the spreadsheet writer. Nothing flows back from the table to the model.
 */
#include "dialogs/DataViewDlg.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include "dialogs/ListCtrlPrint.h"
#include "dialogs/ReportRows.h"
#include "dialogs/SpreadsheetExport.h"
#include "res/ControlLayout.h"
#include "res/DialogStyle.h"
#include "res/Fonts.h"
#include "res/UiResources.h"
#include "ui/DialogPresenter.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBox.h"

namespace {

constexpr QSize kDialogSize{690, 480};
const ControlPlace kLayout[] = {
    {CDataViewDlg::IDC_PRINT, {12, 8, 96, 24}},
    {CDataViewDlg::IDC_EXPORT, {120, 8, 120, 24}},
    {CDataViewDlg::IDC_LIST, {10, 40, 670, 430}},
};
constexpr int kNameColumnWidth = 110;
constexpr int kOutputColumnWidth = 90;
constexpr int kRowHeight = 20;

constexpr TextPair kCaption{"Report", "参数值显示"};
constexpr TextPair kPrintText{"Print", "打印"};
constexpr TextPair kExportText{"Export Excel", "导出Excel"};
constexpr TextPair kExportTitle{"Export", "导出"};
// %1 takes the chosen path and %2 the writer's error text.
constexpr TextPair kExportFailed{"The spreadsheet file could not be written:\n%1\n%2", "无法写入Excel文件：\n%1\n%2"};
// Label and pattern are separated by a bar and the list ends with two, the filter form of the
// Windows file dialogs.
constexpr const char* kExportFilter = "Excel(*.xlsx)|*.xlsx||";
constexpr const char* kExportExt = "xlsx";

constexpr const char* kPrintHeader = "This is the report of the file\r\nMultiline!\r\n";
constexpr const char* kPrintFooter = "Just a huar for the footers\r\neventually multiline too ..";
constexpr const char* kPageFormat = "Page %d of %d";

// Returns the control it placed, so the constructor can create, place and store each child in its
// initialiser list.
template <typename T>
T* Place(T* control, int id)
{
    return PlaceControl(control, kLayout, id);
}

}  // namespace

std::span<const ControlPlace> CDataViewDlg::Layout()
{
    return kLayout;
}

// The children belong to the dialog and go with it. fileDialogs is only kept as a pointer: it must
// be set and still alive whenever an export asks for a file.
CDataViewDlg::CDataViewDlg(IFileDialogs* fileDialogs, QWidget* parent)
    : QDialog(parent),
      m_pFileDialogs(fileDialogs),
      m_pPrint(Place(new QPushButton(this), IDC_PRINT)),
      m_pExport(Place(new QPushButton(this), IDC_EXPORT)),
      m_pList(Place(new QTableWidget(this), IDC_LIST))
{
    SetUpDialog(*this, kDialogSize);
    setFont(DialogFont());
    m_pList->setShowGrid(true);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells cannot be edited, so the table stays a copy of what FillReport read.
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setFont(MakeFont(QStringLiteral("Arial"), -13));
    m_pList->verticalHeader()->hide();
    // Fixed sections keep the user from dragging rows to another height; the default size below
    // then holds for all of them.
    m_pList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pList->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_pList->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);  // columns keep their widths
    m_pList->horizontalHeader()->setSectionsMovable(false);
    m_pList->setStyleSheet(
        QStringLiteral("QTableWidget { background: rgb(247, 247, 255); color: rgb(0, 0, 255); gridline-color: #B8BCC8;"
                       "  selection-background-color: #27C3F3; selection-color: #15181C; }"
                       "QHeaderView::section { background: #E3E4EE; color: #15181C; border: 0;"
                       "  border-right: 1px solid #B8BCC8; border-bottom: 1px solid #B8BCC8; padding: 2px; }"));
    // Enter closes the report, as Esc does; neither button is the default.
    m_pPrint->setAutoDefault(false);
    m_pExport->setAutoDefault(false);
    connect(m_pPrint, &QPushButton::clicked, this, &CDataViewDlg::OnPrint);
    connect(m_pExport, &QPushButton::clicked, this, &CDataViewDlg::OnExport);
}

// Return is the main key and Enter the one on the keypad; both accept. Other keys, Esc among them,
// go on to QDialog, which rejects on Esc.
void CDataViewDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Filling comes before the window opens, so a dialog object that is opened again shows the model
// and language of that moment. The result is QDialog's: Accepted after Enter, Rejected after Esc.
int CDataViewDlg::DoModal()
{
    OnInitDialog();
    RunDialog(*this);
    return result();
}

void CDataViewDlg::OnInitDialog()
{
    setWindowTitle(TextOf(kCaption));
    m_pPrint->setText(TextOf(kPrintText));
    m_pExport->setText(TextOf(kExportText));
    FillReport();
}

// Empties the table before it looks at the model. Without a model the list therefore has no rows,
// and with no rows both the print job and the export stop before they open a dialog.
void CDataViewDlg::FillReport()
{
    m_pList->clear();
    m_pList->setRowCount(0);
    m_pList->setColumnCount(0);
    if (!m_pData) return;
    const ReportTable table = BuildReportTable(*m_pData);
    // The counts come before the items, because the table accepts headings and cells only at
    // positions that exist.
    m_pList->setColumnCount(kReportColumnCount);
    m_pList->setRowCount(kReportRowCount);
    for (int c = 0; c < kReportColumnCount; ++c) {
        // The table takes ownership of the heading and cell items created here.
        auto* heading = new QTableWidgetItem(QString::fromStdString(table.headings[c]));
        // The print job takes each column's alignment from its heading, so this centres the
        // printed cells too.
        heading->setTextAlignment(Qt::AlignCenter);
        m_pList->setHorizontalHeaderItem(c, heading);
        // The widths also set the proportions of the printed columns.
        m_pList->setColumnWidth(c, c == 0 ? kNameColumnWidth : kOutputColumnWidth);
    }
    for (int r = 0; r < kReportRowCount; ++r) {
        for (int c = 0; c < kReportColumnCount; ++c) {
            auto* cell = new QTableWidgetItem(QString::fromStdString(table.rows[r][c]));
            cell->setTextAlignment(Qt::AlignCenter);
            m_pList->setItem(r, c, cell);
        }
    }
}

// The job works on the live list widget, not on a copy, so it prints the texts, column widths and
// heading alignments the table has now.
void CDataViewDlg::OnPrint()
{
    CListCtrlPrint job;
    job.m_strHeader = QString::fromUtf8(kPrintHeader);
    job.m_strFooter = QString::fromUtf8(kPrintFooter);
    job.m_strPageFormat = QString::fromUtf8(kPageFormat);
    job.m_pList = m_pList;
    job.m_pParent = this;
    job.Print();
}

void CDataViewDlg::OnExport()
{
    // In other UI modes a click on the button does nothing.
    if (g_UiMode == 1 || g_UiMode == 2) ExportListToExcel(*m_pList, kTableName);
}

// Row 0 holds the headings, so list row r lands in rows[r + 1]: a list of 2 rows and 3 columns
// gives 3 rows of 3 strings. A missing item becomes an empty string, which keeps the later columns
// in their places.
std::vector<std::vector<std::string>> CDataViewDlg::ListCells(const QTableWidget& list)
{
    std::vector<std::vector<std::string>> rows(list.rowCount() + 1);
    for (int c = 0; c < list.columnCount(); ++c) {
        const QTableWidgetItem* heading = list.horizontalHeaderItem(c);
        rows[0].push_back(heading ? heading->text().toStdString() : std::string());
    }
    for (int r = 0; r < list.rowCount(); ++r) {
        for (int c = 0; c < list.columnCount(); ++c) {
            const QTableWidgetItem* cell = list.item(r, c);
            rows[r + 1].push_back(cell ? cell->text().toStdString() : std::string());
        }
    }
    return rows;
}

// QFileInfo splits the start path into the MusicFile folder and the suggested name TZ812. A
// cancelled dialog gives nullopt.
std::optional<QString> CDataViewDlg::ChooseExportFile()
{
    // The start-up folder stays as it is; each export starts from the same file text.
    const QFileInfo initial(g_szStartDir + QStringLiteral("/MusicFile/") + QString::fromUtf8(kTableName));
    FileDialogRequest request{true, kExportExt, kExportFilter, initial.absolutePath()};
    request.fileName = initial.fileName();
    request.title = TextOf(kExportTitle);
    const std::optional<QString> path = ChooseSaveFile(*m_pFileDialogs, this, request);
    if (!path) return std::nullopt;
    return QFileInfo(*path).absoluteFilePath();
}

// The row check comes first, so an empty report opens no file dialog. Cancelling ends the export
// silently, and so does success; only a failed write shows a message.
void CDataViewDlg::ExportListToExcel(QTableWidget& list, const char* tableName)
{
    if (list.rowCount() == 0) return;
    const std::optional<QString> path = ChooseExportFile();
    if (!path) return;
    std::string error;
    if (WriteSpreadsheet(*path, tableName, ListCells(list), &error)) return;
    // The two-argument arg fills both places in one pass, so a "%2" inside the path is not taken
    // for a placeholder.
    AfxMessageBox(TextOf(kExportFailed).arg(*path, QString::fromStdString(error)), MB_OK,
                  g_bChinese ? kCodePromptCn : kCodePromptEn);
}
