/*
 * Shows a message box and closes it by a synthetic Enter key when a single-shot timer runs out.
 */
#include "app/MsgBox.h"

#include <QApplication>
#include <QKeyEvent>

#include "ui/MessageBox.h"

CMsgBox::CMsgBox()
{
    m_Timer.setSingleShot(true);
    m_Timer.setInterval(kCloseAfterMs);
    connect(&m_Timer, &QTimer::timeout, this, &CMsgBox::OnTimer);
}

CMsgBox::CMsgBox(QWidget* parent, const QString& text) : CMsgBox()
{
    m_strText = text;
    Create(parent);
}

bool CMsgBox::Create(QWidget* parent)
{
    if (m_bCreated) return false;
    setParent(parent);
    setObjectName(QString::fromLatin1(kWindowName));
    setGeometry(0, 0, 0, 0);
    hide();
    m_bCreated = true;
    return true;
}

void CMsgBox::ShowTimed(const QString& text)
{
    m_strText = text;
    // Started before the box opens, because a modal box holds this call until it closes; the
    // timeout arrives through the box's own event loop.
    m_Timer.start();
    AfxMessageBox(text);
}

void CMsgBox::PressEnter()
{
    QWidget* target = QApplication::focusWidget();
    // With no focus widget the key goes to the active modal window, and with neither nothing is
    // sent.
    if (!target) target = QApplication::activeModalWidget();
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

void CMsgBox::OnTimer()
{
    m_Timer.stop();
    PressEnter();
}
