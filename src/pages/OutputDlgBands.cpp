// The output page's equaliser bands: frequency, Q and gain by field, spin, slider and graph, the
// bypasses, the equaliser mode and the reset.
#include "pages/OutputDlg.h"

void COutputDlg::ConnectBandCommands() {}

// Stand-in until the band handlers come.
void COutputDlg::CommitBandFrequency(int) {}

void COutputDlg::ClearBandHighlight()
{
    HighlightBandLabel(-1, 0);
    HighlightBandField(0, 0, 0);
    RedrawGraph();
}
