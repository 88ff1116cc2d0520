#pragma once
// The main view's tab control: tabs filled with a vertical gradient, three-dimensional borders in
// shades of the tab colour, and a look chosen by one program-wide set of flags.

#include <QFont>

#include <utility>
#include <vector>

#include "controls/BaseTabCtrl.h"

enum TabLookFlag : unsigned {
    TLF_BACKGROUND_TABS = 0x01,  // unselected tabs take the background colour
    TLF_COLOURED_TABS = 0x02,
    TLF_LIGHTER_SELECTED = 0x04,
    TLF_GRADIENT = 0x08,
    TLF_BORDERED_TABS = 0x10,  // borders on unselected tabs as well
};
extern unsigned g_TabLookFlags;

// Each component times f, truncated; darker takes f within 0..1, lighter caps at 255 and takes
// f of 1 or more.
QColor TabDarker(QColor colour, double factor);
QColor TabLighter(QColor colour, double factor);

// The fill of a tab: (y, colour) of each 2-pixel row band, or one band without the gradient.
std::vector<std::pair<int, QColor>> TabFillBands(QColor from, QColor to, int height, bool gradient);

class CEnTabCtrl : public CBaseTabCtrl {
public:
    explicit CEnTabCtrl(int controlId, QWidget* parent = nullptr);

    static void EnableCustomLook(bool enable, unsigned flags);

    QColor GetTabColor(bool selected) override;
    QColor GetTabTextColor(bool selected) override;
    void DrawItem(const TabDrawItem& item) override;
    void DrawItemBorder(const TabDrawItem& item) override;
    void DrawMainBorder(const TabDrawItem& item) override;

    int CurDrawItem() const { return m_nCurDrawItem; }

private:
    int m_nCurDrawItem = 3;
    QFont m_font;
};
