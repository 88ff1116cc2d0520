/*
 * Runs one print from the dialog to the last page. Print gets a page range through
 * OnPreparePrinting, opens the document, and for each page calls OnPrepareDC, OnPrint and
 * AbortProc. One CPrintInfo travels through the steps, and the overridable ones may change it.
 * Once preparation has succeeded, OnEndPrinting is called on each return path, even when
 * OnBeginPrinting refused.
 */
#include "dialogs/PrinterJob.h"

#include <QPainter>
#include <QPrintDialog>

#include <algorithm>
#include <cstdlib>

std::atomic<bool> g_bUserAbortPrint{false};

namespace {

class CQtPrintDialog : public IPrintDialog {
public:
    bool Exec(QWidget* parent, QPrinter& printer, int minPage, int maxPage, int* fromPage, int* toPage) override
    {
        printer.setFromTo(*fromPage, *toPage);
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(minPage, maxPage);
        if (dialog.exec() != QDialog::Accepted) return false;
        // Only an explicit page range is copied back; otherwise the caller's preset range stands.
        if (printer.printRange() == QPrinter::PageRange) {
            *fromPage = printer.fromPage();
            *toPage = printer.toPage();
        }
        return true;
    }
};

CQtPrintDialog g_QtPrintDialog;
IPrintDialog* g_pPrintDialog = &g_QtPrintDialog;

}  // namespace

// The dialog is only pointed to, so it must outlive its use or be replaced first.
void SetPrintDialog(IPrintDialog* dialog)
{
    g_pPrintDialog = dialog ? dialog : &g_QtPrintDialog;
}

CPrinterJob::CPrinterJob() : m_strTitle(QStringLiteral("senza nome")) {}

bool CPrinterJob::OnPreparePrinting(CPrintInfo& info, bool bNoDialog)
{
    if (bNoDialog) return true;
    return DoPreparePrinting(info);
}

bool CPrinterJob::DoPreparePrinting(CPrintInfo& info)
{
    // Limits of 3..1 become 3..3. The clamps in Print need minimum <= maximum too, so a step that
    // changes the limits later must keep that order.
    info.m_nMaxPage = std::max(info.m_nMaxPage, info.m_nMinPage);
    info.m_nFromPage = info.m_nMinPage;
    info.m_nToPage = info.m_nMaxPage;
    if (!g_pPrintDialog->Exec(m_pParent, m_Printer, info.m_nMinPage, info.m_nMaxPage, &info.m_nFromPage,
                              &info.m_nToPage))
        return false;
    return m_Printer.isValid();
}

void CPrinterJob::OnPrepareDC(CPrintInfo& info)
{
    // With an open page count only page 1 goes on, so such a job prints one page at most.
    info.m_bContinuePrinting = info.m_nMaxPage != CPrintInfo::kOpenPageCount || info.m_nCurPage == 1;
}

bool CPrinterJob::AbortProc()
{
    return !g_bUserAbortPrint;
}

void CPrinterJob::Print()
{
    CPrintInfo info;
    info.m_pPrinter = &m_Printer;
    if (!OnPreparePrinting(info, false)) return;
    m_Printer.setDocName(m_strTitle);
    const QRect page(0, 0, m_Printer.width(), m_Printer.height());
    info.m_rectDraw = page;
    if (!OnBeginPrinting(m_Printer, info)) {
        OnEndPrinting(m_Printer, info);
        return;
    }
    QPainter dc;
    if (!dc.begin(&m_Printer)) {
        OnEndPrinting(m_Printer, info);
        return;
    }
    // Clamped only now, since OnBeginPrinting may have changed the limits.
    const int start = std::clamp(info.m_nFromPage, info.m_nMinPage, info.m_nMaxPage);
    int end = std::clamp(info.m_nToPage, info.m_nMinPage, info.m_nMaxPage);
    const int step = end >= start ? 1 : -1;
    // Moves end one past the last page: 2..4 stops at 5, and a reversed 4..2 stops at 1.
    if (end != CPrintInfo::kOpenPageCount) end += step;
    bool error = false;
    bool firstPage = true;
    for (info.m_nCurPage = start; info.m_nCurPage != end; info.m_nCurPage += step) {
        OnPrepareDC(info);
        if (!info.m_bContinuePrinting) break;
        // Reset for each page, as OnPrint may have altered it.
        info.m_rectDraw = page;
        // The document's first page is open from its start.
        if (!firstPage && !m_Printer.newPage()) {
            error = true;
            break;
        }
        firstPage = false;
        dc.save();
        OnPrint(dc, info);
        dc.restore();
        if (!AbortProc()) {
            error = true;
            break;
        }
    }
    // Must come before dc.end, which would otherwise finish the document normally.
    if (error) m_Printer.abort();
    dc.end();
    OnEndPrinting(m_Printer, info);
}
