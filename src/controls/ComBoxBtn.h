#pragma once
// The skinned drop-down button: a skin image (normal, hover, disabled) with the selected item's
// text over it. A press opens its top-most list (CDropListWnd) under the button, or above it when
// the work area ends below; a press outside the open list closes it. Wheel notches step the
// selection. The selection is reported to the parent as DropListSelect(selection id, index),
// posted, for a pick in the list and for every wheel step (also one that stays on the same item);
// SetCurSel reports nothing.
//
// Order of what a pick reports: the list sends its pick to the button at once, the button takes the
// item's text, then DropListSelect follows from the event loop. While the list is open, a move of
// the mouse over the button sends CtrlHover(kHoverListOpen, id) and gives the list the focus.
//
// Disabled through EnableWindow, the button shows "NULL" in place of the selection when SetCurSel
// runs (always); disabled with its window, it keeps the item's text. While painting disabled it
// shows "NULL" with SetNullWhenDisabled. EnableWindow puts the item text back when "NULL" was shown.

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPointer>

class CDropListWnd;

class CComBoxBtn : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kMaxListHeight = 130;
    static constexpr unsigned kHoverListOpen = ~0u;  // key flags of CtrlHover while the list is open
    // Horizontal text formats of SetTextLayout.
    enum TextFormat : unsigned { DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2 };
    struct TextLayout {
        int leftMargin;
        int rightMargin;
        unsigned format;
    };

    explicit CComBoxBtn(int controlId, QWidget* parent = nullptr);
    ~CComBoxBtn() override;
    int ControlId() const { return m_nControlId; }

    // Sizes the button to the normal image.
    void SetBitmaps(unsigned normal, unsigned hover);
    void SetDisabledBitmap(unsigned id);
    void SetNullWhenDisabled(bool on) { m_bNullWhenDisabled = on; }
    void EnableHoverReport(bool enable) { m_bHoverReport = enable; }
    void SetTextLayout(const TextLayout& layout) { m_Layout = layout; }
    void SetHighlight(bool on);
    void SetTextColors(QColor normal, QColor hover);
    void SetHighlightColor(QColor colour) { m_TextColors[kHighlightColour] = colour; }
    void SetFonts(const QFont& normal, const QFont& hover);

    // The list takes the button's width and font; selectionId is what DropListSelect carries.
    bool CreateDropList(QWidget* parent, int selectionId);
    CDropListWnd* DropList() const { return m_pDropList; }
    void AddString(const QString& text);
    void InsertString(int index, const QString& text);
    void ResetContent();
    void SetCurSel(int index);
    int GetCurSel() const;  // -1: none
    void EnableWindow(bool enable);

    // Where the list was last placed, in screen coordinates.
    QRect ListRect() const;
    bool IsHover() const { return m_bHover; }
    // What a paint draws now.
    unsigned CurrentImageId() const;
    QString ShownText() const;
    QColor ShownTextColor() const;
    // Where an enabled button draws its text, and the font it draws it in outside a hover.
    QRect TextBox() const;
    const QFont& TextFont() const { return m_Fonts[0]; }

signals:
    // WM_DROPLIST_SELECT, posted: emitted from the event loop after the pick or step that caused
    // it, in their order; selectionId is the one given to CreateDropList, not the control id.
    void DropListSelect(int selectionId, int index);
    // WM_CTRL_HOVER, sent (direct connection): the mouse key flags of the move (or kHoverListOpen)
    // and the control id. Not sent while the button already has the focus.
    void CtrlHover(unsigned keyFlags, int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum Colour { kNormalColour, kHoverColour, kHighlightColour, kDisabledColour };
    void OnListSelect(int index);
    void Post(int index);
    void Refresh();

    int m_nControlId;
    unsigned m_nNormal = 0;
    unsigned m_nHover = 0;
    unsigned m_nDisabled = 0;
    QColor m_TextColors[4];
    QFont m_Fonts[2];  // normal (also disabled), hover
    bool m_bHighlight = false;
    bool m_bHover = false;
    bool m_bHoverReport = false;
    bool m_bNullWhenDisabled = false;
    QPoint m_LastHoverPoint{-1, -1};
    TextLayout m_Layout{5, 20, DT_CENTER};
    CDropListWnd* m_pDropList = nullptr;
    QPointer<QWidget> m_pParentGiven;
    int m_nSelectionId = 0;
    int m_nListWidth = 0;
    int m_nWheel = 0;  // -120..120
};
