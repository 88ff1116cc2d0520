#pragma once
// A window's fixed layout: one table of control id -> pixel rectangle, in the window's own
// coordinates. Every window places its controls by id through this table.

#include <QRect>
#include <QWidget>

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

// Puts a control where the window's table has its id, and hands it back.
template <typename T>
T* PlaceControl(T* control, std::span<const ControlPlace> layout, int id)
{
    control->setGeometry(FindControlRect(layout, id));
    return control;
}
