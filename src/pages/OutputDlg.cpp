#include "pages/OutputDlg.h"

#include "model/TextPair.h"
#include "pages/PagePlaceholder.h"
#include "res/ChannelTypeMenu.h"

COutputDlg::COutputDlg() = default;

void COutputDlg::ShowPage(int nCmdShow)
{
    setVisible(nCmdShow != SW_HIDE);
}

void COutputDlg::ApplyLanguage()
{
    LoadChannelTypeMenu(g_bChinese != 0);
    update();
}

void COutputDlg::SetConnectButtonBitmaps(unsigned onNormal, unsigned onHover, unsigned onPressed, unsigned offNormal,
                                         unsigned offHover, unsigned offPressed)
{
    const unsigned ids[6] = {onNormal, onHover, onPressed, offNormal, offHover, offPressed};
    std::copy(std::begin(ids), std::end(ids), m_ConnectBitmaps);
}

void COutputDlg::paintEvent(QPaintEvent*)
{
    PaintPagePlaceholder(this, kPageName);
}
