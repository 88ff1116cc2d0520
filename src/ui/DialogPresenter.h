#pragma once
// Runs the program's modal dialogs (the preset name and the questions). Tests put in a presenter
// that answers a dialog through its buttons and keys without a modal loop of its own.

class QDialog;

class IDialogPresenter {
public:
    virtual ~IDialogPresenter() = default;
    // The dialog is initialised; the presenter closes it.
    virtual void Present(QDialog& dialog) = 0;
};
void SetDialogPresenter(IDialogPresenter* presenter);  // nullptr: the modal loop

// The dialog's own modal loop, or the presenter when one is set.
void RunDialog(QDialog& dialog);
