#pragma once
// The exit question: save the current preset to a file first? 6 yes, 7 no, 2 cancel.

#include "app/QuestionDlg.h"

class IPresetActions;

class CSaveData_Dlg : public CQuestionDlg {
public:
    static constexpr int IDD = 719;
    static constexpr int IDC_NO = 2790;

    explicit CSaveData_Dlg(QWidget* parent = nullptr);
};

// The exit button's question and, on yes, the file save. True when the program is to exit:
// after no, after a save, and after a cancelled file dialog; false after cancel, and after a save
// that failed, so that the preset is not lost.
bool AskSaveBeforeExit(IPresetActions& actions);
