// The output page's commands on the whole output map: reset, load, save, lock, the left/right
// link, the link marks and the paste of one output onto another.
#include "pages/OutputDlg.h"

void COutputDlg::ConnectMapCommands() {}

// Stand-ins until the output-map commands come.
void COutputDlg::RevalidateMapLock() {}
void COutputDlg::ApplyMapLock() {}
void COutputDlg::ClearLinkMarks(int) {}
void COutputDlg::MarkLinkedChannels(int) {}
void COutputDlg::SetLRLinkCheck(bool) {}
void COutputDlg::OnPanelLinkLR() {}
void COutputDlg::OnPanelResetMap() {}
void COutputDlg::OnToggleLRLink(int, int) {}
void COutputDlg::OnPasteOutput(int, int) {}
