#pragma once
// A button painted from up to five skin images (normal, pressed, hover, disabled, focused) with
// an optional black-and-white mask that shapes the button and lets the background show through.
// It is a push button, a check box or a radio button by the style it is made with, draws its
// caption in Arial over the skin, and can report again and again while it is held.

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QTimer>

class CxSkinButton : public QAbstractButton {
    Q_OBJECT
public:
    // Button styles of the kinds.
    enum Style : unsigned { BS_PUSHBUTTON = 0, BS_AUTOCHECKBOX = 3, BS_AUTORADIOBUTTON = 9 };
    enum Kind : int { KIND_PUSH = 0, KIND_CHECK = 2, KIND_RADIO = 4 };
    enum DrawMode : int { DRAW_NORMAL = 0, DRAW_STRETCH = 1, DRAW_TILE = 2 };
    static constexpr int kRepeatTimerId = 6;
    static constexpr int kRepeatPeriodMs = 200;

    CxSkinButton(int controlId, unsigned style = BS_PUSHBUTTON, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }
    int Kind() const { return m_nKind; }

    // Image ids of the skin store, 0 for none. A missing disabled image takes the normal one.
    // The mask (black = skin, white = background) shapes the button; in draw mode 0 the button
    // takes the mask's size.
    void SetSkin(int normal, int down, int over, int disabled, int focus, int mask, int drawMode, int border,
                 int focusRectWidth);
    void SetToolTipText(const QString& text);
    void SetToolTipColors(QColor text, QColor background);
    QColor SetTextColor(QColor colour);
    void EnableRepeat(int value);
    // The period of the held report; tests shorten it.
    void SetRepeatPeriod(int milliseconds) { m_RepeatTimer.setInterval(milliseconds); }

    // BM_SETCHECK and BM_GETCHECK. A push button stays unchecked; a radio button that becomes
    // checked unchecks the other buttons of its group, through posted calls.
    void SetCheck(int checked);
    int GetCheck() const { return m_bChecked; }
    // The buttons of one group share a number (0 unless set).
    void SetGroup(int group) { m_nGroup = group; }
    // WM_SKIN_RADIO_UNCHECK.
    void OnRadioUncheck();

    bool IsHover() const { return m_bHover; }
    bool IsPressed() const { return m_bPressed; }
    int DrawModeValue() const { return m_nDrawMode; }
    int FocusRectWidth() const { return m_nFocusRectWidth; }
    bool HasBorder() const { return m_bBorder; }
    bool HasMask() const { return !m_Mask.isNull(); }
    // The region made from the mask: one rectangle per run of non-white pixels.
    const QRegion& SkinRegion() const { return m_Region; }
    static QRegion RegionFromMask(const QImage& mask);
    // The image drawn in the present state; null for the plain button face.
    QPixmap CurrentSkin() const;

signals:
    // WM_SKIN_BUTTON_REPEAT, posted (queued connections) while the button is held.
    void Repeat(int controlId, int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void DrawSkin(QPainter& painter, const QPixmap& skin, const QRect& rect) const;
    void OnRepeatTimer();

    int m_nControlId;
    int m_bChecked = 0;
    int m_nKind = KIND_PUSH;
    int m_nGroup = 0;
    bool m_bHover = false;
    bool m_bPressed = false;
    QPixmap m_bmpNormal, m_bmpDown, m_bmpOver, m_bmpDisabled, m_bmpFocus;
    QImage m_Mask;
    QRegion m_Region;
    int m_nFocusRectWidth = 0;
    QColor m_NormalTextColor{Qt::black};
    QColor m_HotTextColor{255, 0, 0};
    bool m_bBorder = true;  // no skin yet: a plain face with a raised edge, as a standard button
    int m_nDrawMode = DRAW_STRETCH;
    QFont m_Font;
    int m_bRepeat = 0;
    int m_nRepeatValue = 0;
    QTimer m_RepeatTimer;
};
