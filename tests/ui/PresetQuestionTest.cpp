/*
 * Opens the exit question and the map-reset question modally and checks what DoModal returns for
 * each way of answering, and which texts appear in each language. DoModal blocks, so a
 * ScriptedDialogs object is created first; its script runs against the open dialog and gives the
 * answer that ends the call. Both dialogs share one table-driven check and differ in the id of
 * their middle button and in their result codes. The language is the global g_bChinese, set before
 * a dialog is built and put back to 0 after each test.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "DialogScript.h"
#include "app/ExitQuestion.h"
#include "app/SaveData_Dlg.h"
#include "dialogs/ReMap_Dlg.h"
#include "model/ProgramResources.h"
#include "ui/MessageBox.h"

namespace {

enum class Answer { First, Second, Third, Enter, Escape, CloseBox };

// The outer buttons have ids 1 and 2 in both dialogs; only the middle one differs, so its id is
// passed in.
void Give(CQuestionDlg& dialog, Answer answer, int secondId)
{
    switch (answer) {
    case Answer::First: QTest::mouseClick(dialog.Button(1), Qt::LeftButton); break;
    case Answer::Second: QTest::mouseClick(dialog.Button(secondId), Qt::LeftButton); break;
    case Answer::Third: QTest::mouseClick(dialog.Button(2), Qt::LeftButton); break;
    case Answer::Enter: QTest::keyClick(&dialog, Qt::Key_Return); break;
    case Answer::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
    case Answer::CloseBox: dialog.close(); break;
    }
}

struct Shown {
    QString caption, question, first, second, third;
};

// Copies the texts while the dialog is open, so that they can be compared after DoModal has
// returned and the temporary dialog is gone.
Shown Look(CQuestionDlg& dialog, int secondId)
{
    return {dialog.windowTitle(), dialog.Question()->text(), dialog.Button(1)->text(), dialog.Button(secondId)->text(),
            dialog.Button(2)->text()};
}

class PresetQuestionTest : public testing::Test {
protected:
    void TearDown() override { g_bChinese = 0; }
};

struct ResultCase {
    Answer answer;
    int result;
    // QDialog's own verdict, which does not follow from the result code: the reset question's
    // second button is accepted with 2, the exit question's second button is rejected with IDNO.
    bool accepted;
};

// Runs six answers in two languages, twelve dialogs in all, each newly built. Taking the array by
// reference to exactly six entries makes a table of another length fail to compile.
template <class Dialog>
void CheckResults(const ResultCase (&cases)[6], int secondId)
{
    for (int cn = 0; cn < 2; ++cn) {
        for (const ResultCase& c : cases) {
            g_bChinese = cn;
            bool accepted = false;
            // Has to exist before DoModal, which would otherwise wait for an answer that nobody
            // gives.
            ScriptedDialogs script([&](QDialog& d) {
                Give(static_cast<CQuestionDlg&>(d), c.answer, secondId);
                accepted = d.result() == QDialog::Accepted;
            });
            Dialog dialog;
            EXPECT_EQ(dialog.m_nResult, 1);  // before any answer
            EXPECT_EQ(dialog.DoModal(), c.result) << int(c.answer) << " cn " << cn;
            EXPECT_EQ(dialog.m_nResult, c.result);
            EXPECT_TRUE(script.m_bClosed) << int(c.answer);
            EXPECT_EQ(accepted, c.accepted) << int(c.answer);
        }
    }
}

TEST_F(PresetQuestionTest, ExitQuestionAnswersSixSevenOrTwo)
{
    // Enter counts as the first button; Escape and the close box count as the third.
    const ResultCase kCases[] = {
        {Answer::First, IDYES, true}, {Answer::Second, IDNO, false},     {Answer::Third, IDCANCEL, false},
        {Answer::Enter, IDYES, true}, {Answer::Escape, IDCANCEL, false}, {Answer::CloseBox, IDCANCEL, false},
    };
    CheckResults<CSaveData_Dlg>(kCases, CSaveData_Dlg::IDC_NO);
}

TEST_F(PresetQuestionTest, MapResetQuestionAnswersOneTwoOrZero)
{
    const ResultCase kCases[] = {
        {Answer::First, 1, true}, {Answer::Second, 2, true},  {Answer::Third, 0, false},
        {Answer::Enter, 1, true}, {Answer::Escape, 0, false}, {Answer::CloseBox, 0, false},
    };
    CheckResults<CReMap_Dlg>(kCases, CReMap_Dlg::IDC_DEFAULT);
}

TEST_F(PresetQuestionTest, TextsFollowTheLanguage)
{
    struct Case {
        int cn;
        bool exit;
        Shown shown;
    };
    const Case kCases[] = {
        {0, true, {"Prompting", "Whether to save the current Presets file?", "YES", "NO", "Cancel"}},
        {1, true, {"提示", "是否保存当前场景文件?", "是", "否", "取消"}},
        {0, false, {"Prompting", "The output map emptied or restore default", "Emptied", "Default", "Cancel"}},
        {1, false, {"提示", "输出配置清空或恢复默认", "清空", "默认", "取消"}},
    };
    for (const Case& c : kCases) {
        g_bChinese = c.cn;
        Shown shown;
        ScriptedDialogs script([&](QDialog& d) {
            auto& q = static_cast<CQuestionDlg&>(d);
            shown = Look(q, c.exit ? CSaveData_Dlg::IDC_NO : CReMap_Dlg::IDC_DEFAULT);
            // Ends the dialog once its texts are copied; the result is not looked at here.
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        if (c.exit)
            CSaveData_Dlg().DoModal();
        else
            CReMap_Dlg().DoModal();
        EXPECT_EQ(shown.caption, c.shown.caption);
        EXPECT_EQ(shown.question, c.shown.question);
        EXPECT_EQ(shown.first, c.shown.first);
        EXPECT_EQ(shown.second, c.shown.second);
        EXPECT_EQ(shown.third, c.shown.third);
    }
}

TEST_F(PresetQuestionTest, TheExitButtonAsksOverTheView)
{
    const std::pair<Answer, int> kCases[] = {
        {Answer::First, IDYES}, {Answer::Second, IDNO}, {Answer::Third, IDCANCEL}, {Answer::Escape, IDCANCEL}};
    QWidget view;
    for (const auto& [answer, result] : kCases) {
        // Starts as null, so the comparison with &view also fails if no dialog was opened.
        QWidget* parent = nullptr;
        ScriptedDialogs script([&](QDialog& d) {
            parent = d.parentWidget();
            Give(static_cast<CQuestionDlg&>(d), answer, CSaveData_Dlg::IDC_NO);
        });
        CExitQuestion question;
        EXPECT_EQ(question.Ask(&view), result) << int(answer);
        EXPECT_EQ(parent, &view);
        EXPECT_EQ(script.m_nShown, 1);
    }
}

}  // namespace
