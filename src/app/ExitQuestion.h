#pragma once
// The save-on-exit question of the exit button: IDYES save the current preset to a file first,
// IDNO exit without saving, IDCANCEL keep running. Until the program's own question dialog is
// in place, the stand-in answers IDNO without asking.

class QWidget;

class IExitQuestion {
public:
    virtual ~IExitQuestion() = default;
    virtual int Ask(QWidget* parent) = 0;
};

class CExitQuestionStandIn : public IExitQuestion {
public:
    int Ask(QWidget* parent) override;
};
