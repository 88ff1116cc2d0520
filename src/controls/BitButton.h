#pragma once
// The skinned push and check button: one skin image per state (normal, hover, pressed, an
// alternative normal, disabled; each unchecked and checked), its text drawn over the image. The
// button takes the size of its image. It never changes its own check state: its owner does.
// Clicks arrive as clicked(); hovering is reported with CtrlHover when the owner asks for it.

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPointer>

#include <vector>

class CBitButton : public QAbstractButton {
    Q_OBJECT
public:
    // Horizontal text formats of the disabled state.
    enum TextFormat : unsigned { DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2 };

    explicit CBitButton(int controlId, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }

    // Checked ids of 0 take the matching unchecked ones.
    void SetBitmaps(unsigned normal, unsigned hover, unsigned pressed, unsigned checkedNormal = 0,
                    unsigned checkedHover = 0, unsigned checkedPressed = 0);
    void SetDisabledBitmaps(unsigned unchecked, unsigned checked);
    void SetAltNormalBitmaps(unsigned unchecked, unsigned checked);
    void SetAltNormal(bool altNormal);
    void SetTextColors(QColor normal, QColor hover, QColor pressed, QColor checkedNormal, QColor checkedHover,
                       QColor checkedPressed);
    // Fonts are the shared ones and must outlive the button; null keeps the button's own font.
    void SetFonts(const QFont* normal, const QFont* hover, const QFont* pressed, const QFont* checkedNormal,
                  const QFont* checkedHover, bool usePressedForChecked);
    void SetDisabledTextColor(QColor colour) { m_DisabledTextColor = colour; }
    void SetDisabledFont(const QFont* font) { m_pDisabledFont = font; }
    void SetDisabledTextFormat(unsigned format) { m_nDisabledTextFormat = format; }
    void SetDisabledTextOffsetX(int x) { m_nDisabledOffsetX = x; }
    void SetDisabledTextOffsetY(int y) { m_nDisabledOffsetY = y; }
    void SetMultiLineText(bool multiLine, int topOffset);
    // The caption stays left of a drop arrow: centred in the width less the arrow's.
    static constexpr int kDropArrowWidth = 19;
    bool m_bDropArrow = false;
    // Where the caption is centred, and its font while enabled and unchecked.
    QRect CaptionRect() const;
    QFont CaptionFont() const { return m_pFonts[0][0] ? *m_pFonts[0][0] : font(); }

    void SetCheck(bool checked);
    bool GetCheck() const { return m_bChecked; }

    void EnableHoverReport(bool enable) { m_bHoverReport = enable; }
    // Buttons that light up with this one while it is not checked.
    void SetLinkedButtons(CBitButton* first, CBitButton* second);
    void SetUserValue(int value) { m_nUserValue = value; }
    int GetUserValue() const { return m_nUserValue; }
    void InvalidateInParent();

    // Hiding forgets the linked buttons for good.
    void setVisible(bool visible) override;

    bool IsHover() const { return m_bHover; }
    // The image id of the present state; 0 paints the plain button face.
    unsigned CurrentImageId() const;
    // Every image id the button may show, in any state; ids of 0 left out.
    std::vector<unsigned> ImageIds() const;

signals:
    // Sent (direct connection) with the mouse key flags of the move and the control id.
    void CtrlHover(unsigned keyFlags, int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum Face { FaceNormal, FaceHover, FacePressed, FaceAltNormal };
    Face CurrentFace() const;
    void SetHover(bool hover);
    void PassHover(bool hover);
    void Refresh();

    int m_nControlId;
    unsigned m_Images[2][4] = {};  // [checked][Face]
    QColor m_TextColors[2][3];  // [checked][normal, hover, pressed]
    const QFont* m_pFonts[2][3] = {};
    const QFont* m_pDisabledFont = nullptr;
    unsigned m_DisabledImages[2] = {};  // [checked]
    QColor m_DisabledTextColor{0, 0, 0};
    unsigned m_nDisabledTextFormat = DT_CENTER;
    int m_nDisabledOffsetX = 0;
    int m_nDisabledOffsetY = 0;
    bool m_bChecked = false;
    bool m_bHover = false;
    bool m_bAltNormal = false;
    bool m_bPressed = false;
    bool m_bMultiLine = false;
    int m_nMultiLineOffset = 4;
    int m_nUserValue = -1;
    bool m_bHoverReport = false;
    QPoint m_LastHoverPoint{-1, -1};
    QPointer<CBitButton> m_pLinked[2];
};
