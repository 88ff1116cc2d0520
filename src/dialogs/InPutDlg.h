#pragma once
// The input page, page 0 of the main view; no visible control shows it. This is the page's frame
// with the operations the view calls; its controls come with the page itself.

#include <QWidget>

#include <cstdint>

#include "model/TextPair.h"

class CKTV_Data;
class IViewActions;

class CInPutDlg : public QWidget {
public:
    static constexpr int kDialogId = 382;
    static constexpr TextPair kPageName{"Input", "输入"};

    CInPutDlg();
    ~CInPutDlg() override;

    void AttachModel(CKTV_Data* data) { m_pData = data; }
    void ShowSelectedInput() {}
    void UpdateSourceButton() {}
    // After an all-presets load: the controls of the input settings and device settings records.
    void RefreshSystemControls() {}
    void LoadSelectedInput() {}
    // WM_DEVICE_INPUT_CHANGED: the device's source and selected input.
    void OnDeviceInputChanged(uintptr_t source, intptr_t input) {}
    void ApplyLanguage() { update(); }
    // WM_INPUT_SELECTED from the level and delay page: its input and device flag before it changed them.
    void OnInputSelected(uintptr_t deviceFlagBefore, intptr_t inputBefore) {}
    // The mix source stays one that the input and the input mode allow.
    void ValidateInputSource(int input, int inputMode) {}

    IViewActions* m_pView = nullptr;  // the main view
    CKTV_Data* m_pData = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};

extern CInPutDlg* g_pInputPage;
