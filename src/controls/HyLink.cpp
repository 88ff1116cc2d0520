/*
 * Tracks whether the mouse is over the label and opens its text on a left release inside it.
 * Enter, leave and move events all go through SetHover, which repaints on a change, and OpenLink
 * hands over only text that IsWebAddress accepts.
 */
#include "controls/HyLink.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/ShellOpen.h"
#include "controls/StaticStyle.h"

CHyLink::CHyLink(int controlId, QWidget* parent, unsigned style)
    : QWidget(parent), m_nControlId(controlId), m_nStyle(style)
{
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void CHyLink::SetWindowText(const QString& text)
{
    m_strText = text;
    update();
}

void CHyLink::ResetHover()
{
    SetHover(false);
}

bool CHyLink::IsWebAddress(const QString& text)
{
    // Strict parsing rejects malformed text instead of repairing it. A host name without a scheme
    // is refused too.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool CHyLink::OpenLink()
{
    if (!IsWebAddress(m_strText)) return false;
    // Trimmed and parsed exactly as in the check, so the address opened is the one that was
    // checked.
    ShellOpen(QUrl(m_strText.trimmed(), QUrl::StrictMode));  // a failure of the viewer is not reported
    return true;
}

void CHyLink::SetHover(bool hover)
{
    if (m_bHover == hover) return;
    m_bHover = hover;
    repaint();
}

void CHyLink::enterEvent(QEnterEvent*)
{
    SetHover(true);
}

void CHyLink::leaveEvent(QEvent*)
{
    SetHover(false);
}

void CHyLink::mousePressEvent(QMouseEvent* event)
{
    // Taking the press keeps the mouse here until the release, which opens the link.
    event->accept();
}

void CHyLink::mouseMoveEvent(QMouseEvent* event)
{
    SetHover(rect().contains(event->position().toPoint()));
}

void CHyLink::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the label before letting go cancels the click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    repaint();
    OpenLink();
}

void CHyLink::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_clrBk);
    p.setFont(font());
    p.setPen(ShownTextColor());
    DrawStaticText(p, rect(), m_strText, m_nStyle);
}
