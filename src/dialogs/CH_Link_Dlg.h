#pragma once
// Asked before one pair of outputs (CH1/CH2, CH3/CH4, CH5/CH6) is linked: which channel's data
// is applied to the other. Its texts are English in both languages. Nothing opens it yet.

#include "dialogs/LinkChoiceDlg.h"

class CCH_Link_Dlg : public CLinkChoiceDlg {
public:
    static constexpr int IDD = 370;
    enum ControlId : int { IDC_PROMPT = -1, IDC_FIRST = 2259, IDC_SECOND = 2258 };

    explicit CCH_Link_Dlg(QWidget* parent = nullptr);
    void OnInitDialog() override;

    int m_nApplied = 0;  // 0 the pair's first channel is applied, 1 the second
    int m_nPair = 0;  // 0 CH1/CH2, 1 CH3/CH4, 2 CH5/CH6; set by the opener

protected:
    int& Choice() override { return m_nApplied; }
};
