#include "pages/Level_Delay_Dlg.h"

#include "pages/PagePlaceholder.h"

void CLevel_Delay_Dlg::paintEvent(QPaintEvent*)
{
    PaintPagePlaceholder(this, kPageName);
}
