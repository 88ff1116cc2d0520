#pragma once
// The step overlay of a read-only delay field: a bar over the field with a down arrow at its left
// end, the field's text in the middle and an up arrow at its right end. The field creates it
// (CNumEdit::CreateStepButton), binds it to its spin and shows it while the field is read-only.
//
// Only while its field has the focus is the overlay active: it then shows its arrows, lights the
// end under the pointer and steps. A press on the left end steps the spin by -1, on the right end
// by +1, at once; held, it repeats after 1000 ms and then every 100 ms while the pointer is over an
// end. A double-click is two presses and steps twice. The middle and the wheel step nothing. A
// press on the overlay of a field without the focus only gives the field the focus (after the
// field's click report); its arrows then appear.
// Each step is the spin's (CNumSpin::Step): its Command and its WM_DELAY_SPIN_STEP come first,
// then the field's click report Command(field id).

#include <QPointer>
#include <QTimer>
#include <QWidget>

class CNumSpin;

class CSpinBtn : public QWidget {
public:
    static constexpr int kRepeatDelayMs = 1000;
    static constexpr int kRepeatPeriodMs = 100;
    enum Zone : int { ZoneInactive = 0, ZoneLeft = 1, ZoneMiddle = 2, ZoneRight = 3 };

    CSpinBtn(int controlId, QWidget* parent);
    int ControlId() const { return m_nControlId; }

    // The images of the four zones; the overlay takes the size of the first. The end zones are
    // each a 5.5th of the width.
    void SetBitmaps(int normal, int left, int middle, int right);
    void SetDisabledBitmap(int id) { m_nBmpDisabled = id; }
    void SetBuddy(int spinId, CNumSpin* spin);
    void SetActive(bool active);
    void SetText(const QString& text);
    QString Text() const { return m_strText; }
    void SetTextColors(QColor enabled, QColor disabled);
    // Scaled periods for tests.
    void SetTimings(int repeatDelayMs, int repeatPeriodMs);

    bool IsActive() const { return m_bActive; }
    Zone CurrentZone() const { return m_nZone; }
    int CurrentImageId() const;
    QRect ZoneRect(Zone zone) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Press(const QPointF& point);
    void TrackZone(const QPointF& point);
    void StepOnce();
    void OnRepeatTimer();

    int m_nControlId;
    int m_nBmpNormal = 0;
    int m_nBmpLeft = 0;
    int m_nBmpMiddle = 0;
    int m_nBmpRight = 0;
    int m_nBmpDisabled = 0;
    QColor m_TextColor{255, 255, 255};
    QColor m_DisabledTextColor{155, 155, 155};
    QString m_strText;
    bool m_bActive = false;
    bool m_bHeld = false;
    Zone m_nZone = ZoneInactive;
    QRect m_rcLeft, m_rcMiddle, m_rcRight;
    int m_nRepeatDelay = kRepeatDelayMs;
    int m_nRepeatPeriod = kRepeatPeriodMs;
    QTimer m_RepeatTimer;
    int m_nBuddyId = 0;
    QPointer<CNumSpin> m_pBuddy;
};
