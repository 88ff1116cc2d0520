#pragma once
// The base of the painted tab control: a background colour for the band around the tabs, three
// drawing modes, a hand cursor over tabs that can be selected, and a paint loop that leaves the
// look of the main border, of each tab and of each tab's border to the derived class.

#include <QColor>
#include <QSize>
#include <QStringList>
#include <QWidget>

class QPainter;

enum TabDrawMode : int {
    TDM_SYSTEM = 0,  // a plain look of our own
    TDM_OWNERDRAW_ITEMS = 1,  // plain control, tabs through DrawItem
    TDM_CUSTOM_PAINT = 2,  // everything through the drawing operations
};

// What the drawing operations get: the tab's index and rectangle (the control's main border for
// DrawMainBorder).
struct TabDrawItem {
    QPainter* painter;
    int controlId;
    int itemId;
    bool selected;
    QRect rect;
};

class CBaseTabCtrl : public QWidget {
public:
    CBaseTabCtrl(int controlId, int drawMode, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }

    // An invalid colour stands for the system's button face.
    void SetBkgndColor(QColor colour);
    QColor BkgndColor() const;  // with the system colour resolved
    bool HasBkgndColor() const { return m_BkColor.isValid(); }
    // False for a mode outside 0..2.
    bool EnableDraw(int mode);
    int DrawMode() const { return m_nDrawMode; }

    int InsertItem(int index, const QString& text);
    int GetItemCount() const { return static_cast<int>(m_Items.size()); }
    QString GetItemText(int index) const { return m_Items.value(index); }
    int GetCurSel() const { return m_nCurSel; }
    void SetCurSel(int index);
    // A dimension below 1 is left as it is.
    void SetItemSize(int width, int height);
    QRect GetItemRect(int index) const;
    // The page area inside the border and below the tabs.
    QRect DisplayRect() const;
    bool IsHandOverTab() const { return m_bHandOverTab; }

    virtual void DrawItem(const TabDrawItem& item) {}
    virtual void DrawMainBorder(const TabDrawItem& item) {}
    virtual void DrawItemBorder(const TabDrawItem& item) {}
    virtual QColor GetTabColor(bool selected) { return QColor(255, 0, 0); }
    virtual QColor GetTabTextColor(bool selected) { return palette().color(QPalette::WindowText); }

    static QColor SystemButtonFace();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int TabAt(QPoint point) const;

    int m_nControlId;
    QColor m_BkColor;
    int m_nDrawMode = TDM_SYSTEM;
    bool m_bHandOverTab = false;
    QStringList m_Items;
    int m_nCurSel = -1;
    QSize m_ItemSize{0, 20};  // width 0: as wide as the text
};
