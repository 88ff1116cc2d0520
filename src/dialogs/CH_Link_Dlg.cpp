/*
 * Sets up the two-choice dialog for linking one pair of outputs. The constructor gives the prompt
 * and a neutral title, which suit each pair; the choice texts and the caption depend on m_nPair,
 * which the opener sets after construction, so they wait for OnInitDialog.
 */
#include "dialogs/CH_Link_Dlg.h"

#include "controls/TransparentStatic.h"

namespace {

struct PairTexts {
    const char* first;
    const char* second;
    const char* caption;
};
// Every text after the first ends in a blank.
constexpr PairTexts kPairs[3] = {
    {"CH1 be applied?", "CH2 be applied? ", "Linking of CH1 and CH2 channel"},
    {"CH3 be applied? ", "CH4 be applied? ", "Linking of CH3 and CH4 channel"},
    {"CH5 be applied? ", "CH6 be applied? ", "Linking of CH5 and CH6 channel"},
};

constexpr QSize kSize{300, 150};
const ControlPlace kLayout[] = {
    {CCH_Link_Dlg::IDC_PROMPT, {12, 12, 276, 24}},    {CCH_Link_Dlg::IDC_FIRST, {60, 46, 220, 22}},
    {CCH_Link_Dlg::IDC_SECOND, {60, 70, 220, 22}},    {CLinkChoiceDlg::IDC_OK, {62, 112, 76, 26}},
    {CLinkChoiceDlg::IDC_CANCEL, {162, 112, 76, 26}},
};

}  // namespace

CCH_Link_Dlg::CCH_Link_Dlg(QWidget* parent)
    : CLinkChoiceDlg(kSize, kLayout, {IDC_PROMPT, IDC_FIRST, IDC_SECOND}, parent)
{
    setWindowTitle(QStringLiteral("Link"));
    m_pPrompt->SetText(QStringLiteral("Which channel data should be applied?"));
}

void CCH_Link_Dlg::OnInitDialog()
{
    CLinkChoiceDlg::OnInitDialog();
    // A pair outside 0 to 2 would index past kPairs; the dialog then keeps the title "Link" and
    // gets no choice texts here.
    if (m_nPair < 0 || m_nPair > 2) return;
    const PairTexts& texts = kPairs[m_nPair];
    SetChoiceTexts(QString::fromLatin1(texts.first), QString::fromLatin1(texts.second));
    setWindowTitle(QString::fromLatin1(texts.caption));
}
