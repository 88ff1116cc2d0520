// The output page's crossover: high-pass and low-pass frequency, family and slope, the edge bands'
// shelf shapes and the slope and on buttons.
#include "pages/OutputDlg.h"

void COutputDlg::ConnectCrossoverCommands() {}

// Stand-in until the crossover handlers come: the page refresh shows the crossover.
void COutputDlg::RefreshCrossoverControls()
{
    RefreshPage();
}
