/*
 * Routes modal dialogs to a replaceable presenter, which is not owned here and must outlive its
 * registration.
 */
#include "ui/DialogPresenter.h"

#include <QDialog>

namespace {

IDialogPresenter* g_pDialogPresenter = nullptr;

}  // namespace

void SetDialogPresenter(IDialogPresenter* presenter)
{
    g_pDialogPresenter = presenter;
}

void RunDialog(QDialog& dialog)
{
    if (g_pDialogPresenter)
        g_pDialogPresenter->Present(dialog);
    else
        dialog.exec();
}
