#pragma once
// One print run: the print dialog, the document and its page loop, with steps a derived class
// fills in (prepare the page range, lay out, draw a page, finish). Everything runs on the
// user-interface thread; no event loop runs inside the run. The print dialog is behind an
// interface that tests answer.

#include <QPrinter>
#include <QRect>
#include <QString>

#include <atomic>

class QPainter;
class QWidget;

// Set to stop a running print after the current page.
extern std::atomic<bool> g_bUserAbortPrint;

struct CPrintInfo {
    static constexpr int kOpenPageCount = 0xFFFF;  // the page count is not known yet

    QPrinter* m_pPrinter = nullptr;
    int m_nMinPage = 1;
    int m_nMaxPage = kOpenPageCount;
    int m_nFromPage = 1;  // the range chosen in the print dialog
    int m_nToPage = kOpenPageCount;
    int m_nCurPage = 1;
    bool m_bContinuePrinting = true;
    QRect m_rectDraw;  // the printable area of the page, device pixels
};

class IPrintDialog {
public:
    virtual ~IPrintDialog() = default;
    // Sets up the printer for pages minPage..maxPage, the range preset to *fromPage..*toPage; true
    // when the user confirms, with the chosen range in *fromPage and *toPage.
    virtual bool Exec(QWidget* parent, QPrinter& printer, int minPage, int maxPage, int* fromPage, int* toPage) = 0;
};
void SetPrintDialog(IPrintDialog* dialog);  // nullptr: Qt's print dialog

class CPrinterJob {
public:
    CPrinterJob();
    virtual ~CPrinterJob() = default;
    CPrinterJob(const CPrinterJob&) = delete;
    CPrinterJob& operator=(const CPrinterJob&) = delete;

    void Print();

    virtual void OnPrint(QPainter& dc, CPrintInfo& info) {}
    virtual void OnEndPrinting(QPrinter& printer, CPrintInfo& info) {}
    // After the print dialog, before the document starts; false ends the run with nothing printed.
    virtual bool OnBeginPrinting(QPrinter& printer, CPrintInfo& info) { return true; }
    virtual bool OnPreparePrinting(CPrintInfo& info, bool bNoDialog);

    bool DoPreparePrinting(CPrintInfo& info);
    void OnPrepareDC(CPrintInfo& info);
    bool AbortProc();

    QString m_strTitle;  // the document name
    QWidget* m_pParent = nullptr;  // of the print dialog

private:
    QPrinter m_Printer{QPrinter::HighResolution};
};
