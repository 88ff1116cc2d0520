#pragma once
// The text layout of a static control from its style bits, shared by the labels that draw their
// own text.

#include <QRect>
#include <QString>

class QPainter;

enum StaticStyleBits : unsigned {
    SS_CENTER = 0x1,
    SS_RIGHT = 0x2,
    SS_NOWRAP_BITS = 0xC,  // the no-wrap styles
    SS_NOPREFIX = 0x80,
    SS_CENTERIMAGE = 0x200,
    SS_ENDELLIPSIS = 0x4000,
    SS_PATHELLIPSIS = 0x8000,
    SS_ELLIPSIS_BITS = 0xC000,
};

struct StaticTextFormat {
    int flags = 0;  // Qt alignment and text flags
    bool elide = false;
    Qt::TextElideMode elideMode = Qt::ElideRight;
};

StaticTextFormat TextFormatForStaticStyle(unsigned style);

// Draws text into rect with the painter's font and pen, laid out by the style.
void DrawStaticText(QPainter& painter, const QRect& rect, const QString& text, unsigned style);
