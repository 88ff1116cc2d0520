#pragma once
// Every dialog of the program opens centred over the main window and inside the screen, whoever
// opens it (our own dialogs, the message boxes, the file and print dialogs, the progress window):
// one filter of the application sees each dialog window as it is shown.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of the given size goes: centred over `over`, then moved inside `screen`, its top
// left corner kept on the screen where it is larger than the screen.
QPoint CentredPlace(const QRect& over, QSize size, const QRect& screen);

class CDialogPlacement : public QObject {
public:
    // Installs itself on the application; dialogs shown while the main window is gone are centred
    // on their screen.
    explicit CDialogPlacement(QWidget* mainWindow);
    ~CDialogPlacement() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place(QWidget& dialog) const;

    QPointer<QWidget> m_pMainWindow;
};
