#pragma once
// Asked as the left/right link is switched on: is every left channel copied onto its right
// partner, or every right channel onto its left one.

#include "dialogs/LinkChoiceDlg.h"

class CAll_Link_Dlg : public CLinkChoiceDlg {
public:
    static constexpr int IDD = 369;
    enum ControlId : int { IDC_PROMPT = 2754, IDC_LEFT_TO_RIGHT = 2251, IDC_RIGHT_TO_LEFT = 2252 };

    explicit CAll_Link_Dlg(QWidget* parent = nullptr);
    void OnInitDialog() override;

    int m_nDirection = 0;  // 0 each left channel onto its right partner, 1 each right onto its left

protected:
    int& Choice() override { return m_nDirection; }
};
