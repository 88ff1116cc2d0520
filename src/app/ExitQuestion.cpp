#include "app/ExitQuestion.h"

#include "app/MessageBox.h"

int CExitQuestionStandIn::Ask(QWidget*)
{
    return IDNO;
}
