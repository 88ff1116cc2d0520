/*
 * Paints a two-state tile from three pairs of values (text, text colour, background), with one
 * flag choosing the side of each pair. A click only emits a signal; the picture changes once the
 * owner calls SetOn, which emits nothing back.
 */
#include "controls/MuteStatic.h"

#include <QMouseEvent>
#include <QPainter>

#include "res/Fonts.h"

CMuteStatic::CMuteStatic(int controlId, QWidget* parent) : QWidget(parent), m_nControlId(controlId)
{
    setCursor(Qt::PointingHandCursor);
}

void CMuteStatic::SetTextColors(QColor on, QColor off)
{
    m_OnTextColor = on;
    m_OffTextColor = off;
    repaint();
}

void CMuteStatic::SetBkColors(QColor on, QColor off)
{
    m_OnBkColor = on;
    m_OffBkColor = off;
    repaint();
}

void CMuteStatic::SetTexts(const QString& on, const QString& off)
{
    m_strOnText = on;
    m_strOffText = off;
    repaint();
}

void CMuteStatic::SetOn(bool on)
{
    m_bOn = on;
    repaint();
}

void CMuteStatic::SetFont(int height, int weight)
{
    m_nFontHeight = height;
    m_nFontWeight = weight;
    repaint();
}

void CMuteStatic::ResetTexts(int value)
{
    m_nTextSet = value;
    m_strOnText = QStringLiteral("On");
    m_strOffText = QStringLiteral("OFF");
}

void CMuteStatic::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ShownBkColor());
    p.setFont(MakeFont(QStringLiteral("Arial"), m_nFontHeight, m_nFontWeight));
    p.setPen(ShownTextColor());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, ShownText());
}

void CMuteStatic::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that took the press, even when the pointer has left it.
    // The position test therefore lets the user cancel a click by dragging off the tile.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked(m_nControlId);
}
