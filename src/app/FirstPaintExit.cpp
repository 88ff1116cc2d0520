#include "app/FirstPaintExit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

FirstPaintExit::FirstPaintExit(QObject* window) : QObject(window)
{
    window->installEventFilter(this);
}

bool FirstPaintExit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // Queued: the paint itself runs first.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    }
    return false;
}
