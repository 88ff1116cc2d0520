/*
 * Sets up the frame window and turns its commands into requests to the host, which builds and
 * swaps the views. A mode command writes the shared mode and language globals before the host is
 * called, and the frame then raises itself and renews its title. Without a host the globals and
 * the title still change, but no view does.
 */
#include "app/MainFrm.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

#include "model/ProgramResources.h"
#include "res/UiResources.h"

CMainFrame::CMainFrame() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowTitle(QString::fromUtf8(g_AppTitle));
    move(0, 0);
    setFixedSize(kSize);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::geometryChanged, this, [this] { OnDisplayChange(); });
}

void CMainFrame::SetView(QWidget* view)
{
    view->setParent(this);
    view->move(0, 0);
}

void CMainFrame::OnDisplayChange()
{
    move(0, 0);
    setFixedSize(kDisplayChangeSize);
    raise();
    show();
}

void CMainFrame::OnCommand(int command)
{
    switch (command) {
    case ID_START_MODE_1: OnStartMode1(); break;
    case ID_START_MODE_2: OnStartMode2(); break;
    case ID_SHOW_CAPTION_VIEW: OnShowCaptionView(); break;
    case ID_APP_ABOUT:
        if (m_pHost) m_pHost->OnAppAbout();
        break;
    default: break;
    }
}

void CMainFrame::StartMode(int mode)
{
    // Both globals are set before the rebuild, so the new view is built with the new mode already
    // in place.
    g_UiMode = mode;
    g_bChinese = 0;
    if (m_pHost) m_pHost->RebuildMainView();
    raise();
    setWindowTitle(QString::fromUtf8(g_AppTitle));
}

void CMainFrame::OnShowCaptionView()
{
    if (m_pHost) m_pHost->ShowCaptionView();
    raise();
    setWindowTitle(QString::fromUtf8(g_AppTitle));
}

// An event size of 1204 x 672 gives a mask that starts at (2, 2) and is 1200 x 668.
void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!isMinimized() && (g_UiMode == 1 || g_UiMode == 2)) setWindowTitle(QString::fromUtf8(g_AppTitle));
    // The outer 2 pixels of the frame are never drawn.
    setMask(
        QRegion(QRect(QPoint(0, 0), event->size()).adjusted(kRegionInset, kRegionInset, -kRegionInset, -kRegionInset)));
}
