/*
 * Prints a table widget page by page in three steps that must run in order. OnPreparePrinting
 * copies titles, alignments and widths from the list, OnBeginPrinting turns them into printer
 * units and works out rows per page and page count, and OnPrint draws one page from those numbers.
 * Cell texts are read from the list only while drawing, so the list must stay alive and unchanged
 * until the last page.
 */
#include "dialogs/ListCtrlPrint.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>

#include "dialogs/ListPrintLayout.h"
#include "model/TextPair.h"
#include "res/DialogStyle.h"
#include "res/Fonts.h"
#include "ui/MessageBox.h"

namespace {

constexpr TextPair kPageTooSmall{"The page is too small for one row of the report.", "纸张太小，放不下报表的一行。"};
constexpr int kHeaderFlags = Qt::TextWordWrap | Qt::AlignTop;

// Built for the printer, so that the point size is resolved at its resolution rather than the
// screen's.
QFont PointFont(const QString& face, int points, QPaintDevice* device)
{
    QFont font(QFont(), device);
    font.setFamilies(FontFamiliesFor(face));
    font.setPointSize(points);
    return font;
}

// Windows line breaks are one break.
QString Lines(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines;
}

// An inch has 25.4 mm: 10 mm at 600 dpi is 236.2, cut to 236.
int Millimetres(int mm, int dpi)
{
    return static_cast<int>(mm * dpi / 25.4);
}

}  // namespace

QString PageNumberText(const QString& format, int page, int count)
{
    QString text = format;
    const int values[] = {page, count};
    qsizetype from = 0;
    for (int value : values) {
        const qsizetype at = text.indexOf(QStringLiteral("%d"), from);
        if (at < 0) break;
        const QString number = QString::number(value);
        text.replace(at, 2, number);
        // The search goes on behind the inserted number. "Page %d of %d" with 2 and 5 becomes
        // "Page 2 of 5"; a format with a single %d gets only the page.
        from = at + number.size();
    }
    return text;
}

// Returning false before the base class is called is what keeps the print dialog from opening for
// an empty list.
bool CListCtrlPrint::OnPreparePrinting(CPrintInfo& info, bool bNoDialog)
{
    info.m_nMinPage = 1;
    if (!m_pList || m_pList->rowCount() == 0) return false;
    m_nColumns = m_pList->columnCount();
    if (m_nColumns == 0) return false;
    m_nItems = m_pList->rowCount();
    m_pColumnX.assign(m_nColumns + 1, 0);
    m_pColumnFormat.assign(m_nColumns, Qt::AlignLeft);
    m_pColumnTitle.clear();
    for (int i = 0; i < m_nColumns; ++i) {
        // Entry 0 stays 0 and the widths fill entries 1 to n. OnBeginPrinting replaces them with
        // edges, so each run has to start from here.
        m_pColumnX[i + 1] = m_pList->columnWidth(i);
        const QTableWidgetItem* title = m_pList->horizontalHeaderItem(i);
        m_pColumnTitle << (title ? title->text() : QString());
        // The heading's horizontal alignment serves for the whole column; without a heading item
        // the column is left-aligned.
        if (title) m_pColumnFormat[i] = title->textAlignment() & Qt::AlignHorizontal_Mask;
    }
    return CPrinterJob::OnPreparePrinting(info, bNoDialog);
}

QRect CListCtrlPrint::PrintableRect(const CPrintInfo& info) const
{
    const int dpiX = m_pPrinter->logicalDpiX();
    const int dpiY = m_pPrinter->logicalDpiY();
    return info.m_rectDraw.adjusted(Millimetres(m_rcMargins[0], dpiX), Millimetres(m_rcMargins[1], dpiY),
                                    -Millimetres(m_rcMargins[2], dpiX), -Millimetres(m_rcMargins[3], dpiY));
}

// Measures, and also draws when dc is given. The measuring uses m_fontHeader but the drawing uses
// the font set in dc, so the caller must set the same one first. The result is the height of the
// taller text.
int CListCtrlPrint::PageHeader(QPainter* dc, const QRect& rect, int page, int count) const
{
    const QFontMetrics metrics(m_fontHeader, m_pPrinter);
    int numberWidth = 0;
    int height = 0;
    if (!m_strPageFormat.isEmpty()) {
        const QString number = PageNumberText(m_strPageFormat, page, count);
        const QRect size = metrics.boundingRect(rect, kHeaderFlags | Qt::AlignRight, number);
        numberWidth = size.width();
        height = size.height();
        if (dc)
            dc->drawText(QRect(rect.right() - numberWidth, rect.top(), numberWidth, size.height()),
                         kHeaderFlags | Qt::AlignRight, number);
    }
    if (!m_strHeader.isEmpty()) {
        // The free text gets only the width the page number leaves, so the two do not overlap.
        const QRect left(rect.left(), rect.top(), rect.width() - numberWidth, rect.height());
        const QRect size = metrics.boundingRect(left, kHeaderFlags | Qt::AlignLeft, Lines(m_strHeader));
        if (dc) dc->drawText(left, kHeaderFlags | Qt::AlignLeft, Lines(m_strHeader));
        height = std::max(height, size.height());
    }
    return height;
}

int CListCtrlPrint::FooterHeight(const QRect& rect) const
{
    if (m_strFooter.isEmpty()) return 0;
    return QFontMetrics(m_fontFooter, m_pPrinter).boundingRect(rect, kHeaderFlags, Lines(m_strFooter)).height();
}

void CListCtrlPrint::TitleRow(QPainter& dc, const QRect& rect) const
{
    const int left = rect.left();
    const int top = rect.top();
    dc.setFont(m_fontCell);
    dc.setBrush(Qt::white);
    dc.drawRect(QRect(left, top, rect.width(), m_nRowHeight));
    for (int i = 0; i < m_nColumns; ++i) {
        // A QRect made from two points includes both corners, so the lines fall exactly on the
        // column edges and neighbouring cells share one.
        const QRect cell(QPoint(left + m_pColumnX[i], top), QPoint(left + m_pColumnX[i + 1], top + m_nRowHeight));
        dc.drawRect(cell);
        dc.drawText(cell, m_pColumnFormat[i] | Qt::AlignVCenter, m_pColumnTitle[i]);
        dc.drawLine(cell.topLeft(), cell.bottomLeft());
        dc.drawLine(cell.topLeft(), cell.topRight());
    }
}

// Finds out how many rows fit by taking the title row, header and footer off the printable area,
// in the same units OnPrint later draws with.
bool CListCtrlPrint::OnBeginPrinting(QPrinter& printer, CPrintInfo& info)
{
    m_pPrinter = &printer;
    m_fontCell = PointFont(m_strCellFont, m_nCellPoints, &printer);
    m_fontHeader = PointFont(m_strHeaderFont, m_nHeaderPoints, &printer);
    m_fontFooter = PointFont(m_strFooterFont, m_nFooterPoints, &printer);
    m_nRowHeight = QFontMetrics(m_fontCell, &printer).height() + 4;

    QRect rect = PrintableRect(info);
    // Copies the widths out, without the leading 0, because the next line overwrites the vector
    // with edges.
    std::vector<int> widths(m_pColumnX.begin() + 1, m_pColumnX.end());
    m_pColumnX = ColumnEdges(widths, rect.width());
    rect.setTop(rect.top() + m_nRowHeight);
    // Without a dc this only measures. The page count is not known yet, so 0 stands in for both
    // numbers.
    rect.setTop(rect.top() + PageHeader(nullptr, rect, 0, 0));
    const int footer = FooterHeight(rect);
    rect.setBottom(rect.bottom() - footer);
    m_nFooterHeight = footer + 2;
    m_nRowsPerPage = RowsPerPage(rect.height(), m_nRowHeight);
    if (m_nRowsPerPage < 1) {
        AfxMessageBox(TextOf(kPageTooSmall), MB_OK, g_bChinese ? kCodePromptCn : kCodePromptEn);
        return false;
    }
    m_nPageCount = PageCount(m_nItems, m_nRowsPerPage);
    info.m_nMaxPage = m_nPageCount;
    return true;
}

// Works downwards: header, title row, data rows, then the footer placed from the bottom. Each step
// moves the top of rect below what was drawn.
void CListCtrlPrint::OnPrint(QPainter& dc, CPrintInfo& info)
{
    QRect rect = PrintableRect(info);
    const int page = info.m_nCurPage;
    // Width 0 is a cosmetic pen, one device pixel wide at any scale.
    dc.setPen(QPen(Qt::black, 0));
    dc.setFont(m_fontHeader);
    rect.setTop(rect.top() + PageHeader(&dc, rect, page, m_nPageCount));
    TitleRow(dc, rect);
    rect.setTop(rect.top() + m_nRowHeight);

    dc.setFont(m_fontCell);
    const int left = rect.left();
    int y = rect.top();
    // With 40 rows per page, page 2 covers rows 40 to 79. The step of row height plus one is the
    // same that RowsPerPage divides by; change both together.
    for (int r = (page - 1) * m_nRowsPerPage; r < page * m_nRowsPerPage; ++r, y += m_nRowHeight + 1) {
        for (int j = 0; j < m_nColumns; ++j) {
            const QRect cell(QPoint(left + m_pColumnX[j], y), QPoint(left + m_pColumnX[j + 1], y + m_nRowHeight));
            // Past the last item only the ruling is drawn, which fills the last page with empty
            // rows.
            if (r < m_nItems) {
                const QTableWidgetItem* item = m_pList->item(r, j);
                if (item) dc.drawText(cell, m_pColumnFormat[j] | Qt::AlignVCenter, item->text());
            }
            dc.drawLine(cell.topLeft(), cell.bottomLeft());
            dc.drawLine(cell.topLeft(), cell.topRight());
        }
        dc.drawLine(QPoint(left + m_pColumnX[m_nColumns], y), QPoint(left + m_pColumnX[m_nColumns], y + m_nRowHeight));
    }
    dc.drawLine(QPoint(left, y), QPoint(left + m_pColumnX[m_nColumns], y));

    if (!m_strFooter.isEmpty()) {
        // rect has lost its upper part by now, so the footer starts again from the full printable
        // area.
        QRect footer = PrintableRect(info);
        footer.setTop(footer.bottom() - m_nFooterHeight);
        dc.setFont(m_fontFooter);
        dc.drawText(footer, kHeaderFlags | Qt::AlignLeft, Lines(m_strFooter));
    }
}
