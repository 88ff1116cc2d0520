/*
 * Catches the first paint event of the watched window, prints a time stamp, then asks the started
 * callback from the event loop until it answers true, prints a second stamp and ends the
 * application with code 0. The object is a child of the window and is destroyed with it.
 */
#include "app/FirstPaintExit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>

#include <chrono>
#include <cstdio>

namespace {

void PrintNow(const char* moment)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%s %lld\n", moment,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
}

}  // namespace

FirstPaintExit::FirstPaintExit(QObject* window, std::function<bool()> started)
    : QObject(window), m_Started(std::move(started))
{
    window->installEventFilter(this);
}

bool FirstPaintExit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        // A second paint would otherwise queue another round of prints.
        watched->removeEventFilter(this);
        // Queued: the paint itself and its flush run first; the round trip waits for the server.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QGuiApplication::sync();
                PrintNow("first-paint");
                ExitOnceStarted();
            },
            Qt::QueuedConnection);
    }
    return false;
}

void FirstPaintExit::ExitOnceStarted()
{
    if (!m_Started()) {
        // Queued again rather than looped, so that other events can run between two questions.
        QMetaObject::invokeMethod(
            this, [this] { ExitOnceStarted(); }, Qt::QueuedConnection);
        return;
    }
    PrintNow("all-pages");
    QCoreApplication::exit(0);
}
