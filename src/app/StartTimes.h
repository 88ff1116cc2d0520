#pragma once
// The trial switches that time the start from outside. Each moment is printed on standard output
// as its wall-clock time in nanoseconds since the epoch: "first-paint N" once the main window's
// first frame has reached the display server, "all-pages N" once every page is built and, with a
// device, "full-read N" once the full read after the connect has landed.
//   --exit-after-first-paint: the program ends after "all-pages".
//   --print-start-times: the program runs on; the times help to measure it once it has settled.

#include <QObject>
#include <QTimer>

#include <functional>

class StartTimes : public QObject {
public:
    struct Checks {
        std::function<bool()> pagesBuilt;
        std::function<bool()> fullRead;  // empty: not watched
    };
    // Watches the window's first paint.
    StartTimes(QObject* window, Checks checks, bool exitOncePagesBuilt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AfterPagesBuilt();
    void WatchFullRead();

    Checks m_Checks;
    bool m_bExit;
    QTimer m_ReadWatch;
};
