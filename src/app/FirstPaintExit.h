#pragma once
// The trial switch --exit-after-first-paint: the program ends as soon as its main window has
// painted its first frame, so that a start can be timed from outside, from exec to that frame.

#include <QObject>

class FirstPaintExit : public QObject {
public:
    // Watches the window; ends the event loop once its first paint has been handled.
    explicit FirstPaintExit(QObject* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
