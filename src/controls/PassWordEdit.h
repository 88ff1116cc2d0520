#pragma once
// An edit that takes only ASCII letters, digits and backspace from the keyboard; every other
// character, control characters included, is dropped without a beep. Keys that type nothing
// (arrows, Delete, Enter, Tab, Escape) keep their usual meaning.

#include <QLineEdit>

class CPassWordEdit : public QLineEdit {
public:
    explicit CPassWordEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
