#pragma once
// Prints a report list as a ruled table over as many pages as it needs: on every page a header
// (a free text at the left, the page number at the right), the column titles, the rows, and a
// footer text at the bottom. The columns keep the proportions of the list's column widths over
// the printable width. The last page is ruled to its foot with empty rows.

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

#include "dialogs/PrinterJob.h"

class QTableWidget;

class CListCtrlPrint : public CPrinterJob {
public:
    CListCtrlPrint() = default;

    void OnPrint(QPainter& dc, CPrintInfo& info) override;
    void OnEndPrinting(QPrinter& printer, CPrintInfo& info) override {}
    // Refuses, with a message, a page too small for one row.
    bool OnBeginPrinting(QPrinter& printer, CPrintInfo& info) override;
    // Declines before the print dialog when there is no list, no row or no column.
    bool OnPreparePrinting(CPrintInfo& info, bool bNoDialog) override;

    QTableWidget* m_pList = nullptr;
    QString m_strHeader;  // may hold line breaks; wrapped at word boundaries
    QString m_strFooter;
    QString m_strPageFormat;  // two "%d": the page and the page count; empty prints no number
    int m_rcMargins[4] = {10, 10, 10, 10};  // left, top, right, bottom, millimetres
    QString m_strCellFont = QStringLiteral("Arial");
    int m_nCellPoints = 8;
    QString m_strHeaderFont = QStringLiteral("Arial");
    int m_nHeaderPoints = 12;
    QString m_strFooterFont = QStringLiteral("Times New Roman");
    int m_nFooterPoints = 6;

    // The layout, set by the preparation and the begin step.
    int m_nRowHeight = 0;  // device pixels
    int m_nColumns = 0;
    int m_nItems = 0;
    int m_nRowsPerPage = 1;
    int m_nPageCount = 0;
    int m_nFooterHeight = 0;
    std::vector<int> m_pColumnX;  // widths, then the column edges in device pixels
    std::vector<int> m_pColumnFormat;  // Qt::Alignment of each column
    QStringList m_pColumnTitle;

private:
    QRect PrintableRect(const CPrintInfo& info) const;
    // Height of the header for page of count, drawn when dc is given.
    int PageHeader(QPainter* dc, const QRect& rect, int page, int count) const;
    int FooterHeight(const QRect& rect) const;
    void TitleRow(QPainter& dc, const QRect& rect) const;

    QFont m_fontCell, m_fontHeader, m_fontFooter;
    QPrinter* m_pPrinter = nullptr;
};

// format with its first "%d" replaced by page and its second by count.
QString PageNumberText(const QString& format, int page, int count);
