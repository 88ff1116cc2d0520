/*
 * Draws one text with a stored height, colour and alignment, optionally blinking. Setters store
 * state and mostly ask for a repaint; paintEvent then works out font, colour and alignment afresh
 * from that state. Blinking swaps the colour shown and leaves m_TextColor untouched, so stopping
 * brings the chosen colour back.
 */
#include "controls/FontStatic.h"

#include <QPainter>

#include "res/Fonts.h"

CFontStatic::CFontStatic(int controlId, QWidget* parent) : QWidget(parent), m_nControlId(controlId)
{
    m_BlinkTimer.setInterval(kBlinkPeriodMs);
    connect(&m_BlinkTimer, &QTimer::timeout, this, [this] { OnTimer(kBlinkTimerId); });
}

void CFontStatic::SetText(const QString& text)
{
    m_strText = text;
    InvalidateParentArea();
}

void CFontStatic::SetTextColor(QColor colour)
{
    m_TextColor = colour;
    RedrawNow();
    InvalidateParentArea();
}

void CFontStatic::SetBkColor(QColor colour)
{
    m_BkColor = colour;
    m_bFillBk = true;
    RedrawNow();
}

void CFontStatic::SetFontHeight(int height)
{
    m_nFontHeight = height;
    InvalidateParentArea();
}

// When flags are combined, centre beats right and right beats left, so 0x20 with 0x80 centres the
// text. No style flag also centres it.
void CFontStatic::SetFontStyle(const QString&, int height, QColor colour, unsigned flags)
{
    m_nFontHeight = height;
    if (colour == m_TextColor) return;
    m_TextColor = colour;
    if (flags & kStyleCentre) {
        m_bLeft = m_bRight = false;
    } else if (flags & kStyleRight) {
        m_bRight = true;
        m_bLeft = false;
    } else if (flags & kStyleLeft) {
        m_bLeft = true;
        m_bRight = false;
    } else {
        m_bLeft = m_bRight = false;
    }
    InvalidateParentArea();
}

void CFontStatic::InvalidateParentArea()
{
    // The text has no background of its own: the parent paints what lies under it.
    if (parentWidget())
        parentWidget()->update(geometry());
    else
        update();
}

// The first two arguments have no effect. The text on show stays until the next SetValue.
void CFontStatic::SetValueFormat(int, int, int offset, const QString& suffix)
{
    m_nValueOffset = offset;
    m_strSuffix = suffix;
}

// With an offset of 100, the value 125 is shown as 25 followed by the suffix. Widening before the
// subtraction keeps extreme values from overflowing int.
void CFontStatic::SetValue(int value)
{
    SetText(QString::number(static_cast<long long>(value) - m_nValueOffset) + m_strSuffix);
}

// The phase starts at false, which ShownTextColor shows as red; the first tick turns it near
// white.
void CFontStatic::StartBlink()
{
    m_bBlink = true;
    m_bBlinkPhase = false;
    m_BlinkTimer.start();
}

// Redraws at once, since no further tick will come to replace the blink colour.
void CFontStatic::StopBlink()
{
    m_bBlink = false;
    m_bBlinkPhase = false;
    m_BlinkTimer.stop();
    RedrawNow();
}

void CFontStatic::OnTimer(int timerId)
{
    if (timerId != kBlinkTimerId) return;
    m_bBlinkPhase = !m_bBlinkPhase;
    RedrawNow();
}

QColor CFontStatic::ShownTextColor() const
{
    if (!m_bBlink) return m_TextColor;
    return m_bBlinkPhase ? QColor(250, 250, 250) : QColor(255, 0, 0);
}

// Word wrapping overrides both alignment flags; with neither flag set the text is centred.
Qt::Alignment CFontStatic::TextAlignment() const
{
    if (m_bMultiLine) return Qt::AlignLeft | Qt::AlignTop;
    if (m_bLeft) return Qt::AlignLeft | Qt::AlignVCenter;
    if (m_bRight) return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignHCenter | Qt::AlignVCenter;
}

// repaint() draws before it returns, unlike update(), which waits for the event loop.
void CFontStatic::RedrawNow()
{
    if (isVisible()) repaint();
}

void CFontStatic::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_bFillBk) p.fillRect(rect(), m_BkColor);
    p.setFont(MakeFont(QStringLiteral("Arial"), m_nFontHeight));
    p.setPen(ShownTextColor());
    // A single line may run past the rectangle, because TextDontClip is set; wrapped text stays
    // clipped to it.
    const int flags = m_bMultiLine ? Qt::TextWordWrap : Qt::TextSingleLine | Qt::TextDontClip;
    p.drawText(rect(), static_cast<int>(TextAlignment()) | flags, m_strText);
}
