/*
 * Turns key, mouse and overlay steps into new values for the paired field. OnDeltaPos and Step
 * both read the field through GetPos, let a rule function choose the new value and the reports,
 * and pass the result to Apply, which does the writing and reporting. A mouse press adds two
 * timers: one repeats the step, the other reports a change noted in m_bChanged. The step mode is
 * copied from the field when the range is set, so the field needs its mode before that.
 */
#include "controls/NumSpin.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "controls/NumEdit.h"
#include "controls/PostToParent.h"
#include "controls/rules/NumSpinSteps.h"
#include "res/UiResources.h"

CNumSpin::CNumSpin(int controlId, QWidget* parent) : QWidget(parent), m_nControlId(controlId)
{
    setFocusPolicy(Qt::NoFocus);
    resize(kWidth, 20);
    hide();
    connect(&m_HoldTimer, &QTimer::timeout, this, &CNumSpin::OnHoldTimer);
    connect(&m_RepeatTimer, &QTimer::timeout, this, &CNumSpin::OnRepeatTimer);
}

void CNumSpin::SetBuddy(CNumEdit* edit)
{
    // The old field lets go first, so it no longer points at this spin; binding the same field
    // again clears its pointer and then restores it.
    if (m_pBuddy) m_pBuddy->m_pSpin = nullptr;
    m_pBuddy = edit;
    if (edit) edit->m_pSpin = this;
}

void CNumSpin::GetRange32(int& lower, int& upper) const
{
    lower = m_nMin;
    upper = m_nMax;
}

void CNumSpin::SetRange32(int lower, int upper)
{
    m_nMin = lower;
    m_nMax = upper;
    // Without a field only the limits are kept, and the step mode stays as it was.
    if (!m_pBuddy) return;
    m_pBuddy->SetRange(lower, upper);
    m_nStepMode = m_pBuddy->GetMode();
}

void CNumSpin::SetUpBuddy(CNumEdit* edit, NumEditMode mode, int lower, int upper)
{
    SetBuddy(edit);
    edit->SetMode(mode);
    SetRange32(lower, upper);
    edit->RefreshText();
}

int CNumSpin::GetPos()
{
    // The field is the source of the value; m_nPos is the last value known, returned when no field
    // is bound or the field has been destroyed.
    if (m_pBuddy) m_nPos = m_pBuddy->GetValue();
    return m_nPos;
}

void CNumSpin::SetPos(int value)
{
    if (value < m_nMin || value > m_nMax) {
        // Values from the device or a file may lie outside; a refresh must not stop at a question.
        if (!m_bRangeLogged)
            qWarning("Set Pos Error! field %d: %d is outside %d..%d and was clamped", m_nControlId, value, m_nMin,
                     m_nMax);
        // Never reset, so later values outside the range are clamped silently.
        m_bRangeLogged = true;
        // With a range of 0..100, 130 becomes 100 and -5 becomes 0.
        value = std::max(m_nMin, std::min(value, m_nMax));
    }
    // m_bChanged stays untouched, so a value set by code does not make the hold timer report.
    m_nPos = value;
    if (m_pBuddy) m_pBuddy->SetValue(value);
}

bool CNumSpin::IsBuddyModified() const
{
    return m_pBuddy && m_pBuddy->IsModified();
}

NumEditMode CNumSpin::GetBuddyMode() const
{
    // A spin without a field answers with the millisecond mode.
    return m_pBuddy ? m_pBuddy->GetMode() : NEM_DELAY_MS;
}

// Uses m_pBuddy unchecked, as both callers return early without a field. The field is written
// before Command goes out, so a listener that calls GetPos reads the new value, and the step
// message is posted last.
void CNumSpin::Apply(int before, int after, bool setBuddy, bool report, bool announce, int delta)
{
    if (after != before) m_bChanged = true;
    m_nPos = after;
    if (setBuddy) m_pBuddy->SetValue(after);
    if (report) emit Command(m_nControlId);
    if (announce) PostToParent(*this, WM_DELAY_SPIN_STEP, static_cast<uintptr_t>(m_nControlId), delta);
}

void CNumSpin::OnDeltaPos(int delta)
{
    if (!m_pBuddy || !m_pBuddy->IsEnabled()) return;
    const int before = GetPos();
    // m_bPressed tells the rule whether the mouse is holding the spin.
    const NumSpinStep s = NumSpinArrowStep(m_nStepMode, m_pBuddy->GetMode(), before, m_nMin, m_nMax, delta, m_bPressed);
    Apply(before, s.value, s.setBuddy, s.report, s.announceDelayStep, delta);
}

void CNumSpin::Step(int delta)
{
    if (!m_pBuddy || !m_pBuddy->IsEnabled()) return;
    const int before = GetPos();
    const NumSpinStep s =
        NumSpinButtonStep(m_nStepMode, m_pBuddy->GetMode(), before, m_nMin, m_nMax, delta, m_bPressed);
    Apply(before, s.value, s.setBuddy, s.report, s.announceDelayStep, delta);
}

int CNumSpin::ReadBuddyDelay()
{
    if (m_pBuddy) m_nPos = m_pBuddy->ReadDelayText();
    return m_nPos;
}

void CNumSpin::PlaceBesideBuddy()
{
    // geometry() is in the parent's coordinates, so the field's position only fits a spin with the
    // same parent.
    if (!m_pBuddy || m_pBuddy->parentWidget() != parentWidget()) return;
    const QRect field = m_pBuddy->geometry();
    // QRect::right() is the last column inside the field: a field at x 10, 50 wide, gives 59, and
    // the spin starts at 60.
    setGeometry(field.right() + 1, field.top(), kWidth, field.height());
}

// The hold period and repeat delay take effect at the next press, the repeat period at the next
// repeat tick.
void CNumSpin::SetTimings(int holdPeriodMs, int repeatDelayMs, int repeatPeriodMs)
{
    m_nHoldPeriod = holdPeriodMs;
    m_nRepeatDelay = repeatDelayMs;
    m_nRepeatPeriod = repeatPeriodMs;
}

void CNumSpin::OnHoldTimer()
{
    if (!m_bChanged) return;
    // Cleared before the signal, so a step made by a listener still counts for the next report.
    m_bChanged = false;
    emit Command(m_nControlId);
}

void CNumSpin::OnRepeatTimer()
{
    // The timer started with the longer first delay; from the first tick on it runs at the short
    // period.
    m_RepeatTimer.setInterval(m_nRepeatPeriod);
    OnDeltaPos(m_nPressDelta);
}

void CNumSpin::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_bPressed) return;
    // At a height of 20, y 9.9 steps up and y 10 steps down.
    m_nPressDelta = event->position().y() < height() / 2.0 ? 1 : -1;
    // Set before the first step, so that step already counts as a held one.
    m_bPressed = true;
    m_HoldTimer.start(m_nHoldPeriod);
    m_RepeatTimer.start(m_nRepeatDelay);
    OnDeltaPos(m_nPressDelta);
    update();
}

void CNumSpin::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bPressed) return;
    m_bPressed = false;
    m_HoldTimer.stop();
    m_RepeatTimer.stop();
    update();
    // Reports a change still pending without waiting for the hold period; if the last tick already
    // reported it, nothing is sent.
    OnHoldTimer();
}

void CNumSpin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool live = m_pBuddy && m_pBuddy->IsEnabled();
    const qreal half = height() / 2.0;
    for (int k = 0; k < 2; ++k) {
        const int delta = k == 0 ? 1 : -1;
        const QRectF r(0.5, k * half + 0.5, width() - 1.0, half - 1.0);
        const bool pressed = m_bPressed && m_nPressDelta == delta;
        p.setPen(SkinColour::kBorder);
        p.setBrush(pressed ? SkinColour::kAccent.darker(300) : SkinColour::kPanel);
        p.drawRoundedRect(r, 3, 3);
        const QPointF c = r.center();
        const qreal w = std::min(r.width(), r.height()) * 0.28;
        QPainterPath arrow;
        // y grows downwards, so delta +1 puts the base below the centre and the tip above it, and
        // -1 mirrors that. A half of 15 by 9 gives w = 2.52.
        arrow.moveTo(c.x() - w, c.y() + delta * w * 0.5);
        arrow.lineTo(c.x() + w, c.y() + delta * w * 0.5);
        arrow.lineTo(c.x(), c.y() - delta * w * 0.6);
        arrow.closeSubpath();
        p.fillPath(arrow, !live ? SkinColour::kBorder : pressed ? SkinColour::kAccent : SkinColour::kText);
    }
}
