/*
 * Draws a line of text whose colour alternates while it blinks. The timer flips m_bBlinkPhase
 * through OnTimer, ShownTextColor picks the colour from the two blink flags, and PaintNow shows it
 * at once.
 */
#include "controls/Show_Link.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr int kTextRightInset = 19;

}  // namespace

CShow_Link::Kind CShow_Link::KindOfStyle(unsigned style)
{
    // All bits of a mask must be set, and check boxes are tested first: 3 and 11 give a check box,
    // 9 a radio button, 1 a push button.
    if ((style & 3) == 3) return KIND_CHECK;
    if ((style & 9) == 9) return KIND_RADIO;
    return KIND_PUSH;
}

CShow_Link::CShow_Link(int controlId, QWidget* parent, unsigned style)
    : QAbstractButton(parent), m_nControlId(controlId), m_nKind(KindOfStyle(style))
{
    if (m_nKind != KIND_PUSH) setCheckable(true);
    m_BlinkTimer.setInterval(kBlinkPeriodMs);
    connect(&m_BlinkTimer, &QTimer::timeout, this, [this] { OnTimer(kBlinkTimerId); });
}

void CShow_Link::StartBlink()
{
    m_bBlink = true;
    // From rest no paint is needed, as the first phase has the same colour as the steady text.
    m_bBlinkPhase = false;
    m_BlinkTimer.start();
}

void CShow_Link::StopBlink()
{
    m_bBlink = false;
    m_bBlinkPhase = false;
    m_BlinkTimer.stop();
    PaintNow();
}

void CShow_Link::OnTimer(int timerId)
{
    if (timerId != kBlinkTimerId) return;
    m_bBlinkPhase = !m_bBlinkPhase;
    PaintNow();
}

QColor CShow_Link::ShownTextColor() const
{
    if (!m_bBlink) return m_TextColor;
    return m_bBlinkPhase ? m_BlinkOnColor : m_BlinkOffColor;
}

void CShow_Link::PaintNow()
{
    // repaint() draws before it returns, where update() would wait for the event loop.
    if (isVisible()) repaint();
}

void CShow_Link::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Check boxes and radio buttons are not drawn by the indicator: they keep the plain look.
    if (m_nKind != KIND_PUSH) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.text = text();
        // initFrom() does not know the checked state, so it is added by hand.
        option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
        style()->drawControl(m_nKind == KIND_CHECK ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, &option, &p, this);
        return;
    }
    p.fillRect(rect(), m_BkColor);
    p.setPen(ShownTextColor());
    if (m_pFont) p.setFont(*m_pFont);
    // The text is centred in the width less 19 pixels: at a width of 119 its middle lies near x
    // 50.
    p.drawText(rect().adjusted(0, 0, -kTextRightInset, 0), Qt::AlignCenter | Qt::TextSingleLine, text());
}
