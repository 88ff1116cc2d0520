#pragma once
// One output's delay controls on a page's car picture: its position's field, spin, slider panel
// (the output page has six) and position button; all none for an output without a speaker type.

class CBtnPng;
class CNumEdit;
class CNumSpin;
class CSliderDlg;

struct DelayField {
    CNumEdit* pEdit = nullptr;
    CNumSpin* pSpin = nullptr;
    CSliderDlg* pSliderPanel = nullptr;
    CBtnPng* pPositionButton = nullptr;
};
