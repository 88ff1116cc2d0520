// The output page's crossover: high-pass and low-pass frequency, family and slope, the edge bands'
// shelf shapes and the slope and on buttons. The rules live in CrossoverRules and BandEditRules;
// the handlers here read the controls, call the rules and show what the model holds afterwards.
#include <algorithm>
#include <iterator>
#include <optional>

#include "controls/BitButton.h"
#include "controls/CFStatic.h"
#include "controls/ComBoxBtn.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/OutputDlg.h"
#include "pages/OutputPageLayout.h"
#include "pages/rules/BandEditRules.h"
#include "pages/rules/BandLayout.h"
#include "pages/rules/CrossoverRules.h"

using namespace OutputPageIds;

// One filter of the crossover: its controls, its rule and the page members that mirror it.
struct CrossoverSide {
    bool highPass;
    int graphIndex;
    int offHz;
    int spin, familyList, slopeList, onButton;
    int slopeButtons[4];
    CrossoverCommit (*commit)(CKTV_Data&, int, int);
    int COutputDlg::*freq;
    int COutputDlg::*family;
    int COutputDlg::*slope;
    int COutputDlg::*on;
    int (COutputDlg::*restore)[COutputDlg::kStripCount];
    int (COutputDlg::*entered)[COutputDlg::kStripCount];
};

namespace {

// The selection ids the page's drop lists carry.
enum : int {
    kHpfFamilyPick = 1014,
    kHpfSlopePick = 1015,
    kLpfFamilyPick = 1016,
    kLpfSlopePick = 1017,
    kLowShelfPick = 2825,
    kHighShelfPick = 2826,
};

const CrossoverSide kHighPass{true,
                              kGraphHighPass,
                              kHpfOffFrequency,
                              IDC_HPF_SPIN,
                              IDC_HPF_FAMILY,
                              IDC_HPF_SLOPE,
                              IDC_HPF_ON,
                              {IDC_HPF_SLOPE_6, IDC_HPF_SLOPE_12, IDC_HPF_SLOPE_18, IDC_HPF_SLOPE_24},
                              CommitHpfFrequency,
                              &COutputDlg::m_nHpfFreq,
                              &COutputDlg::m_nHpfFamily,
                              &COutputDlg::m_nHpfSlope,
                              &COutputDlg::m_bHpfOn,
                              &COutputDlg::m_HpfRestore,
                              &COutputDlg::m_HpfEntered};
const CrossoverSide kLowPass{false,
                             kGraphLowPass,
                             kLpfOffFrequency,
                             IDC_LPF_SPIN,
                             IDC_LPF_FAMILY,
                             IDC_LPF_SLOPE,
                             IDC_LPF_ON,
                             {IDC_LPF_SLOPE_6, IDC_LPF_SLOPE_12, IDC_LPF_SLOPE_18, IDC_LPF_SLOPE_24},
                             CommitLpfFrequency,
                             &COutputDlg::m_nLpfFreq,
                             &COutputDlg::m_nLpfFamily,
                             &COutputDlg::m_nLpfSlope,
                             &COutputDlg::m_bLpfOn,
                             &COutputDlg::m_LpfRestore,
                             &COutputDlg::m_LpfEntered};

}  // namespace

void COutputDlg::ConnectCrossoverCommands()
{
    const EdgeShapeIds& e = OutputBandGrid().edges;
    const int lists[] = {IDC_HPF_FAMILY,   IDC_LPF_FAMILY,         IDC_HPF_SLOPE,         IDC_LPF_SLOPE,
                         e.firstShelfList, e.lastShelfLists[0].id, e.lastShelfLists[1].id};
    for (int id : lists)
        QObject::connect(Typed<CComBoxBtn>(id), &CComBoxBtn::DropListSelect, this,
                         [this](int listId, int index) { OnDropListSelect(listId, index); });
    for (const CrossoverSide* side : {&kHighPass, &kLowPass}) {
        auto* spin = Typed<CNumSpin>(side->spin);
        const auto commit = [this, side](int) { OnCrossoverFrequency(*side); };
        QObject::connect(spin->GetBuddy(), &CNumEdit::Command, this, commit);
        QObject::connect(spin, &CNumSpin::Command, this, commit);
        for (int k = 0; k < 4; ++k)
            QObject::connect(Typed<CBitButton>(side->slopeButtons[k]), &QAbstractButton::clicked, this,
                             [this, side, k] { OnCrossoverSlopeButton(*side, k); });
        QObject::connect(Typed<CBitButton>(side->onButton), &QAbstractButton::clicked, this,
                         [this, side] { OnCrossoverOnOff(*side); });
    }
    const std::pair<int, void (COutputDlg::*)()> shapes[] = {{e.firstPeq, &COutputDlg::OnFirstBandPeq},
                                                             {e.firstLowShelf, &COutputDlg::OnFirstBandLowShelf},
                                                             {e.lastPeq, &COutputDlg::OnLastBandPeq},
                                                             {e.lastHighShelf, &COutputDlg::OnLastBandHighShelf}};
    for (const auto& [id, handler] : shapes)
        QObject::connect(Typed<CBitButton>(id), &QAbstractButton::clicked, this, [this, h = handler] { (this->*h)(); });
}

void COutputDlg::OnDropListSelect(int listId, int)
{
    switch (listId) {
    case kHpfFamilyPick: OnHpfFamily(); break;
    case kHpfSlopePick: OnHpfSlope(); break;
    case kLpfFamilyPick: OnLpfFamily(); break;
    case kLpfSlopePick: OnLpfSlope(); break;
    case kLowShelfPick: OnLowShelfSlope(); return;
    case kHighShelfPick: OnHighShelfSlope(); return;
    default: return;
    }
    HighlightBandLabel(-1, 0);
}

void COutputDlg::OnHpfFamily()
{
    OnCrossoverFamily(kHighPass);
}

void COutputDlg::OnLpfFamily()
{
    OnCrossoverFamily(kLowPass);
}

void COutputDlg::OnHpfSlope()
{
    OnCrossoverSlope(kHighPass);
}

void COutputDlg::OnLpfSlope()
{
    OnCrossoverSlope(kLowPass);
}

void COutputDlg::OnHpfFrequency()
{
    OnCrossoverFrequency(kHighPass);
}

void COutputDlg::OnLpfFrequency()
{
    OnCrossoverFrequency(kLowPass);
}

void COutputDlg::OnHpfSlopeButton(int k)
{
    OnCrossoverSlopeButton(kHighPass, k);
}

void COutputDlg::OnLpfSlopeButton(int k)
{
    OnCrossoverSlopeButton(kLowPass, k);
}

void COutputDlg::OnHpfOnOff()
{
    OnCrossoverOnOff(kHighPass);
}

void COutputDlg::OnLpfOnOff()
{
    OnCrossoverOnOff(kLowPass);
}

void COutputDlg::ShowHighPassSlope(int slope)
{
    ShowCrossoverSlope(kHighPass, slope);
}

void COutputDlg::ShowLowPassSlope(int slope)
{
    ShowCrossoverSlope(kLowPass, slope);
}

void COutputDlg::FillHighPassSlopes()
{
    FillSlopeList(*Typed<CComBoxBtn>(IDC_HPF_SLOPE));
}

CFilter* COutputDlg::CrossoverFilter(const CrossoverSide& side) const
{
    return side.highPass ? m_pOutput->GetHighPass() : m_pOutput->GetLowPass();
}

void COutputDlg::OnCrossoverFamily(const CrossoverSide& side)
{
    if (!m_pOutput) return;
    this->*side.family = Typed<CComBoxBtn>(side.familyList)->GetCurSel();
    m_pFilter = CrossoverFilter(side);
    SetCrossoverFamily(*m_pModel, g_CurOutput, side.highPass, this->*side.family);
    m_pGraph->Redraw(side.graphIndex);
}

void COutputDlg::OnCrossoverSlope(const CrossoverSide& side)
{
    if (!m_pOutput) return;
    this->*side.slope = Typed<CComBoxBtn>(side.slopeList)->GetCurSel();
    m_pFilter = CrossoverFilter(side);
    if (SetCrossoverSlope(*m_pModel, g_CurOutput, side.highPass, this->*side.slope)) {
        // At 6 dB/oct the family list reads "NULL"; a Bessel filter came back as Butterworth.
        auto* family = Typed<CComBoxBtn>(side.familyList);
        EnableFamilyList(this->*side.slope, *family);
        this->*side.family = m_pFilter->GetFamily();
        family->SetCurSel(this->*side.family);
    }
    m_pGraph->Redraw(side.graphIndex);
}

void COutputDlg::OnCrossoverFrequency(const CrossoverSide& side)
{
    m_bGraphMoved = 0;
    if (!m_pOutput) return;
    m_pFilter = CrossoverFilter(side);
    auto* spin = Typed<CNumSpin>(side.spin);
    const CrossoverCommit commit = side.commit(*m_pModel, g_CurOutput, spin->GetPos());
    int& hz = this->*side.freq;
    hz = commit.frequency;
    // The field shows what the filter holds once the tweeter and order rules have corrected it.
    spin->SetPos(hz);
    if (commit.changed) {
        (this->*side.entered)[g_CurOutput] = hz;
        UpdateBandThumbs();
        const int k = Typed<CComBoxBtn>(side.slopeList)->GetCurSel();
        if (k >= 0 && k < 4) OnCrossoverSlopeButton(side, k);
    }
    // The on state follows the frequency shown, also when a rule kept the filter where it was.
    this->*side.on = hz != side.offHz;
    Typed<CBitButton>(side.onButton)->SetCheck(this->*side.on);
    m_pGraph->Redraw(side.graphIndex);
    HighlightBandLabel(-1, 0);
}

void COutputDlg::OnCrossoverSlopeButton(const CrossoverSide& side, int k)
{
    ShowCrossoverSlope(side, k);
    Typed<CComBoxBtn>(side.slopeList)->SetCurSel(k);
    OnCrossoverSlope(side);
}

void COutputDlg::OnCrossoverOnOff(const CrossoverSide& side)
{
    // The rule works on its own memory; the page keeps the per-output frequencies in its members.
    CrossoverOnMemory memory(side.offHz);
    int(&restore)[kStripCount] = this->*side.restore;
    std::copy(std::begin(restore), std::end(restore), memory.restore);
    std::copy(std::begin(this->*side.entered), std::end(this->*side.entered), memory.entered);
    const std::optional<int> hz = CrossoverOnOffFrequency(memory, g_CurOutput, this->*side.on, m_bGraphMoved);
    std::copy(std::begin(memory.restore), std::end(memory.restore), restore);
    if (!hz) return;
    this->*side.on = !(this->*side.on);
    Typed<CBitButton>(side.onButton)->SetCheck(this->*side.on);
    Typed<CNumSpin>(side.spin)->SetPos(*hz);
    OnCrossoverFrequency(side);
}

void COutputDlg::ShowDraggedCrossover(bool highPass)
{
    const CrossoverSide& side = highPass ? kHighPass : kLowPass;
    HighlightBandLabel(-1, 0);
    m_pFilter = CrossoverFilter(side);
    const int hz = this->*side.freq = m_pFilter->GetFrequency();
    this->*side.on = hz != side.offHz;
    (this->*side.restore)[g_CurOutput] = hz;
    Typed<CBitButton>(side.onButton)->SetCheck(this->*side.on);
    auto* spin = Typed<CNumSpin>(side.spin);
    spin->SetPos(hz);
    if (highPass)
        CopyHpfFrequencyToLinked();
    else
        CopyLpfFrequencyToLinked();
    UpdateBandThumbs();
    m_pGraph->Redraw(side.graphIndex);
    if (m_pLitField) m_pLitField->SetHighlight(false);
    m_pLitField = spin->GetBuddy();
    m_pLitField->SetHighlight(true);
    FocusLitFieldAfterDrag();
}

void COutputDlg::ShowCrossoverSlope(const CrossoverSide& side, int slope)
{
    for (int k = 0; k < 4; ++k) Typed<CBitButton>(side.slopeButtons[k])->SetCheck(k == slope);
}

void COutputDlg::LoadCrossoverSide(const CrossoverSide& side)
{
    CFilter* filter = CrossoverFilter(side);
    const int hz = this->*side.freq = filter->GetFrequency();
    this->*side.family = filter->GetFamily();
    this->*side.slope = filter->GetSlope();
    // Off, the memories keep the last frequency the field showed.
    this->*side.on = hz != side.offHz;
    if (this->*side.on) (this->*side.restore)[g_CurOutput] = (this->*side.entered)[g_CurOutput] = hz;
    Typed<CBitButton>(side.onButton)->SetCheck(this->*side.on);
    Typed<CNumSpin>(side.spin)->SetPos(hz);
    auto* family = Typed<CComBoxBtn>(side.familyList);
    family->SetCurSel(this->*side.family);
    Typed<CComBoxBtn>(side.slopeList)->SetCurSel(this->*side.slope);
    ShowCrossoverSlope(side, this->*side.slope);
    EnableFamilyList(this->*side.slope, *family);
}

void COutputDlg::LoadCrossover()
{
    FillHighPassSlopes();
    m_pHighPass = m_pOutput->GetHighPass();
    m_pLowPass = m_pOutput->GetLowPass();
    LoadCrossoverSide(kHighPass);
    LoadCrossoverSide(kLowPass);
}

void COutputDlg::RefreshCrossoverControls()
{
    if (!m_pModel || g_CurOutput < 0 || g_CurOutput >= kStripCount) return;
    m_pOutput = m_pModel->GetOutput(g_CurOutput);
    LoadCrossover();
    UpdateBandThumbs();
    m_pGraph->Redraw(-1);
}

void COutputDlg::CopyHpfFamilyToLinked()
{
    if (m_pModel) CopyCrossoverFamilyToLinked(*m_pModel, g_CurOutput, true);
}

void COutputDlg::CopyLpfFamilyToLinked()
{
    if (m_pModel) CopyCrossoverFamilyToLinked(*m_pModel, g_CurOutput, false);
}

void COutputDlg::CopyHpfSlopeToLinked()
{
    if (m_pModel) CopyCrossoverSlopeToLinked(*m_pModel, g_CurOutput, true);
}

void COutputDlg::CopyLpfSlopeToLinked()
{
    if (m_pModel) CopyCrossoverSlopeToLinked(*m_pModel, g_CurOutput, false);
}

void COutputDlg::CopyHpfFrequencyToLinked()
{
    if (m_pModel) ::CopyHpfFrequencyToLinked(*m_pModel, g_CurOutput);
}

void COutputDlg::CopyLpfFrequencyToLinked()
{
    if (m_pModel) ::CopyLpfFrequencyToLinked(*m_pModel, g_CurOutput);
}

void COutputDlg::CopyBandShapeToLinked(int band)
{
    if (m_pModel) ::CopyBandShapeToLinked(*m_pModel, g_CurOutput, band);
}

void COutputDlg::CopyBandSlopeToLinked(int band)
{
    if (m_pModel) ::CopyBandSlopeToLinked(*m_pModel, g_CurOutput, band);
}

void COutputDlg::OnFirstBandPeq()
{
    m_nBandShape = FILTER_PEQ;
    ApplyEdgeBandShape(0);
}

void COutputDlg::OnFirstBandLowShelf()
{
    m_nBandShape = FILTER_LOW_SHELF;
    ApplyEdgeBandShape(0);
}

void COutputDlg::OnLastBandPeq()
{
    m_nBandShape = FILTER_PEQ;
    ApplyEdgeBandShape(LastShownBand(g_CurOutput));
}

void COutputDlg::OnLastBandHighShelf()
{
    m_nBandShape = FILTER_HIGH_SHELF;
    ApplyEdgeBandShape(LastShownBand(g_CurOutput));
}

void COutputDlg::ApplyEdgeBandShape(int band)
{
    if (!m_pOutput) return;
    m_pFilter = m_pOutput->GetBand(band);
    // The same shape again does nothing at all.
    if (!::ApplyEdgeBandShape(*m_pModel, g_CurOutput, band, m_nBandShape)) return;
    // The shelf list takes the Q field's place or gives it back; the band shows the frequency the
    // shelf rule left it at.
    ApplyBandLayout();
    LoadBand(band, OutputBandCount(g_CurOutput));
    if (band == 0 && m_nBandShape == FILTER_LOW_SHELF) Control(OutputBandGrid().edges.firstShelfList)->setFocus();
    m_pGraph->Redraw(band);
    HighlightBandLabel(band, 1);
    HighlightBandField(band, 0, 0);
}

void COutputDlg::OnLowShelfSlope()
{
    CommitShelfSlope(0, OutputBandGrid().edges.firstShelfList);
}

void COutputDlg::OnHighShelfSlope()
{
    const int n = OutputBandCount(g_CurOutput);
    for (const EdgeShapeIds::ShelfList& list : OutputBandGrid().edges.lastShelfLists)
        if (list.bandCount == n) CommitShelfSlope(n - 1, list.id);
}

void COutputDlg::CommitShelfSlope(int band, int listId)
{
    if (!m_pOutput) return;
    m_pFilter = m_pOutput->GetBand(band);
    m_nSlope = Typed<CComBoxBtn>(listId)->GetCurSel();
    // A list without a selection commits nothing.
    if (m_nSlope >= 0) CommitBandSlope(*m_pModel, g_CurOutput, band, m_nSlope);
    m_pGraph->Redraw(band);
    HighlightBandLabel(band, 1);
    HighlightBandField(band, 0, 0);
}
