/*
 * Supplies the shared question dialog with its two-language question and three buttons, each tied
 * to the result it gives; the base class does the rest.
 */
#include "dialogs/ReMap_Dlg.h"

#include "res/DialogStyle.h"

namespace {

constexpr TextPair kQuestion{"The output map emptied or restore default", "输出配置清空或恢复默认"};
constexpr QuestionButton kButtons[3] = {
    {1, {"Emptied", "清空"}, CReMap_Dlg::ResultEmpty, true},
    {CReMap_Dlg::IDC_DEFAULT, {"Default", "默认"}, CReMap_Dlg::ResultDefault, true},
    {2, g_TextCancel, CReMap_Dlg::ResultCancel, false},
};

}  // namespace

CReMap_Dlg::CReMap_Dlg(QWidget* parent) : CQuestionDlg(kQuestion, kButtons, parent) {}
