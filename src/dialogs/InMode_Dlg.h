#pragma once
// The input selector on the input page: a picture of the device's input panel in which each
// connector group is a button that selects one music input. Which AUX buttons show follows the
// input mode; a click posts WM_SELECT_INPUT to the page, which does the rest.

#include <QWidget>

#include <map>

#include "platform/Messages.h"

class CBtnPng;

enum InModeMessage : unsigned {
    WM_SELECT_INPUT = 0x591,  // wParam 0, lParam input 0..5
};

class CInMode_Dlg : public QWidget {
public:
    static constexpr int kDialogId = 653;

    explicit CInMode_Dlg(QWidget* parent = nullptr);

    void OnInitDialog();
    void SetNotifyWindow(MessagePort page) { m_Notify = std::move(page); }
    void SetSkins();
    void OnInputClicked(int buttonId);
    void ShowLayout();
    void UncheckAll();
    void CheckCurrentInput();
    void UncheckCurrentInput();
    void ShowInput0Button(bool show);
    void ShowInput2Button(bool show);
    void RedrawButtons();

    CBtnPng* Button(int id) const;
    // The button that stands for an input in an input mode; 0 for none.
    static int ButtonOfInput(int input, int mode);
    // The button that shows the selected input as checked; 0 for none.
    static int CheckedButtonOfInput(int input, int mode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    MessagePort m_Notify;
    std::map<int, CBtnPng*> m_Buttons;
};
