#pragma once
// The level and delay page, page 2 of the main view. This is the page's frame with the
// operations the view calls; its controls come with the page itself.

#include <QWidget>

#include <cstdint>

#include "model/TextPair.h"

class CKTV_Data;
class IViewActions;

class CLevel_Delay_Dlg : public QWidget {
public:
    static constexpr int kDialogId = 522;
    static constexpr TextPair kPageName{"Level & Delay", "电平与延时"};

    CLevel_Delay_Dlg() = default;

    void RefreshPage() {}
    void ApplyLanguage() { update(); }
    void UpdateLevelLamps() {}
    void ClearLevelLamps() {}
    // WM_DEVICE_INPUT_CHANGED: the device's selected input.
    void OnDeviceInputChanged(uintptr_t unused, intptr_t input) {}
    // WM_INPUT_SELECTED from the input page: its device input flag and input before its change.
    void OnInputSelected(uintptr_t flag, intptr_t input) {}

    IViewActions* m_pView = nullptr;  // the main view
    CKTV_Data* m_pData = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};
