#pragma once
// The exit question: save the current preset to a file first? 6 yes, 7 no, 2 cancel.

#include "ui/QuestionDlg.h"

class CSaveData_Dlg : public CQuestionDlg {
public:
    static constexpr int IDD = 719;
    static constexpr int IDC_NO = 2790;

    explicit CSaveData_Dlg(QWidget* parent = nullptr);
};
