// The output page's speaker map: the position of every typed channel on the car picture with its
// delay field, the type change and the delay link groups.
#include "pages/OutputDlg.h"

void COutputDlg::ConnectSpeakerMapCommands() {}

// Stand-ins until the speaker map comes.
void COutputDlg::PlacePosition(int, int, int) {}
void COutputDlg::RemovePosition(int, int) {}
void COutputDlg::RemoveAllPositions() {}
void COutputDlg::HighlightPosition(int, int) {}
void COutputDlg::OnSetOutputType(int, int) {}
