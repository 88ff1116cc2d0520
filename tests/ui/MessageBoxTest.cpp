/*
 * Checks message boxes end to end without a modal loop: which code comes back, and which caption,
 * text, buttons and close timer are shown. A test registers a ScriptedPresenter on the stack, then
 * opens a box through one of the calling forms. The box is handed to Present, which shows it,
 * copies what it displays, gives one scripted answer and records how it closed. The test then
 * compares the returned code and the copies. The presenter registration and g_bChinese are global,
 * so both are put back when a test ends.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <thread>

#include "model/ProgramResources.h"
#include "ui/MessageBox.h"

namespace {

enum class Answer { OkButton, CancelButton, Escape, Enter, Timer };

// Answers each box as a user would, without a modal loop, and keeps what the box showed.
class ScriptedPresenter : public IMessageBoxPresenter {
public:
    // Registration lasts exactly as long as this object, so a presenter must be alive when a box
    // opens. Two alive at once would not nest: the first one destroyed clears the registration for
    // both.
    explicit ScriptedPresenter(Answer answer) : m_Answer(answer) { SetMessageBoxPresenter(this); }
    ~ScriptedPresenter() override { SetMessageBoxPresenter(nullptr); }

    // Everything is copied into members because the tests read it after the call that opened the
    // box has returned. Each call overwrites the copies of the box before.
    void Present(CMessageBox& box) override
    {
        // Must come first: a child widget reports isVisible() as false until its window is shown,
        // so both buttons would otherwise be recorded as hidden.
        box.show();
        m_Caption = box.windowTitle();
        m_Text = box.TextStatic()->text();
        m_TextCentred = box.TextStatic()->alignment() == Qt::AlignCenter;
        // An empty text stands for a hidden button, which lets the tests check presence and label
        // with one comparison.
        m_Ok = box.OkButton()->isVisible() ? box.OkButton()->text() : QString();
        m_Cancel = box.CancelButton()->isVisible() ? box.CancelButton()->text() : QString();
        m_OkLeft = box.OkButton()->x();
        m_CancelLeft = box.CancelButton()->x();
        m_BoxWidth = box.width();
        m_ButtonWidth = box.OkButton()->width();
        m_TimerArmed = box.CloseTimer().isActive();
        m_Interval = box.CloseTimer().interval();
        switch (m_Answer) {
        case Answer::OkButton: QTest::mouseClick(box.OkButton(), Qt::LeftButton); break;
        case Answer::CancelButton: QTest::mouseClick(box.CancelButton(), Qt::LeftButton); break;
        case Answer::Escape: QTest::keyClick(&box, Qt::Key_Escape); break;
        case Answer::Enter: QTest::keyClick(&box, Qt::Key_Return); break;
        // Calls the handler directly, so a box with an interval of 2000 is answered without
        // waiting for it.
        case Answer::Timer: box.OnTimer(kMessageBoxTimerId); break;
        }
        m_ClosedAccepted = !box.isVisible() && box.result() == QDialog::Accepted;
        m_Closed = !box.isVisible();
    }

    Answer m_Answer;
    QString m_Caption, m_Text, m_Ok, m_Cancel;
    bool m_TextCentred = false, m_TimerArmed = false, m_Closed = false, m_ClosedAccepted = false;
    int m_Interval = 0, m_OkLeft = 0, m_CancelLeft = 0, m_BoxWidth = 0, m_ButtonWidth = 0;
};

class MessageBoxTest : public testing::Test {
protected:
    // The tests leave g_bChinese at whatever their last case set, which is 1 after the table
    // loops, so it goes back to English here for the next test.
    void TearDown() override { g_bChinese = 0; }
};

TEST_F(MessageBoxTest, ResultAndCaptionByTypeCodeLanguageAndAnswer)
{
    struct ResultCase {
        int type;
        Answer answer;
        int result;
    };
    // Escape and the timer give the negative answer where there is one: IDCANCEL for MB_OKCANCEL,
    // IDNO for MB_YESNO. With MB_OK there is no such button, so they give IDOK.
    // MB_CANCELTRYCONTINUE has no OkButton row because that button is hidden there.
    const ResultCase kResults[] = {
        {MB_OK, Answer::OkButton, IDOK},
        {MB_OK, Answer::Escape, IDOK},
        {MB_OK, Answer::Enter, IDOK},
        {MB_OK, Answer::Timer, IDOK},
        {MB_OKCANCEL, Answer::OkButton, IDOK},
        {MB_OKCANCEL, Answer::CancelButton, IDCANCEL},
        {MB_OKCANCEL, Answer::Escape, IDCANCEL},
        {MB_OKCANCEL, Answer::Enter, IDOK},
        {MB_OKCANCEL, Answer::Timer, IDCANCEL},
        {MB_YESNO, Answer::OkButton, IDYES},
        {MB_YESNO, Answer::CancelButton, IDNO},
        {MB_YESNO, Answer::Escape, IDNO},
        {MB_YESNO, Answer::Enter, IDYES},
        {MB_YESNO, Answer::Timer, IDNO},
        {MB_CANCELTRYCONTINUE, Answer::CancelButton, IDCANCEL},
        {MB_CANCELTRYCONTINUE, Answer::Escape, IDCANCEL},
        {MB_CANCELTRYCONTINUE, Answer::Enter, IDCANCEL},  // its only button is Quit
        {MB_CANCELTRYCONTINUE, Answer::Timer, IDCANCEL},
    };
    struct CaptionCase {
        int code;
        const char* english;
        const char* chinese;
        int interval;
    };
    // An interval of 0 means that no timer may be armed. A code that names no caption keeps the
    // program's title, yet can still set the time: 750 gives "Sorv" and an interval of 750.
    const CaptionCase kCaptions[] = {
        {0, "Sorv", "Sorv", 0},
        {kCodePromptTimed, "Prompting", "提示", 2000},
        {kCodeWarningTimed, "Warning", "警告", 2001},
        {kCodePromptCn, "提示", "提示", 0},
        {kCodePromptEn, "Prompting", "Prompting", 0},
        {kCodeWarningCn, "警告", "警告", 0},
        {kCodeWarningEn, "Warning", "Warning", 0},
        {750, "Sorv", "Sorv", 750},
    };
    for (const CaptionCase& c : kCaptions) {
        for (int cn = 0; cn < 2; ++cn) {
            for (const ResultCase& r : kResults) {
                if (r.answer == Answer::Timer && c.interval == 0) continue;  // no timer to fire
                g_bChinese = cn;
                // Built anew for each combination, so no copy from an earlier box can satisfy the
                // checks below.
                ScriptedPresenter answer(r.answer);
                // The language argument is deliberately the opposite of g_bChinese. With cn 1 the
                // call passes 0 and the Chinese caption is still expected, which proves that the
                // global decides.
                const int result = ShowMessageBox(nullptr, "Text", "not used", r.type, 1 - cn, c.code);
                const std::string where = "code " + std::to_string(c.code) + " cn " + std::to_string(cn) + " type " +
                                          std::to_string(r.type) + " answer " + std::to_string(int(r.answer));
                EXPECT_EQ(result, r.result) << where;
                EXPECT_EQ(answer.m_Caption, QString::fromUtf8(cn ? c.chinese : c.english)) << where;
                EXPECT_EQ(answer.m_TimerArmed, c.interval != 0) << where;
                if (c.interval) {
                    EXPECT_EQ(answer.m_Interval, c.interval) << where;
                }
                EXPECT_TRUE(answer.m_Closed) << where;
                // The timer closes the dialog as accepted even where the returned code is
                // negative: MB_YESNO returns IDNO while result() is QDialog::Accepted. The two
                // values must not be derived from each other.
                if (r.answer == Answer::Timer) {
                    EXPECT_TRUE(answer.m_ClosedAccepted) << where;
                }
            }
        }
    }
}

TEST_F(MessageBoxTest, ButtonTextsAndLayoutFollowTheTypeAndLanguage)
{
    struct Case {
        int type;
        int cn;
        const char* ok;
        const char* cancel;
        bool okCentred;
        bool cancelCentred;
    };
    const Case kCases[] = {
        {MB_OK, 0, "OK", "", true, false},
        {MB_OK, 1, "确定", "", true, false},
        {MB_OKCANCEL, 0, "OK", "Cancel", false, false},
        {MB_OKCANCEL, 1, "确定", "取消", false, false},
        {MB_YESNO, 0, "YES", "NO", false, false},
        {MB_YESNO, 1, "是", "否", false, false},
        {MB_CANCELTRYCONTINUE, 0, "", "Quit", false, true},
        {MB_CANCELTRYCONTINUE, 1, "", "退出", false, true},
        {0x30, 1, "OK", "Cancel", false, false},  // icon bits: the buttons stay as they are
    };
    for (const Case& c : kCases) {
        g_bChinese = c.cn;
        ScriptedPresenter answer(Answer::Escape);
        AfxMessageBox("Text", c.type, 0);
        // The left edge of a centred button: a box 200 wide with a button 60 wide gives 70. The
        // positions are recorded for hidden buttons too, so with MB_OK the hidden Cancel button
        // must also be off centre.
        const int centre = (answer.m_BoxWidth - answer.m_ButtonWidth) / 2;
        EXPECT_EQ(answer.m_Ok, QString::fromUtf8(c.ok)) << c.type << "/" << c.cn;
        EXPECT_EQ(answer.m_Cancel, QString::fromUtf8(c.cancel)) << c.type << "/" << c.cn;
        EXPECT_EQ(answer.m_OkLeft == centre, c.okCentred) << c.type;
        EXPECT_EQ(answer.m_CancelLeft == centre, c.cancelCentred) << c.type;
        EXPECT_TRUE(answer.m_TextCentred);
        EXPECT_EQ(answer.m_Text, "Text");
    }
}

TEST_F(MessageBoxTest, TheTwoStepFormTakesTheProgramTitle)
{
    ScriptedPresenter answer(Answer::Enter);
    CMessageBox box(nullptr);
    box.SetMessage(QString::fromUtf8(g_MsgResetEqEn), MB_YESNO, "Other caption", 0);
    EXPECT_EQ(box.DoModal(), IDYES);
    EXPECT_EQ(box.m_nResult, IDYES);
    EXPECT_EQ(answer.m_Caption, "Sorv");
    EXPECT_EQ(answer.m_Text, "Whether the reset All EQ?");

    // The same presenter serves the second box, so m_Caption now holds this box's caption.
    CMessageBox warned(nullptr);
    warned.SetMessage("x", MB_OK, "Other caption", kCodeWarningCn);
    warned.DoModal();
    EXPECT_EQ(answer.m_Caption, QString::fromUtf8("警告"));
}

// Only the (text, type, caption, code) form shows the caller's caption; the forwarding function
// and the two-step form take the program's title unless the code names a caption.
TEST_F(MessageBoxTest, OnlyTheCaptionedFormShowsTheCallersCaption)
{
    struct Case {
        const char* form;
        std::function<void()> show;
        const char* caption;
    };
    // Declared before the table because a lambda there holds a reference to it. It is also built
    // before the presenter is registered, so the presenter has to be looked up when the box opens.
    CMessageBox twoStep(nullptr);
    const Case cases[] = {
        {"captioned", [] { RunMessageBox("x", MB_CANCELTRYCONTINUE, "Help", 0); }, "Help"},
        {"captioned, code caption", [] { RunMessageBox("x", MB_OK, "Help", kCodeWarningEn); }, "Warning"},
        {"captioned, timed", [] { RunMessageBox("x", MB_OK, "Help", 750); }, "Help"},
        {"forwarded", [] { ShowMessageBox(nullptr, "x", "Help", MB_OK, 0, 0); }, "Sorv"},
        {"two-step",
         [&] {
             twoStep.SetMessage("x", MB_OK, "Help", 0);
             twoStep.DoModal();
         },
         "Sorv"},
    };
    ScriptedPresenter answer(Answer::Escape);
    for (const Case& c : cases) {
        // Two neighbouring rows expect "Sorv"; without clearing, a form that presented nothing
        // would pass on the caption left by the row before.
        answer.m_Caption.clear();
        c.show();
        EXPECT_EQ(answer.m_Caption.toStdString(), c.caption) << c.form;
    }
}

TEST_F(MessageBoxTest, LanguageIsReadWhenTheBoxOpens)
{
    ScriptedPresenter answer(Answer::Escape);
    AfxMessageBox(QString::fromUtf8(Tr(g_MsgConnectedEn, g_MsgConnectedCn)), MB_OK, kCodePromptTimed);
    EXPECT_EQ(answer.m_Text, "Connected device");
    // Switched between two identical calls under one presenter, so the changed text and caption
    // can come only from the language at the moment of each call.
    g_bChinese = 1;
    AfxMessageBox(QString::fromUtf8(Tr(g_MsgConnectedEn, g_MsgConnectedCn)), MB_OK, kCodePromptTimed);
    EXPECT_EQ(answer.m_Text, QString::fromUtf8("已连接设备"));
    EXPECT_EQ(answer.m_Caption, QString::fromUtf8("提示"));
}

TEST_F(MessageBoxTest, AWorkerThreadGetsNoBoxAndNoAnswer)
{
    ScriptedPresenter answer(Answer::OkButton);
    // Starts at a value the call is not expected to return, so the 0 below must have been assigned
    // by the worker. The scripted OK click would have given IDOK.
    int result = -1;
    std::thread worker([&] { result = AfxMessageBox("from the worker", MB_OK, kCodeWarningTimed); });
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(answer.m_Caption.isEmpty());  // the presenter never saw a box
}

}  // namespace
