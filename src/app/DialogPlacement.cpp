#include "app/DialogPlacement.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

QPoint CentredPlace(const QRect& over, QSize size, const QRect& screen)
{
    const auto axis = [](int overStart, int overLength, int length, int screenStart, int screenLength) {
        const int centred = overStart + (overLength - length) / 2;
        return std::max(std::min(centred, screenStart + screenLength - length), screenStart);
    };
    return {axis(over.x(), over.width(), size.width(), screen.x(), screen.width()),
            axis(over.y(), over.height(), size.height(), screen.y(), screen.height())};
}

CDialogPlacement::CDialogPlacement(QWidget* mainWindow) : m_pMainWindow(mainWindow)
{
    QCoreApplication::instance()->installEventFilter(this);
}

CDialogPlacement::~CDialogPlacement()
{
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool CDialogPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // A window the window system shows again (after a minimise) stays where it was.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow()) Place(*dialog);
    }
    return false;
}

void CDialogPlacement::Place(QWidget& dialog) const
{
    const QWidget* main = m_pMainWindow && m_pMainWindow->isVisible() ? m_pMainWindow.data() : nullptr;
    const QScreen* screen = main ? main->screen() : dialog.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Before a first showing the window system has not told the frame yet: the frame is the
    // dialog's own size then.
    dialog.move(CentredPlace(main ? main->frameGeometry() : area, dialog.frameGeometry().size(), area));
}
