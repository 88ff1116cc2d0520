/*
 * Supplies the bilingual question and its Yes, No and Cancel buttons, each with its result code,
 * to CQuestionDlg, which this class only configures.
 */
#include "app/SaveData_Dlg.h"

#include "res/DialogStyle.h"
#include "ui/MessageBox.h"

namespace {

constexpr TextPair kQuestion{"Whether to save the current Presets file?", "是否保存当前场景文件?"};
constexpr QuestionButton kButtons[3] = {
    {1, g_TextYes, IDYES, true},
    {CSaveData_Dlg::IDC_NO, g_TextNo, IDNO, false},
    {2, g_TextCancel, IDCANCEL, false},
};

}  // namespace

CSaveData_Dlg::CSaveData_Dlg(QWidget* parent) : CQuestionDlg(kQuestion, kButtons, parent) {}
