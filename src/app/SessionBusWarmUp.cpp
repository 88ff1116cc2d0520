#include "app/SessionBusWarmUp.h"

#include <QDBusConnection>
#include <QGuiApplication>

SessionBusWarmUp::SessionBusWarmUp()
{
    // Without a display server (tests, offscreen pictures) nothing of Qt's asks for the bus.
    const QString platform = QGuiApplication::platformName();
    if (platform == u"offscreen" || platform == u"minimal") return;
    m_Thread = std::thread([] { QDBusConnection::sessionBus(); });
}

SessionBusWarmUp::~SessionBusWarmUp()
{
    if (m_Thread.joinable()) m_Thread.join();
}
