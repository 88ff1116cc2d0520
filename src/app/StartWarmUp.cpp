#include "app/StartWarmUp.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

StartWarmUp::StartWarmUp()
    : m_FontConfig([] {
          // The library keeps the configuration; Qt's font database then finds it loaded.
          FcInit();
      })
{
}

StartWarmUp::~StartWarmUp()
{
    WaitForFontConfig();
    if (m_SessionBus.joinable()) m_SessionBus.join();
}

void StartWarmUp::ConnectSessionBus()
{
    // Without a display server (tests, offscreen pictures) nothing of Qt's asks for the bus.
    const QString platform = QGuiApplication::platformName();
    if (m_SessionBus.joinable() || platform == u"offscreen" || platform == u"minimal") return;
    // Qt keeps the connection, made or failed, for whoever asks for it next.
    m_SessionBus = std::thread([] { QDBusConnection::sessionBus(); });
}

void StartWarmUp::WaitForFontConfig()
{
    if (m_FontConfig.joinable()) m_FontConfig.join();
}
