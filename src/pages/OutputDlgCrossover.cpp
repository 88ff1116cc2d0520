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

// One filter of the crossover: its graph handle, its off frequency and its frequency rule.
struct CrossoverSide {
    // Picks between the high-pass and low-pass members in StateOf, ControlsOf and CrossoverFilter,
    // and is passed on to the rules for the same choice.
    bool highPass;
    int graphIndex;
    // The filter counts as off when its frequency equals this value. The page derives m_bOn from
    // that comparison instead of asking the filter for an on flag.
    int offHz;
    // Takes the model, the output index and the requested frequency in Hz. It returns the
    // frequency the filter ends up with and whether anything changed, so callers must go on with
    // the result and not with their request.
    CrossoverCommit (*commit)(CKTV_Data&, int, int);
};

namespace {

// The selection ids the page's drop lists carry.
enum : int {
    // OnDropListSelect switches on these numbers, so they have to stay equal to the ids the lists
    // report in DropListSelect.
    kHpfFamilyPick = 1014,
    kHpfSlopePick = 1015,
    kLpfFamilyPick = 1016,
    kLpfSlopePick = 1017,
    kLowShelfPick = 2825,
    kHighShelfPick = 2826,
};

// Both sides must live as long as the page: the lambdas in ConnectCrossoverCommands keep pointers
// to them.
const CrossoverSide kHighPass{true, kGraphHighPass, kHpfOffFrequency, CommitHpfFrequency};
const CrossoverSide kLowPass{false, kGraphLowPass, kLpfOffFrequency, CommitLpfFrequency};

}  // namespace

// Returns a reference into the page, so what the handlers write through it is the stored state of
// that side and not a copy.
COutputDlg::CrossoverState& COutputDlg::StateOf(const CrossoverSide& side)
{
    return side.highPass ? m_Hpf : m_Lpf;
}

const COutputDlg::CrossoverControls& COutputDlg::ControlsOf(const CrossoverSide& side) const
{
    return side.highPass ? m_HpfControls : m_LpfControls;
}

void COutputDlg::ConnectCrossoverCommands()
{
    // The seven lists share one handler. The list id sent with the signal tells them apart, so a
    // new list also needs a case in OnDropListSelect.
    CComBoxBtn* const lists[] = {m_HpfControls.pFamilyList, m_LpfControls.pFamilyList, m_HpfControls.pSlopeList,
                                 m_LpfControls.pSlopeList,  m_listFirstShelf,          m_listLastShelf[0],
                                 m_listLastShelf[1]};
    for (CComBoxBtn* list : lists)
        QObject::connect(list, &CComBoxBtn::DropListSelect, this,
                         [this](int listId, int index) { OnDropListSelect(listId, index); });
    for (const CrossoverSide* side : {&kHighPass, &kLowPass}) {
        const CrossoverControls& c = ControlsOf(*side);
        // The value the signal carries is dropped. OnCrossoverFrequency reads the spin instead, so
        // typing in the field and stepping the spin take the same path.
        const auto commit = [this, side](int) { OnCrossoverFrequency(*side); };
        QObject::connect(c.pSpin->GetBuddy(), &CNumEdit::Command, this, commit);
        QObject::connect(c.pSpin, &CNumSpin::Command, this, commit);
        // k is captured by value, since the lambda runs long after the loop has ended.
        for (int k = 0; k < 4; ++k)
            QObject::connect(c.pSlopeButtons[k], &QAbstractButton::clicked, this,
                             [this, side, k] { OnCrossoverSlopeButton(*side, k); });
        QObject::connect(c.pOnButton, &QAbstractButton::clicked, this, [this, side] { OnCrossoverOnOff(*side); });
    }
    const std::pair<CBitButton*, void (COutputDlg::*)()> shapes[] = {
        {m_btnFirstPeq, &COutputDlg::OnFirstBandPeq},
        {m_btnFirstLowShelf, &COutputDlg::OnFirstBandLowShelf},
        {m_btnLastPeq, &COutputDlg::OnLastBandPeq},
        {m_btnLastHighShelf, &COutputDlg::OnLastBandHighShelf}};
    // The init capture copies the member pointer out of the table, which is gone once this method
    // returns.
    for (const auto& [button, handler] : shapes)
        QObject::connect(button, &QAbstractButton::clicked, this, [this, h = handler] { (this->*h)(); });
}

void COutputDlg::OnDropListSelect(int listId, int)
{
    // The four crossover cases break to the highlight call with band -1. The shelf cases return
    // before it, because CommitShelfSlope has just highlighted the label of its own band.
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
    FillSlopeList(*m_HpfControls.pSlopeList);
}

CFilter* COutputDlg::CrossoverFilter(const CrossoverSide& side) const
{
    return side.highPass ? m_pOutput->GetHighPass() : m_pOutput->GetLowPass();
}

// Reads the family from the list, hands it to the rule and redraws this side's curve. Without a
// selected output it leaves state and model alone.
void COutputDlg::OnCrossoverFamily(const CrossoverSide& side)
{
    if (!m_pOutput) return;
    CrossoverState& state = StateOf(side);
    state.m_nFamily = ControlsOf(side).pFamilyList->GetCurSel();
    m_pFilter = CrossoverFilter(side);
    SetCrossoverFamily(*m_pModel, g_CurOutput, side.highPass, state.m_nFamily);
    m_pGraph->Redraw(side.graphIndex);
}

// The list's selection is the input here. A slope button reaches this method through
// OnCrossoverSlopeButton, which sets the list first.
void COutputDlg::OnCrossoverSlope(const CrossoverSide& side)
{
    if (!m_pOutput) return;
    CrossoverState& state = StateOf(side);
    const CrossoverControls& c = ControlsOf(side);
    state.m_nSlope = c.pSlopeList->GetCurSel();
    // Set before the rule runs, because the family is read back through m_pFilter below.
    m_pFilter = CrossoverFilter(side);
    if (SetCrossoverSlope(*m_pModel, g_CurOutput, side.highPass, state.m_nSlope)) {
        // At 6 dB/oct the family list reads "NULL"; a Bessel filter came back as Butterworth.
        EnableFamilyList(state.m_nSlope, *c.pFamilyList);
        // The rule can replace the family along with the slope, so state and list take it from the
        // filter again. When SetCrossoverSlope returns false, the family controls stay as they
        // are.
        state.m_nFamily = m_pFilter->GetFamily();
        c.pFamilyList->SetCurSel(state.m_nFamily);
    }
    m_pGraph->Redraw(side.graphIndex);
}

// Commits the spin's position through the side's rule, then brings field, slope, on button and
// graph in line with the frequency the rule returned. The on button and the field both end here,
// so the spin must hold the wanted value before the call.
void COutputDlg::OnCrossoverFrequency(const CrossoverSide& side)
{
    // From here on the frequency comes from the field and not from a drag. OnCrossoverOnOff passes
    // this flag to its rule before it calls this method, so it still sees the old value.
    m_bGraphMoved = 0;
    if (!m_pOutput) return;
    m_pFilter = CrossoverFilter(side);
    CrossoverState& state = StateOf(side);
    const CrossoverControls& c = ControlsOf(side);
    const CrossoverCommit commit = side.commit(*m_pModel, g_CurOutput, c.pSpin->GetPos());
    // A reference, so the assignment below updates the side's stored frequency as well.
    int& hz = state.m_nFreq;
    hz = commit.frequency;
    // The field shows what the filter holds once the tweeter and order rules have corrected it.
    c.pSpin->SetPos(hz);
    if (commit.changed) {
        // Written just on a change. A request that the rule turned back leaves the earlier entry
        // of this output in place.
        state.m_Entered[g_CurOutput] = hz;
        UpdateBandThumbs();
        const int k = c.pSlopeList->GetCurSel();
        // Applies the selected slope again after a frequency change. There are four slope buttons,
        // so index 2 is sent through the third one, while -1 (no selection) or 4 and above skips
        // this step.
        if (k >= 0 && k < 4) OnCrossoverSlopeButton(side, k);
    }
    // The on state follows the frequency shown, also when a rule kept the filter where it was.
    state.m_bOn = hz != side.offHz;
    c.pOnButton->SetCheck(state.m_bOn);
    m_pGraph->Redraw(side.graphIndex);
    HighlightBandLabel(-1, 0);
}

// The order matters: OnCrossoverSlope takes its slope from the list, so the list must show k
// before it is called.
void COutputDlg::OnCrossoverSlopeButton(const CrossoverSide& side, int k)
{
    ShowCrossoverSlope(side, k);
    ControlsOf(side).pSlopeList->SetCurSel(k);
    OnCrossoverSlope(side);
}

// Asks the rule which frequency the toggle leads to, puts it in the spin and lets
// OnCrossoverFrequency commit it. Without a frequency from the rule, the button state, the spin
// and the filter stay unchanged.
void COutputDlg::OnCrossoverOnOff(const CrossoverSide& side)
{
    // The rule works on its own memory; the page keeps the per-output frequencies in its members.
    CrossoverState& state = StateOf(side);
    // The memory is told the off frequency, since the rule serves both sides and theirs are
    // separate constants.
    CrossoverOnMemory memory(side.offHz);
    std::copy(std::begin(state.m_Restore), std::end(state.m_Restore), memory.restore);
    std::copy(std::begin(state.m_Entered), std::end(state.m_Entered), memory.entered);
    const std::optional<int> hz = CrossoverOnOffFrequency(memory, g_CurOutput, state.m_bOn, m_bGraphMoved);
    // Copied back even when the rule gives no frequency. m_Entered is not copied back;
    // OnCrossoverFrequency updates it on a change. This copy runs over the memory's length and the
    // two above over the page's, so the arrays must be equally long.
    std::copy(std::begin(memory.restore), std::end(memory.restore), state.m_Restore);
    if (!hz) return;
    // Provisional: OnCrossoverFrequency works the on state out again from the committed frequency.
    // If the rule there ends at the off frequency, the button goes back to off.
    state.m_bOn = !state.m_bOn;
    const CrossoverControls& c = ControlsOf(side);
    c.pOnButton->SetCheck(state.m_bOn);
    // Must come before the next call, which reads the frequency from the spin.
    c.pSpin->SetPos(*hz);
    OnCrossoverFrequency(side);
}

// Brings the page in line after a drag on the graph. The filter already holds the new frequency,
// so it is read from there and the side's commit rule is not called.
void COutputDlg::ShowDraggedCrossover(bool highPass)
{
    const CrossoverSide& side = highPass ? kHighPass : kLowPass;
    HighlightBandLabel(-1, 0);
    m_pFilter = CrossoverFilter(side);
    CrossoverState& state = StateOf(side);
    const int hz = state.m_nFreq = m_pFilter->GetFrequency();
    state.m_bOn = hz != side.offHz;
    // A drag updates the restore memory and leaves m_Entered at the last value that was loaded or
    // committed through the field.
    state.m_Restore[g_CurOutput] = hz;
    const CrossoverControls& c = ControlsOf(side);
    c.pOnButton->SetCheck(state.m_bOn);
    CNumSpin* spin = c.pSpin;
    spin->SetPos(hz);
    // These are the page's own wrappers, which do nothing without a model.
    if (highPass)
        CopyHpfFrequencyToLinked();
    else
        CopyLpfFrequencyToLinked();
    UpdateBandThumbs();
    m_pGraph->Redraw(side.graphIndex);
    // One field is lit at a time, so the old one is put out before the pointer moves. At the start
    // there may be none.
    if (m_pLitField) m_pLitField->SetHighlight(false);
    m_pLitField = spin->GetBuddy();
    m_pLitField->SetHighlight(true);
    FocusLitFieldAfterDrag();
}

// Makes the four buttons act as a group: slope 1 checks the second and clears the others. A slope
// outside 0 to 3 clears all four.
void COutputDlg::ShowCrossoverSlope(const CrossoverSide& side, int slope)
{
    for (int k = 0; k < 4; ++k) ControlsOf(side).pSlopeButtons[k]->SetCheck(k == slope);
}

// Fills state and controls from the filter without calling a rule, so loading commits nothing. It
// needs m_pOutput to be set, because CrossoverFilter reads through it.
void COutputDlg::LoadCrossoverSide(const CrossoverSide& side)
{
    CFilter* filter = CrossoverFilter(side);
    CrossoverState& state = StateOf(side);
    const int hz = state.m_nFreq = filter->GetFrequency();
    state.m_nFamily = filter->GetFamily();
    state.m_nSlope = filter->GetSlope();
    // Off, the memories keep the last frequency the field showed.
    state.m_bOn = hz != side.offHz;
    if (state.m_bOn) state.m_Restore[g_CurOutput] = state.m_Entered[g_CurOutput] = hz;
    const CrossoverControls& c = ControlsOf(side);
    c.pOnButton->SetCheck(state.m_bOn);
    c.pSpin->SetPos(hz);
    c.pFamilyList->SetCurSel(state.m_nFamily);
    c.pSlopeList->SetCurSel(state.m_nSlope);
    ShowCrossoverSlope(side, state.m_nSlope);
    EnableFamilyList(state.m_nSlope, *c.pFamilyList);
}

void COutputDlg::LoadCrossover()
{
    // The list needs its entries before LoadCrossoverSide selects one by index.
    FillHighPassSlopes();
    LoadCrossoverSide(kHighPass);
    LoadCrossoverSide(kLowPass);
}

// Fetches the output again before loading, so it is also right after g_CurOutput has changed.
// ApplyMapTypes calls it once the current output has its new type.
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
    // The leading :: is required. Inside the class the plain name finds this member, which takes
    // no arguments, and the call would not compile. The wrappers below need it for the same
    // reason.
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
    // The shape travels in the member, so it must be set before ApplyEdgeBandShape reads it.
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
    // The last band is not a fixed index; it depends on how many bands the current output shows.
    ApplyEdgeBandShape(LastShownBand(g_CurOutput));
}

void COutputDlg::OnLastBandHighShelf()
{
    m_nBandShape = FILTER_HIGH_SHELF;
    ApplyEdgeBandShape(LastShownBand(g_CurOutput));
}

// Applies m_nBandShape to the first or last band, then rebuilds the layout, reloads the band and
// moves the highlight to it. The member is the input, so a caller has to set it first.
void COutputDlg::ApplyEdgeBandShape(int band)
{
    if (!m_pOutput) return;
    m_pFilter = m_pOutput->GetBand(band);
    // The same shape again does nothing at all.
    if (!::ApplyEdgeBandShape(*m_pModel, g_CurOutput, band, m_nBandShape)) return;
    // The shelf list takes the Q field's place or gives it back; the band shows the frequency the
    // shelf rule left it at.
    ApplyBandLayout();
    // Follows the layout change, so the values go into the fields that are now in place.
    LoadBand(band, OutputBandCount(g_CurOutput));
    if (band == 0 && m_nBandShape == FILTER_LOW_SHELF) m_listFirstShelf->setFocus();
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
    // There is one list for a given band count. With n at 10, the list whose bandCount is 10
    // commits to band 9, the last one counted from 0. If no list matches, nothing is committed.
    for (const EdgeShapeIds::ShelfList& list : OutputBandGrid().edges.lastShelfLists)
        if (list.bandCount == n) CommitShelfSlope(n - 1, list.id);
}

// Finds the control by its id among the three shelf lists and returns null when none of them has
// it.
CComBoxBtn* COutputDlg::ShelfList(int listId) const
{
    for (CComBoxBtn* list : {m_listFirstShelf, m_listLastShelf[0], m_listLastShelf[1]})
        if (list->ControlId() == listId) return list;
    return nullptr;
}

// listId must belong to one of the three lists ShelfList searches, because the result is used at
// once. Redraw and highlight also run when nothing was committed.
void COutputDlg::CommitShelfSlope(int band, int listId)
{
    if (!m_pOutput) return;
    m_pFilter = m_pOutput->GetBand(band);
    m_nSlope = ShelfList(listId)->GetCurSel();
    // A list without a selection commits nothing.
    if (m_nSlope >= 0) CommitBandSlope(*m_pModel, g_CurOutput, band, m_nSlope);
    m_pGraph->Redraw(band);
    HighlightBandLabel(band, 1);
    HighlightBandField(band, 0, 0);
}
