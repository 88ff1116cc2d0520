#include "dialogs/InPutDlg.h"

#include "pages/PagePlaceholder.h"

void CInPutDlg::paintEvent(QPaintEvent*)
{
    PaintPagePlaceholder(this, kPageName);
}
