/*
 * Gives the shared two-choice dialog its size, control positions and wording, and Choice() gives
 * it m_nDirection to work on. The constructor hands over only geometry and ids; the wording
 * follows in OnInitDialog, so that has to run before the dialog is shown.
 */
#include "dialogs/All_Link_Dlg.h"

#include <QPushButton>

#include "controls/TransparentStatic.h"
#include "model/ProgramResources.h"
#include "res/DialogStyle.h"

namespace {

constexpr TextPair kPrompt{"Need to synchronize the data transfer, \nplease select sync mode",
                           "联调前需要同步左右通道的数据,\n请选择同步方式"};
constexpr TextPair kLeftToRight{"Copy from left to right", "从左复制到右"};
constexpr TextPair kRightToLeft{"Copy from right to left ", "从右复制到左"};

constexpr QSize kSize{310, 150};
const ControlPlace kLayout[] = {
    {CAll_Link_Dlg::IDC_PROMPT, {12, 10, 286, 42}},        {CAll_Link_Dlg::IDC_LEFT_TO_RIGHT, {60, 56, 230, 22}},
    {CAll_Link_Dlg::IDC_RIGHT_TO_LEFT, {60, 80, 230, 22}}, {CLinkChoiceDlg::IDC_OK, {67, 112, 76, 26}},
    {CLinkChoiceDlg::IDC_CANCEL, {167, 112, 76, 26}},
};

}  // namespace

CAll_Link_Dlg::CAll_Link_Dlg(QWidget* parent)
    : CLinkChoiceDlg(kSize, kLayout, {IDC_PROMPT, IDC_LEFT_TO_RIGHT, IDC_RIGHT_TO_LEFT}, parent)
{
}

void CAll_Link_Dlg::OnInitDialog()
{
    // The base set-up comes first, so the texts set below are the ones that stay.
    CLinkChoiceDlg::OnInitDialog();
    m_pPrompt->SetText(TextOf(kPrompt));
    SetChoiceTexts(TextOf(kLeftToRight), TextOf(kRightToLeft));
    m_pOk->setText(TextOf(g_TextOk));
    m_pCancel->setText(TextOf(g_TextCancel));
    setWindowTitle(QString::fromUtf8(Tr(g_CaptionPromptEn, g_CaptionPromptCn)));
}
