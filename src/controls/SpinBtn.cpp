/*
 * Splits a bar into three zones and turns presses on its ends into steps of the bound spin.
 * TrackZone keeps m_nZone at the zone under the pointer, which selects both the image and the
 * direction of StepOnce. Press makes the first step and starts the timer, which repeats it until
 * release or deactivation clears m_bHeld. SetBitmaps must run before zones can be hit, because it
 * computes their rectangles.
 */
#include "controls/SpinBtn.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"

CSpinBtn::CSpinBtn(int controlId, QWidget* parent) : QWidget(parent), m_nControlId(controlId)
{
    // The field keeps the keyboard focus; the overlay only takes the mouse.
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves arrive only while a button is down, and the ends would not light
    // under a hovering pointer.
    setMouseTracking(true);
    connect(&m_RepeatTimer, &QTimer::timeout, this, &CSpinBtn::OnRepeatTimer);
}

void CSpinBtn::SetBitmaps(int normal, int left, int middle, int right)
{
    m_nBmpNormal = normal;
    m_nBmpLeft = left;
    m_nBmpMiddle = middle;
    m_nBmpRight = right;
    // The resize comes first, as the zones are computed from the new width.
    resize(SkinStore::Instance().Image(normal).size());
    const int l = 0, t = 0, r = width(), b = height();
    // A width of 110 gives z = 20: left 0..19, middle 20..89, right 90..109. A QRect built from
    // two points includes both, hence the -1 terms.
    const double z = (r - l) / 5.5;
    m_rcLeft = QRect(QPoint(l, t), QPoint(static_cast<int>(l + z) - 1, b - 1));
    m_rcMiddle = QRect(QPoint(static_cast<int>(l + z), t), QPoint(static_cast<int>(r - z) - 1, b - 1));
    m_rcRight = QRect(QPoint(static_cast<int>(r - z), t), QPoint(r - 1, b - 1));
}

QRect CSpinBtn::ZoneRect(Zone zone) const
{
    switch (zone) {
    case ZoneLeft: return m_rcLeft;
    case ZoneMiddle: return m_rcMiddle;
    case ZoneRight: return m_rcRight;
    default: return rect();
    }
}

void CSpinBtn::SetBuddy(int spinId, CNumSpin* spin)
{
    m_nBuddyId = spinId;
    m_pBuddy = spin;
}

void CSpinBtn::SetActive(bool active)
{
    m_bActive = active;
    // The middle is the resting zone of an active overlay: no end is lit and nothing steps until
    // the pointer is tracked.
    m_nZone = active ? ZoneMiddle : ZoneInactive;
    if (!active) {
        // Losing the active state also ends a press still held, so no repeat goes on.
        m_bHeld = false;
        m_RepeatTimer.stop();
    }
    update();
}

void CSpinBtn::SetText(const QString& text)
{
    m_strText = text;
    update();
}

void CSpinBtn::SetTextColors(QColor enabled, QColor disabled)
{
    m_TextColor = enabled;
    m_DisabledTextColor = disabled;
    update();
}

void CSpinBtn::SetTimings(int repeatDelayMs, int repeatPeriodMs)
{
    m_nRepeatDelay = repeatDelayMs;
    m_nRepeatPeriod = repeatPeriodMs;
}

int CSpinBtn::CurrentImageId() const
{
    if (!isEnabled()) return m_nBmpDisabled;
    // Indexed by the Zone values, so the order here must match the enum.
    const int ids[] = {m_nBmpNormal, m_nBmpLeft, m_nBmpMiddle, m_nBmpRight};
    return ids[m_nZone];
}

void CSpinBtn::TrackZone(const QPointF& point)
{
    if (!m_bActive) return;
    const QPoint at = point.toPoint();
    // A point outside all three rectangles keeps the present zone.
    Zone zone = m_nZone;
    if (m_rcMiddle.contains(at))
        zone = ZoneMiddle;
    else if (m_rcLeft.contains(at))
        zone = ZoneLeft;
    else if (m_rcRight.contains(at))
        zone = ZoneRight;
    if (zone == m_nZone) return;
    m_nZone = zone;
    update();
}

void CSpinBtn::StepOnce()
{
    // Without a bound spin an end steps nothing.
    if (!m_bActive || !m_pBuddy) return;
    if (m_nZone == ZoneLeft) m_pBuddy->Step(-1);
    if (m_nZone == ZoneRight) m_pBuddy->Step(+1);
}

// The zone is taken from the press point before stepping. While inactive there is no step and no
// timer, but the click still goes to the field. That call is queued with the field as its context,
// so Qt drops it if the field is destroyed first.
void CSpinBtn::Press(const QPointF& point)
{
    const bool wasActive = m_bActive;
    TrackZone(point);
    if (wasActive) {
        m_bHeld = true;
        StepOnce();
        m_RepeatTimer.start(m_nRepeatDelay);
    }
    // The field hears of the press after the step's reports, as a click of its own.
    if (auto* field = qobject_cast<CNumEdit*>(parentWidget()))
        QMetaObject::invokeMethod(
            field, [field] { field->OnClick(); }, Qt::QueuedConnection);
}

void CSpinBtn::OnRepeatTimer()
{
    if (!m_bHeld) {
        m_RepeatTimer.stop();
        return;
    }
    // The first tick came after the long delay; later ones follow at the short period. Over the
    // middle the timer keeps running but StepOnce does nothing, so stepping resumes when the
    // pointer returns to an end.
    m_RepeatTimer.setInterval(m_nRepeatPeriod);
    StepOnce();
}

void CSpinBtn::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) Press(event->position());
}

// Qt delivers the second press of a double-click here instead of to mousePressEvent; without this
// handler that step would be lost.
void CSpinBtn::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) Press(event->position());
}

void CSpinBtn::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    m_bHeld = false;
    m_RepeatTimer.stop();
}

void CSpinBtn::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bActive && m_nZone != ZoneInactive) {
        m_nZone = ZoneInactive;
        update();
    }
    TrackZone(event->position());
}

void CSpinBtn::leaveEvent(QEvent*)
{
    // No more moves may follow once the pointer has left, so a lit end is reset here.
    m_nZone = m_bActive ? ZoneMiddle : ZoneInactive;
    update();
}

void CSpinBtn::wheelEvent(QWheelEvent* event)
{
    // Accepting the event keeps the wheel from passing on to the parent field.
    event->accept();
}

void CSpinBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int id = CurrentImageId();
    DrawSkinImage(p, rect(), id);
    if (m_strText.isEmpty()) return;
    p.setPen(isEnabled() ? m_TextColor : m_DisabledTextColor);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_strText);
}
