/*
 * Asks through a modal CSaveData_Dlg and returns its DoModal result unchanged.
 */
#include "app/ExitQuestion.h"

#include "app/SaveData_Dlg.h"

int CExitQuestion::Ask(QWidget* parent)
{
    CSaveData_Dlg question(parent);
    return question.DoModal();
}
