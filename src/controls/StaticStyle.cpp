/*
 * Turns a static control's style bits into Qt alignment, wrap and elide settings, worked out anew
 * on each draw so that no layout is kept between paints.
 */
#include "controls/StaticStyle.h"

#include <QFontMetrics>
#include <QPainter>

StaticTextFormat TextFormatForStaticStyle(unsigned style)
{
    StaticTextFormat format;
    format.flags = Qt::AlignTop;
    if (style & SS_RIGHT)
        format.flags |= Qt::AlignRight;
    else if (style & SS_CENTER)
        format.flags |= Qt::AlignHCenter;
    else
        format.flags |= Qt::AlignLeft;
    // Top alignment has to be cleared, or both vertical flags would be set at once.
    if (style & SS_CENTERIMAGE) format.flags = (format.flags & ~Qt::AlignTop) | Qt::AlignVCenter | Qt::TextSingleLine;
    if (!(style & SS_NOPREFIX)) format.flags |= Qt::TextShowMnemonic;
    // Both ellipsis bits together (0xC000) do not equal SS_PATHELLIPSIS, so they elide on the
    // right.
    if (style & SS_ELLIPSIS_BITS) {
        format.elide = true;
        // A path ellipsis keeps the end of the text (the file name) in view.
        format.elideMode = (style & SS_ELLIPSIS_BITS) == SS_PATHELLIPSIS ? Qt::ElideMiddle : Qt::ElideRight;
    }
    // Style 0 passes this test: top, left, mnemonic and word wrap.
    if (!(style & (SS_ELLIPSIS_BITS | SS_CENTERIMAGE | SS_NOWRAP_BITS))) format.flags |= Qt::TextWordWrap;
    return format;
}

void DrawStaticText(QPainter& painter, const QRect& rect, const QString& text, unsigned style)
{
    const StaticTextFormat format = TextFormatForStaticStyle(style);
    const QString shown = format.elide ? painter.fontMetrics().elidedText(text, format.elideMode, rect.width()) : text;
    painter.drawText(rect, format.flags, shown);
}
