/*
 * Runs a push button whose face is one skin image chosen from its flags. Mouse handlers and state
 * setters change a flag and call ShowState, which fits the button to the wanted image and
 * schedules a paint; paintEvent then chooses again and draws. m_nShown holds the last non-zero id,
 * so a state without an image keeps the earlier face. While the button is held with repeat on,
 * timer ticks pass through OnTimer and are reported from the event loop.
 */
#include "controls/XPButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "controls/FontStatic.h"
#include "controls/MouseKeys.h"
#include "res/SkinStore.h"

CXPButton::CXPButton(int controlId, QWidget* parent) : QAbstractButton(parent), m_nControlId(controlId)
{
    // Without tracking, Qt sends moves only while a button is down, and hover starts in
    // mouseMoveEvent.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    m_RepeatTimer.setInterval(kRepeatPeriodMs);
    connect(&m_RepeatTimer, &QTimer::timeout, this, [this] { OnTimer(kRepeatTimerId); });
}

void CXPButton::SetBitmaps(unsigned onNormal, unsigned onHover, unsigned onPressed, unsigned offNormal,
                           unsigned offHover, unsigned offPressed)
{
    m_Images[1][0] = onNormal;
    m_Images[1][1] = onHover;
    m_Images[1][2] = onPressed;
    m_Images[0][0] = offNormal;
    m_Images[0][1] = offHover;
    m_Images[0][2] = offPressed;
    ShowState();
}

void CXPButton::SetOn(bool on)
{
    m_bOn = on;
    ShowState();
}

void CXPButton::SetDisabledBitmaps(unsigned on, unsigned off)
{
    // Nothing is refreshed here, so set these ids before SetDisabled(true).
    m_nDisabled[1] = on;
    m_nDisabled[0] = off;
}

void CXPButton::SetDisabled(bool disabled)
{
    // The image choice reads this flag, not isEnabled(): a bare setEnabled(false) does not select
    // the disabled image.
    m_bDisabled = disabled;
    ShowState();
    setEnabled(!disabled);
}

void CXPButton::SetLatchedBitmaps(unsigned on, unsigned off)
{
    m_nLatched[1] = on;
    m_nLatched[0] = off;
    ShowState();
}

void CXPButton::SetLatched(bool latched)
{
    if (latched == m_bLatched) return;
    m_bLatched = latched;
    ShowState();
}

void CXPButton::SetHandCursor(bool use)
{
    if (use)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void CXPButton::SetSound(bool armed, const QString& name)
{
    m_bSoundArmed = armed;
    m_strSound = name;
}

unsigned CXPButton::WantedImageId() const
{
    const int on = m_bOn ? 1 : 0;
    if (m_bDisabled) return m_nDisabled[on];
    if (m_bLatched) return m_nLatched[on];
    // A press counts only together with hover; one that comes before any mouse move still shows
    // the normal image.
    if (m_bHover) return m_Images[on][m_bPressed ? 2 : 1];
    return m_Images[on][0];
}

void CXPButton::ShowState()
{
    const unsigned id = WantedImageId();
    if (id) m_nShown = id;
    FitToSkinImage(*this, static_cast<int>(id));
    // Painted with the rest of the window, so a page that sets many buttons paints once.
    update();
}

void CXPButton::paintEvent(QPaintEvent*)
{
    // The state's id may be 0 when only a setter painted before: keep the last image drawn.
    if (const unsigned id = WantedImageId()) m_nShown = id;
    if (m_nShown) {
        QPainter p(this);
        p.drawPixmap(rect(), SkinStore::Instance().Image(static_cast<int>(m_nShown)));
    }
    if (m_pLinkedLabel && !text().isEmpty()) m_pLinkedLabel->InvalidateParentArea();
}

void CXPButton::PlayHoverSound()
{
    if (!m_bSoundArmed) return;
    if (m_strSound.isEmpty()) QApplication::beep();
}

void CXPButton::mouseMoveEvent(QMouseEvent* event)
{
    // This flag lets the block run once per arrival, until leaveEvent clears it.
    if (!m_bHover) {
        m_bHover = true;
        ShowState();
        if (m_bHoverSound) PlayHoverSound();
        const QPoint point = event->position().toPoint();
        // An arrival at exactly the point last reported is not reported again.
        if (m_bHoverReport && point != m_LastReport) {
            m_LastReport = point;
            emit CtrlHover(MouseKeyFlags(event->buttons(), event->modifiers()), m_nControlId);
        }
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CXPButton::leaveEvent(QEvent* event)
{
    m_bHover = false;
    ShowState();
    QAbstractButton::leaveEvent(event);
}

void CXPButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bPressed = true;
        if (m_bRepeat) {
            // The first report comes one period after the press: a hold of 200 ms ticks at about
            // 80 and 160 ms, giving counts 1 and 2.
            m_nRepeatCount = 0;
            m_RepeatTimer.start();
        }
        ShowState();
    }
    QAbstractButton::mousePressEvent(event);
}

void CXPButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bPressed = false;
        if (m_bRepeat) {
            m_RepeatTimer.stop();
            m_nRepeatCount = 0;
        }
        ShowState();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void CXPButton::OnTimer(int timerId)
{
    if (timerId != kRepeatTimerId) return;
    // The queued report carries its own copy of the count, because a release may reset
    // m_nRepeatCount to 0 before it is delivered.
    const int count = ++m_nRepeatCount;
    QMetaObject::invokeMethod(
        this, [this, count] { emit ButtonRepeat(m_nControlId, count); }, Qt::QueuedConnection);
}
