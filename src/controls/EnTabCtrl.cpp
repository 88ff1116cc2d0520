/*
 * Computes the colours of a tab control and paints its tabs, their borders and the main border.
 * The look comes from g_TabLookFlags, which all controls of this class share and read afresh at
 * each colour choice or drawing. DrawItem records the item number that GetTabColor reads, so
 * DrawItem must come before DrawItemBorder for the same item if fill and edges are to match.
 * Shades for gradients and edges are derived from the tab colour by TabDarker and TabLighter.
 */
#include "controls/EnTabCtrl.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "res/Fonts.h"

unsigned g_TabLookFlags = 0;

namespace {

const QColor kDialogColour(227, 228, 238);
const QColor kTabBlue(127, 168, 222);

// Truncates rather than rounds: 227 at 0.9 is 204.3 and gives 204.
int Scale(int component, double factor)
{
    return static_cast<int>(component * factor);
}

// Having no screen counts as enough depth, so the gradient stays on.
bool DisplayHasColourDepth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return !screen || screen->depth() >= 16;
}

}  // namespace

QColor TabDarker(QColor c, double f)
{
    f = std::clamp(f, 0.0, 1.0);
    return QColor(Scale(c.red(), f), Scale(c.green(), f), Scale(c.blue(), f));
}

// The cap comes after scaling, so 228 at 1.4 gives 319 and then 255. Black stays black at any
// factor.
QColor TabLighter(QColor c, double f)
{
    f = std::max(f, 1.0);
    return QColor(std::min(255, Scale(c.red(), f)), std::min(255, Scale(c.green(), f)),
                  std::min(255, Scale(c.blue(), f)));
}

// From 0 to 100 over a height of 5, the bands start at 0, 2 and 4 with components 0, 40 and 80.
// The end colour itself is not reached, because y stays below height. A height of zero or less
// gives the single band and avoids the division.
std::vector<std::pair<int, QColor>> TabFillBands(QColor from, QColor to, int height, bool gradient)
{
    if (!gradient || height <= 0) return {{0, from}};
    std::vector<std::pair<int, QColor>> bands;
    auto mix = [height](int a, int b, int y) { return a + y * (b - a) / height; };
    for (int y = 0; y < height; y += 2)
        bands.push_back({y, QColor(mix(from.red(), to.red(), y), mix(from.green(), to.green(), y),
                                   mix(from.blue(), to.blue(), y))});
    return bands;
}

CEnTabCtrl::CEnTabCtrl(int controlId, QWidget* parent)
    : CBaseTabCtrl(controlId, TDM_SYSTEM, parent), m_font(MakeFont(QStringLiteral("Microsoft Verdana"), 20))
{
}

// Disabling clears the flags whatever was passed. No control is repainted here, so a new look
// appears with the next paint.
void CEnTabCtrl::EnableCustomLook(bool enable, unsigned flags)
{
    g_TabLookFlags = enable ? flags : 0;
}

// With TLF_COLOURED_TABS an unselected tab's colour depends on m_nCurDrawItem, so a call outside
// DrawItem answers for the item drawn last, or for item 3 before the first drawing.
// TLF_BACKGROUND_TABS has an effect only while TLF_BORDERED_TABS is off.
QColor CEnTabCtrl::GetTabColor(bool selected)
{
    const unsigned f = g_TabLookFlags;
    const QColor face = SystemButtonFace();
    if (selected) {
        // With both flags the selected tab starts from black, and a gradient runs from there to
        // the button face.
        if (f & TLF_LIGHTER_SELECTED) return (f & TLF_COLOURED_TABS) ? QColor(0, 0, 0) : TabLighter(face, 1.4);
        return face;
    }
    if ((f & TLF_BORDERED_TABS) || !(f & TLF_BACKGROUND_TABS)) {
        // Items other than 3 get the blue at 0.9, which is (114, 151, 199).
        if (f & TLF_COLOURED_TABS) return m_nCurDrawItem == 3 ? kDialogColour : TabDarker(kTabBlue, 0.9);
        return TabDarker(face, 0.9);
    }
    return BkgndColor();
}

QColor CEnTabCtrl::GetTabTextColor(bool selected)
{
    return selected ? TabDarker(QColor(255, 0, 0), 0.9) : TabDarker(QColor(255, 255, 255), 0.9);
}

void CEnTabCtrl::DrawItem(const TabDrawItem& item)
{
    QPainter& p = *item.painter;
    const bool selected = item.itemId == GetCurSel();
    // Must be set before GetTabColor is called below, which reads it.
    m_nCurDrawItem = item.itemId;
    QRect r = item.rect;
    // The selected tab ends one row higher than its rectangle, the others two rows lower.
    r.setBottom(r.bottom() + (selected ? -1 : 2));

    const QColor from = GetTabColor(selected);
    const bool gradient = (g_TabLookFlags & TLF_GRADIENT) && DisplayHasColourDepth();
    QColor to = SystemButtonFace();
    if (!selected) {
        const QColor base = (g_TabLookFlags & TLF_COLOURED_TABS) && HasBkgndColor() ? BkgndColor() : SystemButtonFace();
        to = TabDarker(base, 0.7);
    }
    // Bands are two rows high, so with an odd height the last would reach one row below the tab;
    // intersected cuts it off.
    for (const auto& [y, colour] : TabFillBands(from, to, r.height(), gradient))
        p.fillRect(QRect(r.left(), r.top() + y, r.width(), gradient ? 2 : r.height()).intersected(r), colour);

    r.adjust(3, selected ? 4 : 3, -3, 0);
    p.setFont(m_font);
    p.setPen(GetTabTextColor(selected));
    // At most 99 characters are measured, then shortened with an ellipsis to the width left
    // between the margins.
    const QString text = QFontMetrics(m_font).elidedText(GetItemText(item.itemId).left(99), Qt::ElideRight, r.width());
    p.drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
}

void CEnTabCtrl::DrawItemBorder(const TabDrawItem& item)
{
    QPainter& p = *item.painter;
    const bool selected = item.selected;
    const QColor tab = GetTabColor(selected);
    const QColor light = TabLighter(tab, 1.5), shadow = TabDarker(tab, 0.75);
    QRect r = item.rect;
    // Plain unselected tabs get only side strips: the left one lies in the 6 pixels before the
    // tab, outside its rectangle, the right one on its last column. This comes before the switch,
    // so item 3 gets them too.
    if (!selected && !(g_TabLookFlags & TLF_BORDERED_TABS)) {
        p.fillRect(QRect(r.left() - 6, r.top(), 6, r.height()), shadow);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), shadow);
        return;
    }
    r.setBottom(r.bottom() + (selected ? -1 : 1));
    struct Edges {
        int left;
        bool leftLight;
        bool topLight;
        int right;
    };
    // The default edges; the switch changes them by item number, and a right width of 0 means no
    // right edge.
    Edges e{4, true, true, 4};
    switch (item.itemId) {
    case 3: return;
    case 0:
    case 4: e = {4, false, false, 3}; break;
    case 9: e = {3, true, true, 0}; break;
    default: break;
    }
    p.fillRect(QRect(r.left(), r.top(), e.left, r.height()), e.leftLight ? light : shadow);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), e.topLight ? light : shadow);
    // right() is the last column inside the rectangle: with right() at 99 and a width of 3,
    // columns 97 to 99 are filled. Being drawn last, this edge covers the end of the top line.
    if (e.right > 0) p.fillRect(QRect(r.right() + 1 - e.right, r.top(), e.right, r.height()), shadow);
}

// The light lines stop one pixel short, leaving the top-right and bottom-left corners to the
// darker lines.
void CEnTabCtrl::DrawMainBorder(const TabDrawItem& item)
{
    QPainter& p = *item.painter;
    const QColor tab = GetTabColor(false);
    const QRect r = item.rect;
    const QColor topLeft = TabLighter(tab, 1.5), bottomRight = TabDarker(tab, 0.75);
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
}
