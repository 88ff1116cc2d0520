#pragma once
// The slider of every page: a channel image and a thumb image from the skins (each with an
// optional active variant, and an image for a disabled thumb), an integer position mapped to a
// pixel along its axis, and reports to its parent. SliderMoving is posted every tick of the moving
// timer (50 ms) after the mouse moved the thumb and when the slider gains the focus; SliderMoved on
// the release, on every handled key and on the wheel. Both carry the control id and the raw
// position and are posted, so they arrive after the handler that caused them, in order: parents
// connect them directly. A hover is reported with CtrlHover (sent). A CFilter band moves its
// linked slider through IBandFollower.

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "controls/rules/SliderMapping.h"
#include "model/Filter.h"

class CNumEdit;

class CBitmapSlider : public QWidget, public IBandFollower {
    Q_OBJECT
public:
    static constexpr int kMovingTimerId = 5;
    static constexpr int kMovingPeriodMs = 50;
    // The transparent colour is read from the image's pixel at (x, y).
    static constexpr unsigned kKeyFromPixel = 0xFF000000;

    explicit CBitmapSlider(int controlId, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }

    // Images by skin id; transparentColour is a COLORREF (0xBBGGRR) or kKeyFromPixel. A channel or
    // thumb id of 0 removes that image. False (and nothing of this call kept) when an image is missing.
    bool SetBitmapChannel(unsigned channelId, unsigned activeId, bool transparent, unsigned transparentColour, int x,
                          int y);
    bool SetBitmapThumb(unsigned thumbId, unsigned activeId, bool transparent, unsigned transparentColour, int x,
                        int y);
    // The thumb shown while disabled, keyed on its own top-left pixel.
    bool SetBitmapThumbDisabled(unsigned id);

    // The minimum stays 0.
    void SetRange(int minimum, int maximum, bool redraw);
    void SetMinimum(int minimum, bool redraw);
    void SetMaximum(int maximum, bool redraw);
    int GetMaximum() const { return m_nMax; }
    int GetMinimum() const { return m_nMin; }
    void SetVertical(bool vertical);
    bool IsVertical() const { return m_bVertical; }
    void SetMargin(int left, int top, int right, int bottom);
    void SetValueMode(SliderValueMode mode) { m_nValueMode = mode; }
    void EnableHoverReport(bool enable) { m_bHoverReport = enable; }
    // The field highlighted while the slider has the focus. The field's own focus reaches the
    // slider by its FocusStateChanged signal, which the page connects to SetFocusState.
    void SetBuddyEdit(CNumEdit* edit);

    // Every position and value is clamped to the range.
    void SetPos(int position);
    int GetPos() const { return m_nPos; }
    void SetValue(int value);
    int GetValue() const;
    void SetFrequency(int hz);
    int GetFrequency() const;
    int SetPage(int page);
    void SetDrawFocusRect(bool draw, bool redraw);
    int GetMirroredPos() const { return m_nMax - m_nPos; }
    void SetMirroredPos(int value);

    // The slider's own enabled flag; the widget stays enabled, so it still reports hovers.
    // Disabling ends a drag, reports a move the timer has not reported yet and stops the timer.
    void Enable(bool enable);
    // The buddy edit shows the slider's focus look while it is typed in.
    void SetFocusState(bool focus);
    bool HasFocusState() const { return m_bFocus; }
    void TakeFocus();

    // Thumb centre of a position along the axis, and the position of a centre pixel.
    int PositionToPixel(int position) const;
    int PixelToPosition(int pixel) const;
    // Where the thumb image is drawn now, in the slider's coordinates.
    QRect ThumbRect() const;
    bool IsDragging() const { return m_bDragging; }
    // For tests: the moving timer's period.
    void SetMovingPeriod(int ms) { m_MovingTimer.setInterval(ms); }
    const QTimer& MovingTimer() const { return m_MovingTimer; }
    void OnTimer(int timerId);

    // IBandFollower
    void FollowFrequency(int hz) override { SetFrequency(hz); }
    void FollowGainCode(int code) override { SetValue(code); }

signals:
    void SliderMoving(int controlId, int position);
    void SliderMoved(int controlId, int position);
    void CtrlHover(unsigned keyFlags, int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    SliderAxis Axis() const;
    int AlongAxis(const QPoint& point) const;
    void PostMoving();
    void PostMoved();
    bool LoadImage(unsigned id, bool transparent, unsigned transparentColour, int x, int y, QPixmap* out) const;

    int m_nControlId;
    QPointer<CNumEdit> m_pBuddyEdit;
    SliderValueMode m_nValueMode = SVM_REVERSED;
    bool m_bHoverReport = false;
    QPoint m_ptLastHover{-1, -1};
    int m_nMax = 100;
    int m_nMin = 0;
    int m_nPos = 0;
    int m_nPage = 13;
    int m_nWidth = 0;  // channel size, or the client size without a channel
    int m_nHeight = 0;
    int m_nThumbWidth = 0;
    int m_nThumbHeight = 0;
    int m_nMarginLeft = 0;
    int m_nMarginRight = 0;
    int m_nMarginTop = 0;
    int m_nMarginBottom = 0;
    int m_nDragOffset = 0;
    int m_nWheelAccumulator = 0;
    bool m_bMoved = false;
    bool m_bVertical = true;
    bool m_bChannelActive = false;
    bool m_bThumbActive = false;
    bool m_bTransparentChannel = false;
    bool m_bThumb = false;
    bool m_bChannel = false;
    bool m_bDragging = false;
    bool m_bFocus = false;
    bool m_bDrawFocusRect = true;
    bool m_bEnable = true;
    QPixmap m_bmChannel;
    QPixmap m_bmChannelActive;
    QPixmap m_bmThumb;
    QPixmap m_bmThumbActive;
    QPixmap m_bmThumbDisabled;
    unsigned m_nLastThumbId = 0;  // 0: none loaded
    QTimer m_MovingTimer;
};
