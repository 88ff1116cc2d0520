/*
 * Shows one splash picture at a time, held in g_pSplash, which ShowSplash sets and HideSplash
 * clears. EnableSplash(true) has to come first, since the flag starts false. The timer and an
 * application-wide event filter both end in HideSplash, so a timeout or a press in any of the
 * program's windows closes it.
 */
#include "app/SplashWnd.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

#include <utility>

namespace {

bool g_bSplashEnabled = false;
CSplashWnd* g_pSplash = nullptr;

}  // namespace

void CSplashWnd::EnableSplash(bool enable)
{
    g_bSplashEnabled = enable;
}

bool CSplashWnd::IsEnabled()
{
    return g_bSplashEnabled;
}

CSplashWnd* CSplashWnd::Instance()
{
    return g_pSplash;
}

CSplashWnd::CSplashWnd(const QImage& bitmap, QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint), m_Bitmap(bitmap), m_pOwner(owner)
{
    setCursor(Qt::ArrowCursor);
    setFixedSize(bitmap.size());
    m_Timer.setSingleShot(true);
    connect(&m_Timer, &QTimer::timeout, this, [] { HideSplash(); });
    qApp->installEventFilter(this);
}

CSplashWnd::~CSplashWnd()
{
    qApp->removeEventFilter(this);
    // HideSplash has already cleared the pointer and deletion is deferred, so a newer splash may
    // be registered by now and must stay.
    if (g_pSplash == this) g_pSplash = nullptr;
}

bool CSplashWnd::ShowSplash(int milliseconds, const QString& bitmapFile, QWidget* parent)
{
    if (!g_bSplashEnabled || g_pSplash || milliseconds == 0 || bitmapFile.isEmpty()) return false;
    const QImage bitmap(bitmapFile);
    if (bitmap.isNull()) return false;
    g_pSplash = new CSplashWnd(bitmap, parent);
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // A 400x300 picture on a 1920x1080 screen at 0,0 lands with its top left at 760,390.
        QRect frame(QPoint(0, 0), bitmap.size());
        frame.moveCenter(screen->geometry().center());
        g_pSplash->move(frame.topLeft());
    }
    g_pSplash->show();
    // Paints at once, without waiting for the event loop.
    g_pSplash->repaint();
    g_pSplash->m_Timer.start(milliseconds);
    return true;
}

bool CSplashWnd::ChangeBitmap(const QString& bitmapFile)
{
    if (!g_pSplash) return false;
    const QImage bitmap(bitmapFile);
    if (bitmap.isNull()) return false;
    g_pSplash->m_Bitmap = bitmap;
    // The top left corner and the running timer stay, so a picture of another size is no longer
    // centred.
    g_pSplash->setFixedSize(bitmap.size());
    g_pSplash->update();
    return true;
}

bool CSplashWnd::PreTranslateAppMessage(const QEvent* message)
{
    if (!g_pSplash) return false;
    switch (message->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    // True makes the event filter swallow the press, so its target never receives it.
    case QEvent::NonClientAreaMouseButtonPress: HideSplash(); return true;
    default: return false;
    }
}

void CSplashWnd::HideSplash()
{
    if (!g_pSplash) return;
    // Cleared before hiding, so a nested call returns early.
    CSplashWnd* splash = std::exchange(g_pSplash, nullptr);
    qApp->removeEventFilter(splash);
    splash->hide();
    // Deleted once the timer signal or the event filter that hides it has returned.
    splash->deleteLater();
    if (splash->m_pOwner) splash->m_pOwner->window()->repaint();
}

bool CSplashWnd::eventFilter(QObject*, QEvent* event)
{
    return PreTranslateAppMessage(event);
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, m_Bitmap);
}
