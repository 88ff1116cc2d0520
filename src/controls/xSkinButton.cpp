/*
 * Runs a skinned button on top of QAbstractButton: the input handlers keep hover, pressed and
 * checked states, and painting turns them into one image, an edge and a caption. SetSkin loads the
 * images and builds a region from the mask, which both clips the widget and decides which points
 * count as a hit. The input handlers update this state before they call the base class, because
 * the base class keeps isDown() and sends the click. A timer sends Repeat while a repeat-enabled
 * button is held, until release or loss of focus.
 */
#include "controls/xSkinButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>

#include "res/Fonts.h"
#include "res/SkinStore.h"

namespace {

QPixmap Load(int id)
{
    return id ? SkinStore::Instance().Image(id) : QPixmap();
}

// A 3-D edge of one pixel, raised or sunken.
void DrawEdge(QPainter& painter, const QRect& rect, bool raised, const QPalette& palette)
{
    const QColor light = palette.color(QPalette::Light), dark = palette.color(QPalette::Dark);
    painter.setPen(raised ? light : dark);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // This pair is drawn last, so the bottom-left and top-right corners take its colour.
    painter.setPen(raised ? dark : light);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace

CxSkinButton::CxSkinButton(int controlId, unsigned style, QWidget* parent)
    : QAbstractButton(parent), m_nControlId(controlId), m_Font(MakeFont(QStringLiteral("Arial"), 18, 500))
{
    // The two styles share bit 0, so all bits of a style must match: 9 & 3 is 1, which fails here
    // and passes the radio test. A value holding both patterns, such as 11, becomes a check box.
    if ((style & 3) == 3)
        m_nKind = KIND_CHECK;
    else if ((style & 9) == 9)
        m_nKind = KIND_RADIO;
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    m_RepeatTimer.setInterval(kRepeatPeriodMs);
    connect(&m_RepeatTimer, &QTimer::timeout, this, &CxSkinButton::OnRepeatTimer);
}

void CxSkinButton::SetSkin(int normal, int down, int over, int disabled, int focus, int mask, int drawMode, int border,
                           int focusRectWidth)
{
    m_bmpNormal = Load(normal);
    m_bmpDown = Load(down);
    m_bmpOver = Load(over);
    m_bmpDisabled = Load(disabled == 0 && normal != 0 ? normal : disabled);
    m_bmpFocus = Load(focus);
    // A mode outside the range goes to the nearest one: 7 becomes 2 (tile), -1 becomes 0.
    m_nDrawMode = std::clamp(drawMode, 0, 2);
    m_bBorder = border != 0;
    m_nFocusRectWidth = std::max(focusRectWidth, 0);
    if (mask) {
        m_Mask = SkinStore::Instance().Image(mask).toImage();
        m_Region = RegionFromMask(m_Mask);
        // An empty region would clear the mask: a region outside the button hides all of it.
        setMask(m_Region.isEmpty() ? QRegion(-1, -1, 1, 1) : m_Region);
        // The region is in mask pixels and is not scaled, so a skin drawn at its own size needs a
        // button of the mask's size to line up with it.
        if (m_nDrawMode == DRAW_NORMAL) resize(m_Mask.size());
    }
    if (parentWidget()) parentWidget()->update();
    update();
}

// Scans each row for runs of non-white pixels and adds one rectangle per run. A row of white,
// black, black, white gives start = 1 and x = 3, so the rectangle is 2 wide at x = 1; an all-white
// row adds nothing.
QRegion CxSkinButton::RegionFromMask(const QImage& mask)
{
    // RGB32 guarantees four bytes per pixel, which the cast to QRgb below relies on; the
    // comparisons mask out the top byte, so alpha plays no part.
    const QImage image = mask.convertToFormat(QImage::Format_RGB32);
    const QRgb transparent = qRgb(255, 255, 255);
    QRegion region;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            while (x < image.width() && (row[x] & 0xFFFFFF) == (transparent & 0xFFFFFF)) ++x;
            const int start = x;
            while (x < image.width() && (row[x] & 0xFFFFFF) != (transparent & 0xFFFFFF)) ++x;
            if (x > start) region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

void CxSkinButton::SetToolTipText(const QString& text)
{
    setToolTip(text);
}

void CxSkinButton::SetToolTipColors(QColor text, QColor background)
{
    // The text has to be set before the colours, or the call does nothing.
    if (toolTip().isEmpty()) return;  // no tooltip yet
    setStyleSheet(QStringLiteral("QToolTip { color: %1; background-color: %2; }").arg(text.name(), background.name()));
}

QColor CxSkinButton::SetTextColor(QColor colour)
{
    return std::exchange(m_NormalTextColor, colour);
}

void CxSkinButton::EnableRepeat(int value)
{
    m_bRepeat = 1;
    m_nRepeatValue = value;
}

void CxSkinButton::SetCheck(int checked)
{
    m_bChecked = m_nKind != KIND_PUSH && checked != 0;
    if (m_nKind == KIND_RADIO && m_bChecked && parentWidget()) {
        for (CxSkinButton* other : parentWidget()->findChildren<CxSkinButton*>(Qt::FindDirectChildrenOnly)) {
            if (other == this || other->m_nGroup != m_nGroup) continue;
            // Queued, so the other buttons change when the event loop runs and not inside this
            // call; until then two buttons of the group can read as checked.
            QMetaObject::invokeMethod(other, &CxSkinButton::OnRadioUncheck, Qt::QueuedConnection);
        }
    }
    update();
}

void CxSkinButton::OnRadioUncheck()
{
    if (!m_bChecked) return;
    m_bChecked = 0;
    update();
}

bool CxSkinButton::hitButton(const QPoint& pos) const
{
    return HasMask() ? m_Region.contains(pos) : QAbstractButton::hitButton(pos);
}

void CxSkinButton::enterEvent(QEnterEvent* event)
{
    // A held button does not take the hover look. A press clears the flag as well, so hover
    // returns only with a later enter event.
    if (!m_bPressed) {
        m_bHover = true;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void CxSkinButton::leaveEvent(QEvent* event)
{
    m_bHover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CxSkinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bHover = false;
        m_bPressed = true;
        if (m_bRepeat) m_RepeatTimer.start();
    }
    QAbstractButton::mousePressEvent(event);
}

void CxSkinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Checked before the base class sends the click, so a click handler already reads the new
        // state. Letting go outside the hit area leaves the radio button as it was.
        if (m_nKind == KIND_RADIO && hitButton(event->position().toPoint())) SetCheck(1);
        m_bPressed = false;
        m_RepeatTimer.stop();
        update();
    }
    QAbstractButton::mouseReleaseEvent(event);  // the owner hears the click
}

void CxSkinButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        if (m_nKind == KIND_CHECK) SetCheck(!m_bChecked);
        if (m_nKind == KIND_RADIO) SetCheck(1);
    }
    QAbstractButton::keyPressEvent(event);
}

void CxSkinButton::focusOutEvent(QFocusEvent* event)
{
    // A button that loses focus while held must stop here, or the timer would go on reporting.
    m_bPressed = false;
    m_RepeatTimer.stop();
    QAbstractButton::focusOutEvent(event);
}

void CxSkinButton::OnRepeatTimer()
{
    emit Repeat(m_nControlId, m_nRepeatValue);
}

QPixmap CxSkinButton::CurrentSkin() const
{
    // The order sets the priority: disabled, then down or checked, then hover, then focus. The
    // disabled and down images are returned even when null, which makes DrawSkin fill a plain
    // face, while a missing hover or focus image falls through to the next choice.
    if (!isEnabled()) return m_bmpDisabled;
    if (isDown() || m_bChecked) return m_bmpDown;
    if (m_bmpNormal.isNull()) return {};
    if (m_bHover && !m_bmpOver.isNull()) return m_bmpOver;
    if (hasFocus() && !m_bmpFocus.isNull()) return m_bmpFocus;
    return m_bmpNormal;
}

void CxSkinButton::DrawSkin(QPainter& painter, const QPixmap& skin, const QRect& rect) const
{
    if (skin.isNull()) {
        painter.fillRect(rect, palette().color(QPalette::Button));
        return;
    }
    switch (m_nDrawMode) {
    case DRAW_TILE: painter.drawTiledPixmap(rect, skin); break;
    case DRAW_STRETCH: painter.drawPixmap(rect, skin); break;
    default: painter.drawPixmap(rect.topLeft(), skin, QRect(QPoint(0, 0), rect.size())); break;
    }
}

void CxSkinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The mask of the window leaves the background showing where the mask is white.
    const QRect rc = rect();
    QRect textRect = rc.adjusted(m_nFocusRectWidth + 2, 0, -(m_nFocusRectWidth + 2), 0);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    painter.setFont(m_Font);
    DrawSkin(painter, CurrentSkin(), rc);
    if (!isEnabled()) {
        if (m_bBorder) DrawEdge(painter, rc, true, palette());
        const QRect shifted = m_bChecked ? textRect.translated(1, 1) : textRect;
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(shifted, flags, text());
        // The dark copy lies one pixel up and left of the light one, which gives the caption an
        // engraved look.
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(shifted.translated(-1, -1), flags, text());
        return;
    }
    const bool down = isDown() || m_bChecked;
    if (down) textRect.translate(1, 1);
    if (m_bBorder) DrawEdge(painter, rc, !down, palette());
    if (hasFocus() && m_nFocusRectWidth > 0) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rc.adjusted(m_nFocusRectWidth, m_nFocusRectWidth, -m_nFocusRectWidth, -m_nFocusRectWidth);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    // isDown() drops when the pointer is dragged off a held button, but m_bPressed stays until
    // release, so the caption keeps the hot colour.
    painter.setPen(m_bHover || m_bPressed ? m_HotTextColor : m_NormalTextColor);
    painter.drawText(textRect, flags, text());
}
