#include "controls/PassWordEdit.h"

#include <QKeyEvent>

namespace {

bool IsAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// Keys whose character the edit never receives as typed text.
bool TypesNothing(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete: return true;
    default: return false;
    }
}

}  // namespace

void CPassWordEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // With Ctrl a letter is a control character (Ctrl+V is character 22), which is dropped too.
    const bool control =
        event->modifiers() & Qt::ControlModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z;
    const bool character = control || (!typed.isEmpty() && !TypesNothing(event->key()));
    if (character && event->key() != Qt::Key_Backspace &&
        (control || typed.size() != 1 || !IsAsciiLetterOrDigit(typed[0]))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
