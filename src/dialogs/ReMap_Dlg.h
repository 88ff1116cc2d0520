#pragma once
// The output-map reset question: 1 empty the map, 2 restore the default map, 0 cancelled.

#include "ui/QuestionDlg.h"

class CReMap_Dlg : public CQuestionDlg {
public:
    static constexpr int IDD = 711;
    static constexpr int IDC_DEFAULT = 2768;
    enum Result : int { ResultCancel = 0, ResultEmpty = 1, ResultDefault = 2 };

    explicit CReMap_Dlg(QWidget* parent = nullptr);
};
