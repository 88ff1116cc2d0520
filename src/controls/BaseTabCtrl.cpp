/*
 * Keeps a row of tab captions with one current index, and derives the geometry afresh from the
 * item size and the font whenever it is asked for. Painting, hit testing and the page area all
 * rest on GetItemRect and DisplayRect, so a change there moves all of them together. paintEvent
 * draws the plain mode itself and otherwise calls the virtual drawing operations in a fixed order:
 * main border, other tabs, current tab.
 */
#include "controls/BaseTabCtrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kBorder = 2;
constexpr int kTextPadding = 12;
}  // namespace

CBaseTabCtrl::CBaseTabCtrl(int controlId, int drawMode, QWidget* parent) : QWidget(parent), m_nControlId(controlId)
{
    // Without tracking, move events come only while a button is held, and the hand cursor would
    // not follow a plain hover.
    setMouseTracking(true);
    // It fills its whole face, so the window under it is not painted there.
    setAttribute(Qt::WA_OpaquePaintEvent);
    EnableDraw(drawMode);
}

QColor CBaseTabCtrl::SystemButtonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

void CBaseTabCtrl::SetBkgndColor(QColor colour)
{
    m_BkColor = colour;
    update();
}

QColor CBaseTabCtrl::BkgndColor() const
{
    return m_BkColor.isValid() ? m_BkColor : SystemButtonFace();
}

bool CBaseTabCtrl::EnableDraw(int mode)
{
    if (mode < TDM_SYSTEM || mode > TDM_CUSTOM_PAINT) return false;
    m_nDrawMode = mode;
    update();
    return true;
}

int CBaseTabCtrl::InsertItem(int index, const QString& text)
{
    // An index out of range is pulled in rather than refused: 9 with two tabs present becomes 2,
    // which appends. The caller gets the index really used.
    index = std::clamp(index, 0, GetItemCount());
    m_Items.insert(index, text);
    // The first tab inserted becomes current, so the selection is -1 only while the control is
    // empty.
    if (m_nCurSel < 0) m_nCurSel = 0;
    update();
    return index;
}

void CBaseTabCtrl::SetCurSel(int index)
{
    if (index < 0 || index >= GetItemCount()) return;
    m_nCurSel = index;
    update();
}

void CBaseTabCtrl::SetItemSize(int width, int height)
{
    if (width > 0) m_ItemSize.setWidth(width);
    if (height > 0) m_ItemSize.setHeight(height);
    update();
}

// Adds up the widths of the tabs before this one. With automatic width and captions 30 and 40
// pixels wide, tab 0 starts at x = 2 and is 42 wide, so tab 1 starts at 44 and is 52 wide. The
// range check also guarantees that the endless loop reaches its return.
QRect CBaseTabCtrl::GetItemRect(int index) const
{
    if (index < 0 || index >= GetItemCount()) return {};
    int x = kBorder;
    for (int i = 0;; ++i) {
        const int w =
            m_ItemSize.width() > 0 ? m_ItemSize.width() : fontMetrics().horizontalAdvance(m_Items[i]) + kTextPadding;
        if (i == index) return QRect(x, kBorder, w, m_ItemSize.height());
        x += w;
    }
}

// With tabs 20 high, a 200 x 100 control gives a page at (2, 24) of 196 x 74; without tabs no
// strip is taken off and the page starts at y = 2.
QRect CBaseTabCtrl::DisplayRect() const
{
    const int tabs = GetItemCount() > 0 ? m_ItemSize.height() + kBorder : 0;
    return rect().adjusted(kBorder, kBorder + tabs, -kBorder, -kBorder);
}

int CBaseTabCtrl::TabAt(QPoint point) const
{
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (GetItemRect(i).contains(point)) return i;
    return -1;
}

void CBaseTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), BkgndColor());
    p.setFont(font());
    if (m_nDrawMode == TDM_SYSTEM) {
        p.setPen(palette().color(QPalette::Mid));
        // drawRect paints one pixel beyond the rectangle's width and height, so this frame lies
        // just outside the page area on all four sides.
        p.drawRect(DisplayRect().adjusted(-1, -1, 0, 0));
        for (int i = 0; i < GetItemCount(); ++i) {
            p.drawRect(GetItemRect(i).adjusted(0, 0, -1, 0));
            p.drawText(GetItemRect(i), Qt::AlignCenter, m_Items[i]);
        }
        return;
    }
    if (m_nDrawMode == TDM_CUSTOM_PAINT) {
        QRect border = rect();
        border.setTop(DisplayRect().top() - kBorder);
        DrawMainBorder({&p, m_nControlId, 0, false, border});
    }
    if (GetItemCount() == 0) return;
    // The current tab last, so that it lies over its neighbours.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        if (i == m_nCurSel) continue;
        // Other tabs lose two pixels at the bottom while the current one gains two at top and
        // bottom: at height 20 they are 18 and 24 high, which makes the current tab stand out.
        const TabDrawItem item{&p, m_nControlId, i, false, GetItemRect(i).adjusted(0, 0, 0, -2)};
        DrawItem(item);
        DrawItemBorder(item);
    }
    if (m_nCurSel >= 0) {
        const TabDrawItem item{&p, m_nControlId, m_nCurSel, true, GetItemRect(m_nCurSel).adjusted(0, -2, 0, 2)};
        DrawItem(item);
        DrawItemBorder(item);
    }
}

void CBaseTabCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const int tab = TabAt(event->position().toPoint());
    // Tab 3 never offers itself.
    m_bHandOverTab = tab >= 0 && tab != m_nCurSel && tab != 3;
    setCursor(m_bHandOverTab ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The base handler ignores the event, which lets it travel on to the parent; moves over a tab
    // stop here.
    if (tab < 0) QWidget::mouseMoveEvent(event);
}
