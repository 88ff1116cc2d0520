#include "res/MenuLook.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

#include "res/UiResources.h"

void CMenuLook::Install()
{
    static CMenuLook look;
    QCoreApplication::instance()->installEventFilter(&look);
}

bool CMenuLook::eventFilter(QObject* watched, QEvent* event)
{
    // A window is polished once, before its size is taken and it is first shown, and before its
    // children. A window with a sheet of its own (a dialog's) already carries the look in it.
    if (event->type() != QEvent::Polish || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->styleSheet().isEmpty()) return false;
    const Qt::WindowType type = window->windowType();
    const bool ownPainted =
        (type == Qt::Window || type == Qt::Widget || type == Qt::Tool) && !qobject_cast<QDialog*>(window);
    if (!ownPainted) window->setStyleSheet(MenuStyleSheet());
    return false;
}
