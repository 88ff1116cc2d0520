/*
 * Both functions forward to the registered notifier and drop the call while none is set.
 */
#include "model/ModelNotify.h"

IModelNotify* g_pModelNotifyWnd = nullptr;

void PostModelMessage(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (g_pModelNotifyWnd) g_pModelNotifyWnd->PostModelMessage(message, wParam, lParam);
}

void ReportNameTooLong()
{
    if (g_pModelNotifyWnd) g_pModelNotifyWnd->ReportNameTooLong();
}
