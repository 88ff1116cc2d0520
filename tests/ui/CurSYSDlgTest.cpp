/*
 * Runs the dialog for the limiter and compressor settings of six outputs against a real model.
 * SetUp links the first two outputs, hands the model to the dialog and shows it as the active
 * window, which keyboard input needs. Most tests then write to the model, call LoadChannelValues
 * to bring the fields up to date, and type or press a key. They check the result in the model, in
 * the field and on the linked output.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include <functional>
#include <memory>

#include "../LayoutRelations.h"
#include "controls/COM_EXT_LIMStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "dialogs/CurSYSDlg.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/ModelState.h"
#include "model/Music_InData.h"
#include "pages/rules/DynamicsRules.h"

namespace {

using F = CCurSYSDlg::Field;

// Outputs 1 and 2 in one link group, the others alone.
class CurSYSDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        m_pData = std::make_unique<CKTV_Data>();
        // Giving the second output the group of the first links them; the other outputs keep the
        // separate groups they have after the reset.
        g_LinkGroups[1] = g_LinkGroups[0];
        m_pDialog = std::make_unique<CCurSYSDlg>();
        // Set before OnInitDialog so that the data is already there while the dialog initialises.
        m_pDialog->m_pData = m_pData.get();
        m_pDialog->OnInitDialog();
        m_pDialog->show();
        m_pDialog->activateWindow();
        // Focus and key handling depend on an active window. A failure here makes the test body be
        // skipped.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDialog.get()));
    }
    void TearDown() override
    {
        // The dialog holds a raw pointer to the model, so it goes first.
        m_pDialog.reset();
        g_bChinese = 0;
    }
    CKTV_OutData& Out(int n) { return *m_pData->GetOutput(n); }
    CCurSYSDlg& Dlg() { return *m_pDialog; }
    // Types text into a field and commits it the way the user does: Enter.
    void Type(CNumEdit* edit, const QString& text)
    {
        edit->setFocus();
        // With the old text selected, the first key replaces it; otherwise the digits would be
        // added to the value already shown.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    std::unique_ptr<CKTV_Data> m_pData;
    std::unique_ptr<CCurSYSDlg> m_pDialog;
};

struct FieldCase {
    F field;
    // Reads the one model value that belongs to the field, so a single loop can serve all the
    // parameters.
    std::function<int(CKTV_OutData&)> read;
    int before;  // the model value the dialog loads
    int after;  // after one step up in the field of output 1
};

TEST_F(CurSYSDlgTest, EveryFieldReachesTheModelAndTheLinkedOutputShowsIt)
{
    // Most fields move by one code per step, but the ratio goes from 11 to 16, so a step there is
    // not a fixed count of one.
    const FieldCase cases[] = {
        {F::LIM_LEVEL, [](CKTV_OutData& o) { return o.GetLimiterThreshold(); }, 300, 301},
        {F::LIM_ATTACK, [](CKTV_OutData& o) { return o.GetLimiterAttack(); }, 10, 11},
        {F::LIM_RELEASE, [](CKTV_OutData& o) { return o.GetLimiterRelease(); }, 100, 101},
        {F::COMP_THRESHOLD, [](CKTV_OutData& o) { return o.GetCompThreshold(); }, 100, 101},
        {F::COMP_RATIO, [](CKTV_OutData& o) { return o.GetCompRatio(); }, 11, 16},
        {F::COMP_ATTACK, [](CKTV_OutData& o) { return o.GetCompAttack(); }, 20, 21},
        {F::COMP_RELEASE, [](CKTV_OutData& o) { return o.GetCompRelease(); }, 200, 201},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.field);
        // Builds a new model and dialog for each case, so a change made by one field cannot pass
        // for the effect of the next.
        SetUp();
        // All outputs start with the same values, so a later difference between them can come only
        // from the key press. The limiter level of 300 also stays above the compressor threshold
        // of 100, as the dialog demands.
        for (int n = 0; n < 6; ++n) {
            Out(n).SetLimiterThreshold(300);
            Out(n).SetLimiterAttack(10);
            Out(n).SetLimiterRelease(100);
            Out(n).SetCompThreshold(100);
            Out(n).SetCompRatio(11);
            Out(n).SetCompAttack(20);
            Out(n).SetCompRelease(200);
        }
        // The setters above change only the model; without this the key would step from the values
        // shown before.
        Dlg().LoadChannelValues();
        QTest::keyClick(Dlg().Edit(c.field, 0), Qt::Key_Up);
        EXPECT_EQ(c.read(Out(0)), c.after);
        EXPECT_EQ(c.read(Out(1)), c.after) << "the linked output";
        EXPECT_EQ(c.read(Out(2)), c.before) << "an output of another group";
        EXPECT_EQ(Dlg().Spin(c.field, 1)->GetPos(), Dlg().Spin(c.field, 0)->GetPos()) << "shown on the linked output";
        EXPECT_NE(Dlg().Spin(c.field, 2)->GetPos(), Dlg().Spin(c.field, 0)->GetPos());
        // Pairs with the SetUp in this loop. The framework calls it once more after the last case,
        // when resetting the already empty pointer does nothing.
        TearDown();
    }
}

// The limiter level may not fall below the compressor threshold, and the threshold may not rise
// above the level. The field being edited is the one that gives way: it stops at the other's value
// and shows that value. The code is 300 + 10 per dB, so -20 means 100 and is held at 300, shown as
// 0.0dBu, while 6 means 360 and is held at 200.
TEST_F(CurSYSDlgTest, LimiterLevelAndCompressorThresholdKeepTheirOrder)
{
    Out(2).SetCompThreshold(300);
    Out(2).SetLimiterThreshold(320);
    Dlg().LoadChannelValues();
    Type(Dlg().Edit(F::LIM_LEVEL, 2), "-20");  // code 100, below the threshold
    EXPECT_EQ(Out(2).GetLimiterThreshold(), 300);
    EXPECT_EQ(Dlg().Edit(F::LIM_LEVEL, 2)->text(), "0.0dBu");

    Out(3).SetLimiterThreshold(200);
    Out(3).SetCompThreshold(100);
    Dlg().LoadChannelValues();
    Type(Dlg().Edit(F::COMP_THRESHOLD, 3), "6");  // code 360, above the level
    EXPECT_EQ(Out(3).GetCompThreshold(), 200);
    EXPECT_EQ(Dlg().Spin(F::COMP_THRESHOLD, 3)->GetPos(), 200);
}

// The field shows the code plus 50, so code 100 reads 150ms and code 0 reads 50ms, the shortest
// release. The last check takes 777 to code and back to show that the two conversions undo each
// other.
TEST_F(CurSYSDlgTest, ReleaseFieldsShowMillisecondsAboveTheModelCode)
{
    Out(4).SetLimiterRelease(100);
    Out(4).SetCompRelease(0);
    Dlg().LoadChannelValues();
    EXPECT_EQ(Dlg().Edit(F::LIM_RELEASE, 4)->text(), "150ms");
    EXPECT_EQ(Dlg().Edit(F::COMP_RELEASE, 4)->text(), "50ms");
    Type(Dlg().Edit(F::LIM_RELEASE, 4), "50");
    EXPECT_EQ(Out(4).GetLimiterRelease(), 0);
    EXPECT_EQ(ReleaseFieldValue(ReleaseCode(777)), 777);
}

TEST_F(CurSYSDlgTest, NoiseGateOfMusicInputOne)
{
    m_pData->GetMusic(0)->SetGateThreshold(0);
    // An arbitrary value that differs from both gate codes used for the first input, so a write to
    // the wrong input would show.
    m_pData->GetMusic(1)->SetGateThreshold(7);
    Dlg().LoadChannelValues();
    EXPECT_EQ(Dlg().GateEdit()->text(), "OFF");
    Type(Dlg().GateEdit(), "-80");
    EXPECT_EQ(m_pData->GetMusic(0)->GetGateThreshold(), 40);
    EXPECT_EQ(Dlg().GateEdit()->text(), "-80.0dB");
    EXPECT_EQ(m_pData->GetMusic(1)->GetGateThreshold(), 7) << "no other input";
}

TEST_F(CurSYSDlgTest, EnterAndEscapeCommitAndKeepTheDialogOpen)
{
    // A dialog normally closes on Escape; here both keys must commit the field, drop its focus and
    // leave the window open.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        CNumEdit* edit = Dlg().Edit(F::COMP_ATTACK, 5);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "30");
        QTest::keyClick(edit, key);
        EXPECT_TRUE(Dlg().isVisible()) << key;
        EXPECT_FALSE(edit->hasFocus());
        EXPECT_EQ(Out(5).GetCompAttack(), Dlg().Spin(F::COMP_ATTACK, 5)->GetPos());
        EXPECT_GT(Out(5).GetCompAttack(), 6) << key;
        // Back to 0, so the second key has to commit the typed value itself to get above 6.
        Out(5).SetCompAttack(0);
        Dlg().LoadChannelValues();
    }
}

TEST_F(CurSYSDlgTest, InputSideAndSourceLists)
{
    struct Case {
        int selection, left, right;
    };
    // The model stores which side is switched off, so the first choice turns off the right, the
    // second turns off the left, and the third leaves both on.
    for (const Case c : {Case{0, 0, 1}, Case{1, 1, 0}, Case{2, 0, 0}}) {
        Dlg().InputSideCombo(3)->setCurrentIndex(c.selection);
        // The handler is called directly after the index is set in code, standing in for the
        // user's choice.
        Dlg().OnInputSide(3);
        EXPECT_EQ(Out(3).GetInLeftOff(), c.left);
        EXPECT_EQ(Out(3).GetInRightOff(), c.right);
    }
    // -1 is the index of a combo box with nothing selected, and it must not translate into any
    // side.
    EXPECT_FALSE(InputSideOf(-1).has_value());
    EXPECT_FALSE(Dlg().InputSideCombo(3)->isVisible());
    EXPECT_EQ(Dlg().SourceCombo()->currentIndex(), -1);
    EXPECT_EQ(Dlg().SourceCombo()->count(), 4);
}

TEST_F(CurSYSDlgTest, CurvesAreDisplayOnlyAndFollowTheirOutput)
{
    Out(1).SetCompRatio(11);
    Dlg().LoadChannelValues();
    CCOM_EXT_LIMStatic* curve = Dlg().Curve(2);
    const int before = Out(2).GetLimiterThreshold();
    // Two pixels in from the corner lands inside the knee; a drag of 30 pixels downwards would
    // lower the threshold if the curve accepted it.
    const QPoint knee(curve->KneeRect().left + 2, curve->KneeRect().top + 2);
    QTest::mousePress(curve, Qt::LeftButton, {}, knee);
    QTest::mouseMove(curve, knee + QPoint(0, 30));
    QTest::mouseRelease(curve, Qt::LeftButton, {}, knee + QPoint(0, 30));
    EXPECT_EQ(Out(2).GetLimiterThreshold(), before) << "no fields attached: the drag writes nothing";

    // 10 dBu is code 300 + 100 = 400, which must reach both the edited output's curve and the one
    // linked to it.
    Type(Dlg().Edit(F::LIM_LEVEL, 0), "10");
    EXPECT_EQ(Dlg().Curve(0)->ThresholdCopy(), 400);
    EXPECT_EQ(Dlg().Curve(1)->ThresholdCopy(), 400) << "the linked output's curve";
}

// The x scale of each curve reads as four numbers: each text ends a few pixels before the next
// begins, and the last ends inside the curve. The fields show their longest texts whole.
TEST_F(CurSYSDlgTest, CurveScalesAndFieldsShowTheirTextsWhole)
{
    for (int n = 0; n < 6; ++n) {
        const CCOM_EXT_LIMStatic* curve = Dlg().Curve(n);
        const QFontMetrics metrics(curve->LabelFont());
        const auto labels = curve->ScaleLabels();
        // Far to the left of any label, so the first one passes the gap check whatever its
        // position.
        int end = -1000;
        // The labels of the y scale come first in the list, so the x scale starts after them.
        for (size_t k = CCOM_EXT_LIMStatic::kYLabelCount; k < labels.size(); ++k) {
            EXPECT_GE(labels[k].at.x(), end + 3) << "curve " << n << " label " << labels[k].text;
            end = labels[k].at.x() + metrics.horizontalAdvance(QString::fromLatin1(labels[k].text));
        }
        EXPECT_LE(end, curve->width()) << n;
    }
    struct Longest {
        F field;
        int value;
    };
    // Level 0 is chosen for its sign: by the scale of 10 codes per dB around 300 it reads
    // -30.0dBu, longer than a positive value.
    for (const Longest c : {Longest{F::LIM_RELEASE, 5000}, Longest{F::COMP_RELEASE, 5000}, Longest{F::LIM_LEVEL, 0},
                            Longest{F::COMP_RATIO, 191}}) {
        Dlg().Spin(c.field, 0)->SetPos(c.value);
        CNumEdit* edit = Dlg().Edit(c.field, 0);
        // Four pixels are held back from the content width, so a text that only just fits counts
        // as too long.
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->contentsRect().width() - 4)
            << edit->text().toStdString();
    }
}

TEST_F(CurSYSDlgTest, LayoutAndCaptionsInBothLanguages)
{
    LayoutControls controls;
    for (const ControlPlace& place : CCurSYSDlg::Layout()) controls[place.id] = Dlg().Control(place.id);
    LayoutOverlaps overlaps;
    for (int n = 0; n < 6; ++n) {
        // A group box encloses the fields and the curve of its own output, so these pairs are
        // meant to overlap. They are registered by output number, and an overlap with a
        // neighbour's group would still be reported.
        for (int f = 0; f < CCurSYSDlg::kFieldCount; ++f)
            overlaps.insert({CCurSYSDlg::IDC_GROUP + n, CCurSYSDlg::kEditBase[f] + n});
        overlaps.insert({CCurSYSDlg::IDC_GROUP + n, CCurSYSDlg::IDC_CURVE + n});
    }
    ExpectLayoutRelations(Dlg(), controls, overlaps);
    for (int n = 0; n < 6; ++n) {
        const QRect edit = Dlg().Edit(F::COMP_RATIO, n)->geometry();
        // QRect::right() is the last column inside the edit, so adding 1 means that the spin
        // touches it with no gap.
        EXPECT_EQ(Dlg().Spin(F::COMP_RATIO, n)->geometry().left(), edit.right() + 1);
        EXPECT_TRUE(Dlg().Spin(F::COMP_RATIO, n)->isVisible());
    }
    EXPECT_EQ(Dlg().windowTitle(), "System");
    g_bChinese = 1;
    // A second dialog is needed because the caption is chosen when a dialog is set up; the one
    // already open keeps its language. TearDown puts the flag back.
    CCurSYSDlg chinese;
    chinese.OnInitDialog();
    EXPECT_EQ(chinese.windowTitle(), QString::fromUtf8("系统"));
}

}  // namespace
