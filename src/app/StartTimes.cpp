#include "app/StartTimes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>

#include <chrono>
#include <cstdio>
#include <utility>

namespace {

constexpr int kReadLookMs = 50;

void PrintNow(const char* moment)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%s %lld\n", moment,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
}

}  // namespace

StartTimes::StartTimes(QObject* window, Checks checks, bool exitOncePagesBuilt)
    : QObject(window), m_Checks(std::move(checks)), m_bExit(exitOncePagesBuilt)
{
    window->installEventFilter(this);
    m_ReadWatch.setInterval(kReadLookMs);
    connect(&m_ReadWatch, &QTimer::timeout, this, [this] {
        if (!m_Checks.fullRead()) return;
        m_ReadWatch.stop();
        PrintNow("full-read");
    });
}

bool StartTimes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // Queued: the paint itself and its flush run first; the round trip waits for the server.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QGuiApplication::sync();
                PrintNow("first-paint");
                AfterPagesBuilt();
            },
            Qt::QueuedConnection);
    }
    return false;
}

void StartTimes::AfterPagesBuilt()
{
    // The view builds them from a call it queued at its own first paint, which comes next.
    if (!m_Checks.pagesBuilt()) {
        QMetaObject::invokeMethod(
            this, [this] { AfterPagesBuilt(); }, Qt::QueuedConnection);
        return;
    }
    PrintNow("all-pages");
    if (m_bExit) {
        QCoreApplication::exit(0);
        return;
    }
    if (m_Checks.fullRead) m_ReadWatch.start();
}
