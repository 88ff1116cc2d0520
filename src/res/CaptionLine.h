#pragma once
// How every face and page art draws a one-line caption, and the note it keeps, while asked, of a
// caption wider than the room it is drawn into (the checks that every text fits its control).

#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

// A caption drawn wider than its room (for a turned caption: its box's height).
struct CaptionOverflow {
    QString text;
    qreal width;
    qreal room;
};

// Draws text on one line in box with the painter's font and pen, vertically centred.
void DrawCaptionLine(QPainter& p, const QRectF& box, const QString& text, int alignment);
// A caption about to be drawn in font into room; noted when wider and a list is given.
void NoteCaptionWidth(const QFont& font, const QString& text, qreal room);
// While set (null: no more), every caption drawn too wide is added to the list.
void NoteCaptionOverflows(std::vector<CaptionOverflow>* list);
