#pragma once
// Gives the program's look sheet (MenuStyleSheet) to the dialogs, the popup menus (Qt's own edit
// menus included) and the tips, as a program-wide sheet did. The main window and the drop lists,
// painted by our own code, go without: under a sheet Qt keeps style rules for every widget of every
// page, several megabytes that they do not need.

#include <QObject>

class CMenuLook : public QObject {
public:
    // Watches the application from now on.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
