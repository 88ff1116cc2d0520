/*
 * Keeps a text and a colour and paints them through DrawStaticText, leaving the background to the
 * parent.
 */
#include "controls/TransparentStatic.h"

#include <QPainter>

#include "controls/StaticStyle.h"

CTransparentStatic::CTransparentStatic(int controlId, QWidget* parent, unsigned style)
    : QWidget(parent), m_nControlId(controlId), m_nStyle(style)
{
}

void CTransparentStatic::SetTextColor(QColor colour)
{
    m_TextColor = colour;
    update();
}

void CTransparentStatic::SetText(const QString& text)
{
    // A SetWindowText in between is not noticed here: after SetText("A") and SetWindowText("B"),
    // another SetText("A") leaves B shown.
    if (text == m_strLastText) return;
    m_strLastText = text;
    SetWindowText(text);
}

void CTransparentStatic::SetWindowText(const QString& text)
{
    m_strText = text;
    // Without a background of its own, the parent repaints what lies under the old text.
    if (parentWidget()) parentWidget()->update(geometry());
    update();
}

void CTransparentStatic::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(m_TextColor);
    DrawStaticText(p, rect(), m_strText, m_nStyle);
}
