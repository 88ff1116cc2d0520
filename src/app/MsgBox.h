#pragma once
// A hidden helper window that can close a message box by itself: it shows a box and, one second
// later, presses Enter at whatever has the keyboard focus. The main view creates it at start-up;
// nothing asks it to show a box.

#include <QString>
#include <QTimer>
#include <QWidget>

class CMsgBox : public QWidget {
public:
    static constexpr const char* kWindowName = "{62BAB41D-B6BB-402C-89EF-5B86830DF68C}";
    static constexpr int kControlId = 1000;
    static constexpr int kTimerId = 100;
    static constexpr int kCloseAfterMs = 1000;

    CMsgBox();
    // Creates the window at once.
    CMsgBox(QWidget* parent, const QString& text);

    // Creates, once, the hidden zero-size child under parent; false when it exists already.
    bool Create(QWidget* parent);
    bool IsCreated() const { return m_bCreated; }
    // Arms the timer, then shows the standard box with text.
    void ShowTimed(const QString& text);
    // An Enter press and release at the focus.
    static void PressEnter();

    const QTimer& CloseTimer() const { return m_Timer; }
    const QString& Text() const { return m_strText; }

private:
    void OnTimer();

    QString m_strText;
    bool m_bCreated = false;
    QTimer m_Timer;
};
