#pragma once
// The trial switch --exit-after-first-paint: the program ends once its main window has painted
// its first frame and built its other pages, so that a start can be timed from outside. It
// prints the wall-clock time (nanoseconds since the epoch) of each moment on standard output:
// "first-paint N" once the frame has reached the display server, "all-pages N" once every page
// is built.

#include <QObject>

#include <functional>

class FirstPaintExit : public QObject {
public:
    // Watches the window; started tells whether the pages are built.
    FirstPaintExit(QObject* window, std::function<bool()> started);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ExitOnceStarted();
    std::function<bool()> m_Started;
};
