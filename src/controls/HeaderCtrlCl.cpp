/*
 * Paints a row of column titles from widths, titles and alignments that are public fields filled
 * from outside. Each paint lays the columns out from left to right by summing widths, draws a
 * gradient and a title for each, then fills the space left over. Changing a field does not repaint
 * by itself.
 */
#include "controls/HeaderCtrlCl.h"

#include <QPainter>

#include <algorithm>

#include "model/ProgramResources.h"
#include "res/UiResources.h"

QColor HeaderGradientColor(int r, int g, int b, int step, int row)
{
    // From 180 with step 3, row 19 gives 123 and row 60 onwards stays at 0.
    const int taken = step * row;
    return QColor(std::clamp(r - taken, 0, 255), std::clamp(g - taken, 0, 255), std::clamp(b - taken, 0, 255));
}

CHeaderCtrlCl::CHeaderCtrlCl(QWidget* parent) : QWidget(parent)
{
    // Qt then erases nothing beforehand, so paintEvent must cover the whole widget, which its
    // first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int CHeaderCtrlCl::LayoutHeight() const
{
    return static_cast<int>(kDefaultHeight * m_fHeightFactor);
}

QRect CHeaderCtrlCl::ItemRect(int item) const
{
    if (item < 0 || item >= ItemCount()) return {};
    int left = 0;
    for (int k = 0; k < item; ++k) left += m_Widths[k];
    return QRect(left, 0, m_Widths[item], height());
}

void CHeaderCtrlCl::PaintGradient(QPainter& p, int left, int right, int top, int bottom) const
{
    for (int y = top; y <= bottom; ++y)
        p.fillRect(QRect(QPoint(left, y), QPoint(right, y)), HeaderGradientColor(m_nR, m_nG, m_nB, m_nStep, y - top));
}

void CHeaderCtrlCl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setFont(g_bChinese ? g_FontSong12 : g_FontArial14b);
    p.setPen(m_TextColor);
    QRect last;
    for (int i = 0; i < ItemCount(); ++i) {
        QRect r = ItemRect(i);
        // Starting one pixel in leaves the window colour as a divider. With widths 50 and 70, the
        // second column keeps pixel 50 clear and the gradient covers 51 to 119.
        PaintGradient(p, r.left() + 1, r.right(), r.top(), r.bottom());
        // A column without a recorded title or alignment (after ClearColumnTitles) shows no text.
        const QChar align = i < m_Align.size() ? m_Align[i] : QChar(u'1');
        int flags = Qt::AlignHCenter;
        if (align == u'0') {
            flags = Qt::AlignLeft;
            r.setLeft(r.left() + 3);
        } else if (align == u'2') {
            flags = Qt::AlignRight;
            r.setRight(r.right() - 3);
        }
        r.translate(0, (r.height() - p.fontMetrics().height()) / 2);
        if (i < m_Titles.size()) p.drawText(r, flags | Qt::AlignTop, m_Titles[i]);
        // Computed afresh because r has been shifted for the text.
        last = ItemRect(i);
    }
    // The strip right of the last column, past its one-pixel divider.
    if (last.isValid() && last.right() + 2 < width())
        PaintGradient(p, last.right() + 2, width() - 1, last.top(), last.bottom());
}
