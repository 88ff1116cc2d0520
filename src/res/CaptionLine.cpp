/*
 * Draws one-line captions, first measuring them against their room and, while a list is set,
 * recording those too wide.
 */
#include "res/CaptionLine.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// Borrowed from the caller: the list must stay alive until NoteCaptionOverflows is given null or
// another one.
std::vector<CaptionOverflow>* g_pCaptionOverflows = nullptr;

}  // namespace

void DrawCaptionLine(QPainter& p, const QRectF& box, const QString& text, int alignment)
{
    NoteCaptionWidth(p.font(), text, box.width());
    p.drawText(box, alignment | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void NoteCaptionWidth(const QFont& font, const QString& text, qreal room)
{
    if (!g_pCaptionOverflows) return;
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    if (width > room) g_pCaptionOverflows->push_back({text, width, room});
}

void NoteCaptionOverflows(std::vector<CaptionOverflow>* list)
{
    g_pCaptionOverflows = list;
}
