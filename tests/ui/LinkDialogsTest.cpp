/*
 * Drives two link-choice dialogs through their common base, CLinkChoiceDlg, and compares texts,
 * modal results and the choice left in the dialog's member. A ScriptedDialogs object has to exist
 * before DoModal is called, because its callback reads or clicks the opened dialog while DoModal
 * is still running. The language is the global g_bChinese, which the tests set before they build a
 * dialog and the fixture puts back afterwards. The last test opens no modal dialog: it initialises
 * both directly and measures their layout.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTest>

#include "../LayoutRelations.h"
#include "DialogScript.h"
#include "controls/TransparentStatic.h"
#include "dialogs/All_Link_Dlg.h"
#include "dialogs/CH_Link_Dlg.h"
#include "res/MessageBoxCodes.h"

namespace {

using All = CAll_Link_Dlg;
using Pair = CCH_Link_Dlg;

// The defaulted comparison goes member by member, so one EXPECT_EQ checks all six texts, trailing
// spaces included.
struct Shown {
    QString caption, prompt, first, second, ok, cancel;
    bool operator==(const Shown&) const = default;
};

// The values are listed in the order Shown declares its members; reordering one without the other
// would swap texts silently, since all are strings.
Shown Look(CLinkChoiceDlg& d, int firstId, int secondId)
{
    return {d.windowTitle(),
            d.Prompt()->WindowText(),
            d.Button(firstId)->text(),
            d.Button(secondId)->text(),
            d.Button(CLinkChoiceDlg::IDC_OK)->text(),
            d.Button(CLinkChoiceDlg::IDC_CANCEL)->text()};
}

// What the dialog shows as it opens, answered with Escape.
template <class Dialog>
Shown Opened(Dialog& dialog, int firstId, int secondId)
{
    // Lives outside the callback, which fills it by reference during DoModal. If the callback did
    // not run, the texts would stay empty and the caller's comparison would fail.
    Shown shown;
    ScriptedDialogs script([&](QDialog& d) {
        // The cast is unchecked, so only dialogs derived from CLinkChoiceDlg may open while this
        // script is active.
        shown = Look(static_cast<CLinkChoiceDlg&>(d), firstId, secondId);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    return shown;
}

class LinkDialogsTest : public testing::Test {
protected:
    // The language loops end with g_bChinese at 1. Without this reset the next test would start in
    // Chinese.
    void TearDown() override { g_bChinese = 0; }
};

TEST_F(LinkDialogsTest, TheLeftRightDialogSpeaksTheProgramsLanguage)
{
    const Shown kEnglish{"Prompting",
                         "Need to synchronize the data transfer, \nplease select sync mode",
                         "Copy from left to right",
                         "Copy from right to left ",
                         "OK",
                         "Cancel"};
    const Shown kChinese{
        "提示", "联调前需要同步左右通道的数据,\n请选择同步方式", "从左复制到右", "从右复制到左", "确定", "取消"};
    for (int cn = 0; cn < 2; ++cn) {
        // Set before the dialog is built, so the language holds for its construction as well as
        // its opening.
        g_bChinese = cn;
        All dialog;
        EXPECT_EQ(Opened(dialog, All::IDC_LEFT_TO_RIGHT, All::IDC_RIGHT_TO_LEFT), cn ? kChinese : kEnglish);
    }
}

// Which answer the user gives, and what the opener reads.
enum class Answer { OkAtOnce, SecondThenOk, SecondThenFirstThenOk, Cancel, Escape, CloseBox };

// The two ids are parameters so that the same answers can be played on both dialogs, whose choice
// buttons have different ids.
void Give(CLinkChoiceDlg& d, Answer answer, int firstId, int secondId)
{
    const auto click = [&d](int id) { QTest::mouseClick(d.Button(id), Qt::LeftButton); };
    switch (answer) {
    case Answer::OkAtOnce: click(CLinkChoiceDlg::IDC_OK); break;
    case Answer::SecondThenOk:
        click(secondId);
        click(CLinkChoiceDlg::IDC_OK);
        break;
    case Answer::SecondThenFirstThenOk:
        click(secondId);
        click(firstId);
        // Return takes the place of a click on OK here, so the keyboard way of accepting is
        // covered too.
        QTest::keyClick(&d, Qt::Key_Return);
        break;
    case Answer::Cancel: click(CLinkChoiceDlg::IDC_CANCEL); break;
    case Answer::Escape: QTest::keyClick(&d, Qt::Key_Escape); break;
    case Answer::CloseBox: d.close(); break;
    }
}

struct AnswerCase {
    Answer answer;
    int result;
    // 0 stands for the first button and 1 for the second. The three cancelling rows click no
    // choice, so their 0 is the starting value.
    int choice;  // the member after the dialog
};
const AnswerCase kAnswers[] = {
    {Answer::OkAtOnce, IDOK, 0},   {Answer::SecondThenOk, IDOK, 1}, {Answer::SecondThenFirstThenOk, IDOK, 0},
    {Answer::Cancel, IDCANCEL, 0}, {Answer::Escape, IDCANCEL, 0},   {Answer::CloseBox, IDCANCEL, 0},
};

TEST_F(LinkDialogsTest, OkAtOnceCopiesLeftOntoRightAndOnlyOkLinks)
{
    for (int cn = 0; cn < 2; ++cn)
        for (const AnswerCase& c : kAnswers) {
            g_bChinese = cn;
            ScriptedDialogs script([&](QDialog& d) {
                Give(static_cast<CLinkChoiceDlg&>(d), c.answer, All::IDC_LEFT_TO_RIGHT, All::IDC_RIGHT_TO_LEFT);
            });
            All dialog;
            // The scoped enum has no stream output, so a failure prints its position: 2 means
            // SecondThenFirstThenOk.
            EXPECT_EQ(dialog.DoModal(), c.result) << int(c.answer);
            EXPECT_EQ(dialog.m_nDirection, c.choice) << int(c.answer);
            EXPECT_TRUE(script.m_bClosed) << int(c.answer);
        }
}

TEST_F(LinkDialogsTest, TheMemberFollowsEveryClickOnAChoice)
{
    // These checks run while the dialog is still open, which shows that the member changes on the
    // click itself and does not wait for OK.
    ScriptedDialogs script([&](QDialog& d) {
        auto& dialog = static_cast<All&>(d);
        EXPECT_TRUE(dialog.Button(All::IDC_LEFT_TO_RIGHT)->isChecked());
        QTest::mouseClick(dialog.Button(All::IDC_RIGHT_TO_LEFT), Qt::LeftButton);
        EXPECT_EQ(dialog.m_nDirection, 1);
        QTest::mouseClick(dialog.Button(All::IDC_LEFT_TO_RIGHT), Qt::LeftButton);
        EXPECT_EQ(dialog.m_nDirection, 0);
        d.reject();
    });
    All dialog;
    dialog.m_nDirection = 1;  // an opener's earlier choice is the one shown checked
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.Button(All::IDC_RIGHT_TO_LEFT)->isChecked());
    // Back to 0 because the callback first expects the left-to-right button checked, although the
    // direct OnInitDialog call above has just checked the other one. DoModal must therefore take
    // the check mark from the member again.
    dialog.m_nDirection = 0;
    dialog.DoModal();
}

TEST_F(LinkDialogsTest, ThePairDialogNamesItsPairInEnglishInBothLanguages)
{
    const char* const kPrompt = "Which channel data should be applied?";
    struct Case {
        int pair;
        Shown shown;
    };
    // Pair n names channels 2n+1 and 2n+2, so pair 2 gives CH5 and CH6. Trailing spaces are part
    // of the expected texts, and "CH1 be applied?" is the one choice without one.
    const Case kCases[] = {
        {0, {"Linking of CH1 and CH2 channel", kPrompt, "CH1 be applied?", "CH2 be applied? ", "OK", "Cancel"}},
        {1, {"Linking of CH3 and CH4 channel", kPrompt, "CH3 be applied? ", "CH4 be applied? ", "OK", "Cancel"}},
        {2, {"Linking of CH5 and CH6 channel", kPrompt, "CH5 be applied? ", "CH6 be applied? ", "OK", "Cancel"}},
        // Any other pair keeps the template's texts.
        {3, {"Link", kPrompt, "", "", "OK", "Cancel"}},
        {-1, {"Link", kPrompt, "", "", "OK", "Cancel"}},
    };
    for (int cn = 0; cn < 2; ++cn)
        for (const Case& c : kCases) {
            g_bChinese = cn;
            Pair dialog;
            // The pair has to be set before the dialog opens, since the caption and choices depend
            // on it.
            dialog.m_nPair = c.pair;
            EXPECT_EQ(Opened(dialog, Pair::IDC_FIRST, Pair::IDC_SECOND), c.shown) << c.pair << " cn " << cn;
        }
}

TEST_F(LinkDialogsTest, ThePairDialogAnswersWhichChannelIsApplied)
{
    for (const AnswerCase& c : kAnswers) {
        ScriptedDialogs script(
            [&](QDialog& d) { Give(static_cast<CLinkChoiceDlg&>(d), c.answer, Pair::IDC_FIRST, Pair::IDC_SECOND); });
        Pair dialog;
        dialog.m_nPair = 1;
        EXPECT_EQ(dialog.DoModal(), c.result) << int(c.answer);
        // The answer is a position within the pair, not a channel number: with pair 1, a value of
        // 1 means CH4.
        EXPECT_EQ(dialog.m_nApplied, c.choice) << int(c.answer);
    }
}

// Both dialogs keep every control inside and apart in both languages; their pictures are written
// into the build folder for review.
TEST_F(LinkDialogsTest, LayoutsHoldInBothLanguages)
{
    for (int cn = 0; cn < 2; ++cn) {
        g_bChinese = cn;
        All all;
        all.OnInitDialog();
        Pair pair;
        // A pair from 0 to 2 is needed here; any other leaves the choice buttons without text and
        // the width checks with nothing to measure.
        pair.m_nPair = 2;
        pair.OnInitDialog();
        const std::pair<CLinkChoiceDlg*, std::pair<int, int>> dialogs[] = {
            {&all, {All::IDC_LEFT_TO_RIGHT, All::IDC_RIGHT_TO_LEFT}}, {&pair, {Pair::IDC_FIRST, Pair::IDC_SECOND}}};
        for (const auto& [dialog, choices] : dialogs) {
            dialog->show();
            ExpectLayoutRelations(*dialog, {{1, dialog->Button(1)},
                                            {2, dialog->Button(2)},
                                            {3, dialog->Prompt()},
                                            {choices.first, dialog->Button(choices.first)},
                                            {choices.second, dialog->Button(choices.second)}});
            // Every text fits its control.
            for (int id : {1, 2, choices.first, choices.second}) {
                QAbstractButton* b = dialog->Button(id);
                // The size hint includes the style's margins around the text, so this asks for
                // more than the bare text width.
                EXPECT_LE(b->sizeHint().width(), b->width()) << id << " cn " << cn;
            }
            // The prompt can contain line breaks, so each line is measured alone; the widest one
            // decides whether it fits.
            const QFontMetrics metrics(dialog->Prompt()->font());
            for (const QString& line : dialog->Prompt()->WindowText().split(u'\n'))
                EXPECT_LE(metrics.horizontalAdvance(line), dialog->Prompt()->width()) << line.toStdString();
        }
        const QString language = cn ? QStringLiteral("cn") : QStringLiteral("en");
        // The relative name puts the picture in the working directory, and the language suffix
        // keeps the second pass from overwriting the first. A failed save fails the test.
        EXPECT_TRUE(all.grab().toImage().save(QStringLiteral("link-all-%1.png").arg(language)));
        EXPECT_TRUE(pair.grab().toImage().save(QStringLiteral("link-pair-%1.png").arg(language)));
    }
}

}  // namespace
