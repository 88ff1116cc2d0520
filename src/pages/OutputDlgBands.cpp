// The output page's equaliser bands: frequency, Q and gain by field, spin, slider and graph, the
// bypasses, the equaliser mode and the reset. The rules (what changes, what the link group takes,
// what is asked) are BandEditRules'; the handlers show the results.
#include "pages/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/CFStatic.h"
#include "controls/ComBoxBtn.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/BandRowCommands.h"
#include "pages/OutputPageLayout.h"
#include "pages/rules/BandEditRules.h"
#include "pages/rules/BandLayout.h"
#include "ui/MessageBox.h"
#include "ui/ViewActions.h"

using namespace OutputPageIds;

namespace {

// Bands the bypass-all button shows again: those it acts on.
constexpr int kAllBypassBands = 10;
constexpr int kShelfSlopeList8 = 2825;  // over Q field 4507 of the eight-band layout
// Counted from 0, so this is the eighth band; OnLastShelfSlope commits the pick of list 2825 to
// it.
constexpr int kShelfSlopeBand8 = 7;

}  // namespace

void COutputDlg::ConnectBandCommands()
{
    // The order is the contract: a row reports 0 for frequency, 1 for Q and 2 for gain, and that
    // number indexes this table directly.
    void (COutputDlg::*const fieldHandlers[3])(int) = {&COutputDlg::CommitBandFrequency, &COutputDlg::OnBandQ,
                                                       &COutputDlg::OnBandGain};
    // The rows must exist before this runs, as only those present are connected. The lambdas
    // outlive the call, so they hold the band number and the table by value.
    for (int b = 0; b < static_cast<int>(m_BandRows.size()); ++b)
        m_BandRows[b].Connect(
            this, [this, b, fieldHandlers](int field) { (this->*fieldHandlers[field])(b); },
            [this, b](bool released) {
                // The gain is applied on each slider report, but the focus waits for the release,
                // so it does not jump to the field during the movement.
                ApplyGainSlider(b);
                if (released) FocusLitField();
            },
            [this, b] { OnBandBypass(b); });
    // The cast is unchecked: an id passed here must belong to an already created control that is a
    // QAbstractButton.
    const auto onClick = [this](int id, void (COutputDlg::*handler)()) {
        QObject::connect(static_cast<QAbstractButton*>(Control(id)), &QAbstractButton::clicked, this,
                         [this, handler] { (this->*handler)(); });
    };
    onClick(IDC_ALL_BYPASS, &COutputDlg::OnAllBypass);
    onClick(OutputPageIds::IDC_EQ_MODE, &COutputDlg::OnEqMode);
    onClick(IDC_EQ_RESET, &COutputDlg::OnResetEq);
    onClick(kShelfSlopeList8, &COutputDlg::OnLastShelfSlope);
}

void COutputDlg::FocusLitField()
{
    if (m_pLitField) m_pLitField->setFocus();
}

bool COutputDlg::AskEqQuestion(const TextPair& question)
{
    // Only Yes gives true; any other result of the box counts as a refusal.
    return ShowMessageBox(this, QString::fromUtf8(question.Text()), QString::fromUtf8(kEqQuestionCaption.Text()),
                          MB_YESNO, g_bChinese, g_bChinese ? kCodePromptCn : kCodePromptEn) == IDYES;
}

void COutputDlg::CommitBandFrequency(int b)
{
    // The page passes itself as IBandRowPage, so the shared handler works through overrides such
    // as EditedBand, CommitBandValue and ShowBandEdited.
    CommitBandRowField(*this, b, kBandFrequency);
}

void COutputDlg::OnBandQ(int b)
{
    CommitBandRowField(*this, b, kBandQ);
}

void COutputDlg::OnBandGain(int b)
{
    CommitBandRowField(*this, b, kBandGain);
}

void COutputDlg::OnBandBypass(int b)
{
    PressBandRowBypass(*this, b);
}

void COutputDlg::ApplyGainSlider(int b)
{
    CommitBandRowSlider(*this, b, false);
}

CFilter* COutputDlg::EditedBand(int b)
{
    // Null without a current output or for a band that has no row: with ten rows, 9 gives a filter
    // and 10 gives null.
    return m_pOutput && b >= 0 && b < static_cast<int>(m_BandRows.size()) ? m_pOutput->GetBand(b) : nullptr;
}

bool COutputDlg::CommitBandValue(int b, int field, int value)
{
    // The leading :: is needed for the frequency, because the member of the same name would hide
    // the free function. A field other than 0 or 1 is handled as gain.
    switch (field) {
    // A typed frequency is taken as it is, also on a shelf.
    case kBandFrequency: return ::CommitBandFrequency(*m_pModel, g_CurOutput, b, value);
    case kBandQ: return CommitBandQ(*m_pModel, g_CurOutput, b, value);
    default: return CommitBandGain(*m_pModel, g_CurOutput, b, value);
    }
}

bool COutputDlg::PressBandBypass(int b, bool buttonOn)
{
    return ToggleBandBypass(*m_pModel, g_CurOutput, b, buttonOn);
}

void COutputDlg::ShowBandEdited(int b, int field)
{
    m_pGraph->Redraw(b);
    HighlightBandLabel(b, 1);
    HighlightBandField(b, field, 1);
}

void COutputDlg::CopyBandQToLinked(int b)
{
    ::CopyBandQToLinked(*m_pModel, g_CurOutput, b);
}

void COutputDlg::CopyBandGainToLinked(int b)
{
    ::CopyBandGainToLinked(*m_pModel, g_CurOutput, b);
}

void COutputDlg::CopyBandBypassToLinked(int b)
{
    ::CopyBandBypassToLinked(*m_pModel, g_CurOutput, b);
}

void COutputDlg::RefreshAllBypass()
{
    if (!m_pOutput) return;
    // The state is worked out again from the output, and the button follows it, so a single band's
    // change can also switch the button.
    m_bAllBypassed = m_pOutput->UpdateAllBypassed();
    m_btnAllBypass->SetOn(m_bAllBypassed);
}

void COutputDlg::OnAllBypass()
{
    if (!m_pOutput) return;
    // This comes before the question, so the highlight is gone even when the answer is No.
    ClearBandHighlight();
    CXPButton* button = m_btnAllBypass;
    const AllBypassResult result = RunAllBypass(*m_pModel, g_CurOutput, button->IsOn(),
                                                [this](const TextPair& question) { return AskEqQuestion(question); });
    // Flag and button take the result before the test for a change, so they agree with it even
    // when no band was touched.
    m_bAllBypassed = result.buttonOn;
    button->SetOn(result.buttonOn);
    if (!result.changed) return;
    for (int i = 0; i < kAllBypassBands; ++i) {
        CFilter* band = m_pOutput->GetBand(i);
        // Gains are shown again only when the button ends off; the bypass marks are reloaded in
        // both directions.
        if (!result.buttonOn) m_BandRows[i].ShowGain(band->GetGainCode());
        m_BandRows[i].ShowBypass(band->IsBypassed());
    }
    if (m_pView)
        for (int channel : result.resend) m_pView->ResendOutputChannel(channel);
    m_pGraph->Redraw(-1);
}

void COutputDlg::OnGraphChanged(int index)
{
    if (!m_pOutput) return;
    m_bGraphMoved = 1;
    // The crossover indexes must be sorted out first: 31 and 32 lie beyond the bands 0..30, so the
    // range check below would drop them.
    if (index == kGraphHighPass || index == kGraphLowPass) {
        ShowDraggedCrossover(index == kGraphHighPass);
        return;
    }
    // The graph lets only the shown bands be dragged; any other index is none.
    if (index < 0 || index >= OutputBandCount(g_CurOutput)) return;
    const int b = index;
    m_pFilter = m_pOutput->GetBand(b);
    // In a drag the filter is the source and the row follows: the controls load from it, then the
    // linked outputs take the same band.
    m_BandRows[b].Load(*m_pFilter, true);
    CopyBandToLinked(b);
    RefreshAllBypass();
    HighlightBandLabel(b, 1);
    HighlightBandField(b, kBandGain, 1);
    FocusLitFieldAfterDrag();
}

void COutputDlg::FocusLitFieldAfterDrag()
{
    // The focus moves to the field when a drag ends, not while it runs.
    if (!m_pGraph->m_bPostAfterRelease) return;
    // Cleared on use, so one release moves the focus once and the next drag starts without taking
    // it.
    m_pGraph->m_bPostAfterRelease = false;
    FocusLitField();
}

void COutputDlg::CopyBandToLinked(int b)
{
    ::CopyBandToLinked(*m_pModel, g_CurOutput, b);
    // Unlike the copies of Q, gain and bypass, this one also redraws the graph, with no band
    // highlighted.
    m_pGraph->Redraw(-1);
}

void COutputDlg::OnGraphBandFocus(int index)
{
    if (index == kGraphHighPass || index == kGraphLowPass) {
        // A crossover point has no band label, so the lit one goes dark and the focus goes
        // straight to that filter's frequency field.
        HighlightBandLabel(-1, 0);
        Control(index == kGraphHighPass ? IDC_HPF_FREQ : IDC_LPF_FREQ)->setFocus();
        return;
    }
    if (index < 0 || index >= OutputBandCount(g_CurOutput)) return;
    HighlightBandLabel(index, 1);
    // This must precede FocusLitField, which focuses whichever field is lit at that moment.
    HighlightBandField(index, kBandGain, 1);
    FocusLitField();
}

void COutputDlg::OnEqMode()
{
    if (!m_pOutput) return;
    CXPButton* button = m_btnEqMode;
    // Read before the switch, as the new mode is its opposite: a button that is on leads to
    // SetOn(false) and SetGraphicEqLayout(false).
    const bool graphicOn = button->IsOn();
    // The question first: No changes nothing.
    if (!RunEqModeSwitch(*m_pModel, g_CurOutput, graphicOn,
                         [this](const TextPair& question) { return AskEqQuestion(question); }))
        return;
    button->SetOn(!graphicOn);
    SetGraphicEqLayout(!graphicOn);
    UpdateBandThumbs();
    // A change of mode also resets the equaliser, without the separate question OnResetEq asks;
    // the redraw comes last to show the outcome.
    if (m_pView) m_pView->ResetOutputEq();
    m_pGraph->Redraw(-1);
}

void COutputDlg::OnResetEq()
{
    if (!AskResetEq([this](const TextPair& question) { return AskEqQuestion(question); })) return;
    if (m_pView) m_pView->ResetOutputEq();
    m_pGraph->Redraw(-1);
}

void COutputDlg::OnLastShelfSlope()
{
    CommitShelfSlope(kShelfSlopeBand8, kShelfSlopeList8);
}

void COutputDlg::ClearBandHighlight()
{
    // Band -1 stands for no band here, and a last argument of 0 switches the highlight off.
    HighlightBandLabel(-1, 0);
    HighlightBandField(0, 0, 0);
    RedrawGraph();
}

void COutputDlg::MarkAllOutputsChanged()
{
    if (!m_pModel) return;
    // All six outputs are marked, whatever the current output or its link group.
    for (int c = 0; c < kStripCount; ++c) m_pModel->GetOutput(c)->SetBasicChanged(1);
}
