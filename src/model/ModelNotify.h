#pragma once
// How the model tells the user-interface thread something: the application implements this with
// posted messages; tests record the calls. Both calls may come from the link worker.

#include <cstdint>

constexpr unsigned WM_PRESET_EDITED = 0x4A2;  // the live scene became "Custom"

class IModelNotify {
public:
    virtual ~IModelNotify() = default;
    // Queued for the user-interface thread; safe from any thread, with or without g_LinkLock.
    virtual void PostModelMessage(unsigned message, uintptr_t wParam, intptr_t lParam) = 0;
    // A name did not fit its device field and was not written ("Char len error!"); queued the
    // same way, so no dialog opens on the link worker.
    virtual void ReportNameTooLong() = 0;
};

// The main view, set at its first update; null until then (nothing is posted).
extern IModelNotify* g_pModelNotifyWnd;

void PostModelMessage(unsigned message, uintptr_t wParam, intptr_t lParam);
void ReportNameTooLong();
