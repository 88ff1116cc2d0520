/*
 * Registers the newest input page in g_pInputPage and paints a placeholder with its name.
 */
#include "dialogs/InPutDlg.h"

#include "pages/PagePlaceholder.h"

CInPutDlg* g_pInputPage = nullptr;

CInPutDlg::CInPutDlg()
{
    g_pInputPage = this;
}

CInPutDlg::~CInPutDlg()
{
    // A newer page may have replaced this one.
    if (g_pInputPage == this) g_pInputPage = nullptr;
}

void CInPutDlg::paintEvent(QPaintEvent*)
{
    PaintPagePlaceholder(this, kPageName);
}
