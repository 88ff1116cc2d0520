#pragma once
// A window's fixed layout: one table of control id -> pixel rectangle, in the window's own
// coordinates.

#include <QRect>

#include <span>

struct ControlPlace {
    int id;
    QRect rect;
};

// The rectangle of a control of the table; an empty one for an id the table does not have.
inline QRect FindControlRect(std::span<const ControlPlace> layout, int id)
{
    for (const ControlPlace& place : layout)
        if (place.id == id) return place.rect;
    return {};
}
