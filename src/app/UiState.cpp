/*
 * Overwrites the shared interface globals in place: modes and flags get fixed numbers, paths
 * become empty, and the view and progress pointers become null.
 */
#include "app/UiState.h"

#include "app/PresetFileOps.h"
#include "app/TavrinApp.h"
#include "app/TavrinView.h"
#include "controls/EnTabCtrl.h"
#include "link/ui/DisplayDlg.h"
#include "res/UiResources.h"

void ResetUiState()
{
    g_UiMode = 1;
    g_LineSet = 1;
    g_TabLookFlags = 0;
    g_SystemLcid = 0;
    g_pMainView = nullptr;
    g_HelpPathCn.clear();
    g_HelpPathEn.clear();
    g_szStartDir.clear();
    g_AllPresetsPath.clear();
    g_pProgressDlg = nullptr;
    g_pProgressBar = nullptr;
}
