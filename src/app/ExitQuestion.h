#pragma once
// The save-on-exit question of the exit button: IDYES save the current preset to a file first,
// IDNO exit without saving, IDCANCEL keep running.

class QWidget;

class IExitQuestion {
public:
    virtual ~IExitQuestion() = default;
    virtual int Ask(QWidget* parent) = 0;
};

// The program's own question, CSaveData_Dlg.
class CExitQuestion : public IExitQuestion {
public:
    int Ask(QWidget* parent) override;
};
