// The output page's keyboard ring: Left, Right, Tab and Enter between its numeric fields.
#include "pages/OutputDlg.h"

// Stand-in until the keyboard ring comes.
void COutputDlg::FocusFirstEditField() {}
