#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "NumFieldHarness.h"
#include "controls/NumLimiterField.h"
#include "model/TextPair.h"
#include "res/SkinStore.h"

namespace {

using Reports = std::vector<std::string>;

std::string Cmd(int id)
{
    return "command " + std::to_string(id);
}

std::string Nav(int id, int key)
{
    return "navigate " + std::to_string(id) + " " + std::to_string(key);
}

std::string DelayStep(int id, int delta)
{
    return "delay-step " + std::to_string(id) + " " + std::to_string(delta);
}

class NumFields : public testing::Test {
protected:
    void SetUp() override
    {
        g_bChinese = 0;
        SkinStore::Instance().SetSource(nullptr);
        h.show();
        h.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&h));
        h.setFocus();  // the window gave its first field the focus
        h.TakeReports();
    }
    void TearDown() override { g_bChinese = 0; }

    CNumEdit* E(int id) { return h.Edit(id); }
    void Click(QWidget* w, QPoint at = QPoint(4, 9)) { QTest::mouseClick(w, Qt::LeftButton, {}, at); }
    // Focus into the field by a click, then forget the click's report.
    void FocusField(int id)
    {
        Click(E(id));
        h.TakeReports();
    }
    void Type(int id, const char* text) { QTest::keyClicks(E(id), text); }
    void Key(int id, Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(E(id), key, mods); }
    // Only the Command reports: the navigate posts of each typed key are checked elsewhere.
    Reports Commands()
    {
        Reports out;
        for (const std::string& r : h.TakeReports())
            if (r.rfind("command", 0) == 0) out.push_back(r);
        return out;
    }

    NumFieldHarness h;
};

// The harness goes without cutting what Qt itself tied to its fields: a child still tells of its
// end (the style sheet caches listen for it; a cache left with a dead field crashed the next
// QApplication::setStyleSheet of the same test run).
TEST(NumFieldHarnessTest, ItsFieldsStillReportTheirDestruction)
{
    int destroyed = 0;
    {
        NumFieldHarness harness;
        for (QObject* child : harness.children())
            QObject::connect(child, &QObject::destroyed, [&destroyed] { ++destroyed; });
        ASSERT_GT(harness.children().size(), 0);
    }
    EXPECT_GT(destroyed, 0);
}

TEST_F(NumFields, EachSetUpShowsItsFirstValue)
{
    const std::pair<int, const char*> kShown[] = {
        {6000, "1.000"}, {6001, "35"},  {6002, "14"},      {5200, "1000"},     {4500, "0.954"}, {5000, "0.0"},
        {1004, "80Hz"},  {2572, "OFF"}, {4002, "-59.9dB"}, {5620, "-30.0dBu"}, {9510, "2.0:1"},
    };
    for (const auto& [id, text] : kShown) {
        EXPECT_EQ(E(id)->text().toStdString(), text) << id;
        EXPECT_FALSE(E(id)->IsHighlighted()) << id;
        EXPECT_EQ(E(id)->ShownTextColor(), QColor(255, 255, 255)) << id;
    }
    EXPECT_EQ(E(6001)->StepButton()->Text(), "35");
}

// Typing and leaving: the commit rule reads the text, rewrites it and reports once.
TEST_F(NumFields, TypingAndLeavingCommitsAndReportsOnce)
{
    struct Case {
        int id;
        const char* typed;
        int value;
        const char* shown;
        bool reported;
    };
    const Case kCases[] = {
        {5200, "12", 20, "20", true},  // the integer reading, limited to the range
        {5000, "5.55", 255, "5.5", true},
        {5000, "-20", 80, "-12.0", true},
        {5000, "abc", 80, "-12.0", false},  // no number: the value shows again, nothing reported
        {4500, "100", 0, "28.85", true},
        {1004, "1000", 1000, "1000Hz", true},
        {1004, "nan", 1000, "1000Hz", false},
        {1004, "", 1000, "1000Hz", false},
        {2572, "OFF", 0, "OFF", true},
        {2572, "99", 66, "6dB", true},
        {2572, "  ", 66, "6dB", false},
        {4002, "-3", 570, "-3.0dB", true},
        {5620, "1e400", 420, "12.0dBu", true},  // saturates to the end of the range
        {6000, "1", 48, "1.000", true},
        {6001, "1000", 259, "187", true},
        {6002, "-5", 0, "0", true},
        {9510, "3", 11, "2.0:1", false},  // a ratio reads no text: its own text comes back
    };
    for (const Case& c : kCases) {
        FocusField(c.id);
        EXPECT_TRUE(E(c.id)->IsHighlighted()) << c.id;
        Type(c.id, c.typed);
        h.setFocus();
        const Reports expected = c.reported ? Reports{Cmd(c.id)} : Reports{};
        EXPECT_EQ(Commands(), expected) << c.id << " " << c.typed;
        EXPECT_EQ(E(c.id)->text().toStdString(), c.shown) << c.id << " " << c.typed;
        EXPECT_FALSE(E(c.id)->IsHighlighted()) << c.id;
        EXPECT_EQ(h.SpinOf(c.id)->GetPos(), c.value) << c.id << " " << c.typed;
        // Read: the next focus loss without typing reports nothing.
        FocusField(c.id);
        h.setFocus();
        EXPECT_EQ(Commands(), Reports{}) << c.id;
    }
}

// Until the page reads the value, every focus loss commits and reports again.
TEST_F(NumFields, AnUnreadCommitReportsAgainOnTheNextFocusLoss)
{
    FocusField(5000);
    Type(5000, "3");
    h.setFocus();
    E(5000)->setFocus();
    h.setFocus();
    EXPECT_EQ(Commands(), (Reports{Cmd(5000), Cmd(5000)}));
}

TEST_F(NumFields, ClickingFromOneFieldIntoAnotherReportsTheClickBeforeTheCommit)
{
    FocusField(5000);
    Type(5000, "3");
    Click(E(4500));
    EXPECT_EQ(Commands(), (Reports{Cmd(4500), Cmd(5000)}));
    EXPECT_EQ(E(5000)->text(), "3.0");
    EXPECT_TRUE(E(4500)->hasFocus());
    EXPECT_TRUE(E(4500)->IsHighlighted());
    EXPECT_FALSE(E(5000)->IsHighlighted());
    EXPECT_EQ(E(4500)->selectedText(), E(4500)->text());  // the click selects the whole text
}

TEST_F(NumFields, EnterAndTabGoToThePageWhichMovesTheFocus)
{
    FocusField(5200);
    Type(5200, "440");
    h.TakeReports();
    Key(5200, Qt::Key_Tab);
    EXPECT_EQ(h.TakeReports(), (Reports{Nav(5200, VK_TAB), Nav(5200, VK_RIGHT), Cmd(5200)}));
    EXPECT_TRUE(E(4500)->hasFocus());
    EXPECT_EQ(E(5200)->text(), "440");

    Type(4500, "2");
    h.TakeReports();
    Key(4500, Qt::Key_Return);
    EXPECT_EQ(h.TakeReports(), (Reports{Nav(4500, VK_RETURN), "enter 4500", Cmd(4500)}));
    EXPECT_TRUE(E(5000)->hasFocus());
}

TEST_F(NumFields, KeysArePostedWithoutCtrlOrShift)
{
    FocusField(1004);
    Key(1004, Qt::Key_Right, Qt::ShiftModifier);
    Key(1004, Qt::Key_A, Qt::ControlModifier);
    Key(1004, Qt::Key_5);
    Key(1004, Qt::Key_Right);
    // The page moves on at Right, and the field commits as it loses the focus.
    EXPECT_EQ(h.TakeReports(), (Reports{Nav(1004, '5'), Nav(1004, VK_RIGHT), Cmd(1004)}));
    EXPECT_EQ(E(1004)->text(), "20Hz");
    EXPECT_TRUE(E(2572)->hasFocus());
}

TEST_F(NumFields, ShiftInAReadOnlyFieldIsSwallowed)
{
    E(6001)->SetReadOnly(true);
    FocusField(6001);
    Key(6001, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(h.TakeReports(), Reports{});
    EXPECT_EQ(E(6001)->text(), "35");
}

// Up and Down step through the spin from the field's value; the spin reports, delay steps are
// announced after the report, and the key is posted last.
TEST_F(NumFields, UpAndDownStepByTheSpinsMode)
{
    struct Case {
        int id;
        int start;
        Qt::Key key;
        int value;
        const char* shown;
    };
    const Case kCases[] = {
        {5200, 1000, Qt::Key_Up, 1030, "1030"},  // the grid
        {5200, 1000, Qt::Key_Down, 972, "972"},
        {5200, 20, Qt::Key_Down, 20, "20"},
        {1004, 1000, Qt::Key_Up, 1030, "1030Hz"},
        {1004, 20000, Qt::Key_Up, 20000, "20000Hz"},  // at the end it still reports
        {9510, 10, Qt::Key_Up, 11, "2.0:1"},
        {9510, 11, Qt::Key_Up, 16, "2.5:1"},
        {9510, 11, Qt::Key_Down, 6, "1.5:1"},
        {9510, 1, Qt::Key_Down, 1, "1:1"},
        {5000, 200, Qt::Key_Up, 201, "0.1"},
        {4500, 140, Qt::Key_Down, 139, "0.961"},
        {2572, 0, Qt::Key_Up, 1, "-59dB"},
        {6000, 10, Qt::Key_Up, 11, "0.229"},
        {6001, 1, Qt::Key_Up, 3, "2"},  // 2 still shows 1 cm
        {6002, 48, Qt::Key_Down, 46, "13"},  // 13 inches fit index 46 best
    };
    for (const Case& c : kCases) {
        const FieldSetup* s = nullptr;
        for (const FieldSetup& row : kFieldSetups)
            if (row.editId == c.id) s = &row;
        h.SpinOf(c.id)->SetPos(c.start);
        FocusField(c.id);
        Key(c.id, c.key);
        Reports expected{Cmd(s->spinId)};
        const int delta = c.key == Qt::Key_Up ? 1 : -1;
        if (s->stepMode == kSpinStepDelay) expected.push_back(DelayStep(s->spinId, delta));
        expected.push_back(Nav(c.id, c.key == Qt::Key_Up ? VK_UP : VK_DOWN));
        EXPECT_EQ(h.TakeReports(), expected) << c.id << " from " << c.start;
        EXPECT_EQ(h.SpinOf(c.id)->GetPos(), c.value) << c.id << " from " << c.start;
        EXPECT_EQ(E(c.id)->text().toStdString(), c.shown) << c.id << " from " << c.start;
    }
}

TEST_F(NumFields, ASpinStepsFromItsFieldsValueAndTypedText)
{
    h.SpinOf(4002)->SetPos(300);
    E(4002)->SetValue(500);  // the page set the field directly
    FocusField(4002);
    Key(4002, Qt::Key_Up);
    EXPECT_EQ(h.SpinOf(4002)->GetPos(), 501);

    FocusField(6000);
    Type(6000, "3");
    Key(6000, Qt::Key_Up);
    EXPECT_EQ(h.SpinOf(6000)->GetPos(), 145);
    EXPECT_EQ(E(6000)->text(), "3.021");
}

// A mode set after the range does not step: the pages' set-up gives the mode first.
TEST_F(NumFields, TheRangeCopiesTheFieldsModeAsItIsThen)
{
    CNumEdit edit(5201, &h);
    CNumSpin spin(5241, &h);
    spin.SetBuddy(&edit);
    spin.SetRange32(20, 20000);
    edit.SetMode(NEM_INTEGER);
    EXPECT_EQ(spin.GetStepMode(), NEM_DELAY_MS);
    CNumSpin setUp(5242, &h);
    setUp.SetUpBuddy(&edit, NEM_HZ, 20, 20000);
    EXPECT_EQ(setUp.GetStepMode(), NEM_HZ);
    EXPECT_EQ(edit.text(), "20Hz");  // its lowest value, shown
    EXPECT_EQ(h.SpinOf(5200)->GetStepMode(), NEM_INTEGER);
    EXPECT_EQ(h.SpinOf(1004)->GetStepMode(), NEM_HZ);
    EXPECT_EQ(h.SpinOf(9510)->GetStepMode(), NEM_RATIO);
}

TEST_F(NumFields, ADisabledFieldIsGreyTakesNoTypingAndItsSpinIsInert)
{
    E(5000)->SetEnabled(false);
    EXPECT_EQ(E(5000)->ShownTextColor(), QColor(200, 200, 200));
    Click(E(5000));
    EXPECT_EQ(Commands(), Reports{});
    EXPECT_FALSE(E(5000)->IsHighlighted());  // the click ends in a focus loss
    Type(5000, "7");
    Key(5000, Qt::Key_Up);
    h.setFocus();
    EXPECT_EQ(Commands(), Reports{});
    EXPECT_EQ(E(5000)->text(), "0.0");
    E(5000)->SetEnabled(true);
    EXPECT_EQ(E(5000)->ShownTextColor(), QColor(255, 255, 255));
}

// The limit stops typing; what the program shows is never cut.
TEST_F(NumFields, TheTextLimitStopsTypingOnly)
{
    EXPECT_EQ(E(4002)->text(), "-59.9dB");  // 7 characters in a 6-character field
    EXPECT_EQ(E(5620)->text(), "-30.0dBu");  // 8 in 7
    FocusField(4002);
    Key(4002, Qt::Key_End);
    Type(4002, "1");
    EXPECT_EQ(E(4002)->text(), "-59.9dB");
    E(4002)->selectAll();
    Type(4002, "-123456");
    EXPECT_EQ(E(4002)->text(), "-12345");
    QKeyEvent chinese(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("中"));
    QCoreApplication::sendEvent(E(4002), &chinese);
    EXPECT_EQ(E(4002)->text(), "-12345");
    Key(4002, Qt::Key_Backspace);
    EXPECT_EQ(E(4002)->text(), "-1234");
}

TEST_F(NumFields, ValuesOutOfRangeFromTheProgramAreClampedWithoutAQuestion)
{
    int logged = 0;
    static int* s_pLogged = nullptr;
    s_pLogged = &logged;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (m.contains(QLatin1String("Set Pos Error!"))) ++*s_pLogged;
        });
    h.SpinOf(2572)->SetPos(67);
    h.SpinOf(2572)->SetPos(-5);
    qInstallMessageHandler(previous);
    EXPECT_EQ(logged, 1);  // once per field
    EXPECT_EQ(E(2572)->text(), "OFF");
    h.SpinOf(2572)->SetPos(70);
    EXPECT_EQ(E(2572)->text(), "6dB");

    E(5000)->SetValue(321);  // the field alone ignores it
    EXPECT_EQ(E(5000)->text(), "0.0");
    EXPECT_EQ(Commands(), Reports{});
}

TEST_F(NumFields, ALanguageSwitchRelabelsOffAndTheDelayUnits)
{
    g_bChinese = 1;
    for (const FieldSetup& s : kFieldSetups) E(s.editId)->RelabelOff();
    EXPECT_EQ(E(2572)->text(), QString::fromUtf8("关闭"));
    EXPECT_EQ(E(6001)->text(), "35");
    EXPECT_EQ(E(5000)->text(), "0.0");
    E(6001)->SetMode(NEM_DELAY_CM, "u");
    EXPECT_EQ(E(6001)->text(), QString::fromUtf8("35厘米"));
    // Left without typing, the Chinese OFF stays and nothing is reported.
    FocusField(2572);
    h.setFocus();
    EXPECT_EQ(E(2572)->text(), QString::fromUtf8("关闭"));
    g_bChinese = 0;
    for (const FieldSetup& s : kFieldSetups) E(s.editId)->RelabelOff();
    EXPECT_EQ(E(2572)->text(), "OFF");
    EXPECT_EQ(E(6001)->text(), "35CM");
    EXPECT_EQ(E(6001)->StepButton()->Text(), "35CM");
    EXPECT_EQ(Commands(), Reports{});
}

TEST_F(NumFields, TheOwnersHighlightAndTheFocusReport)
{
    QSignalSpy focus(E(5000), &CNumEdit::FocusStateChanged);
    E(5000)->SetHighlight(true);
    EXPECT_TRUE(E(5000)->IsHighlighted());
    EXPECT_EQ(E(5000)->ShownTextColor(), QColor(0, 0, 0));
    E(5000)->SetHighlight(false);
    FocusField(5000);
    h.setFocus();
    ASSERT_EQ(focus.count(), 2);
    EXPECT_TRUE(focus[0][0].toBool());
    EXPECT_FALSE(focus[1][0].toBool());
}

// The range puts the value at min and leaves the text until the next refresh.
TEST_F(NumFields, ANewRangeKeepsTheTextUntilTheNextRefresh)
{
    h.SpinOf(4002)->SetRange32(0, 100);
    EXPECT_EQ(E(4002)->text(), "-59.9dB");
    EXPECT_EQ(h.SpinOf(4002)->GetPos(), 0);
    E(4002)->RefreshText();
    EXPECT_EQ(E(4002)->text(), "OFF");
}

TEST_F(NumFields, ShowAndHideKeepTheRequestedState)
{
    CNumEdit* e = E(5000);
    EXPECT_TRUE(e->ShowWindow(CNumEdit::SW_HIDE));
    EXPECT_FALSE(e->IsShown());
    EXPECT_TRUE(e->isHidden());
    EXPECT_FALSE(e->ShowWindow(42));  // no such command: nothing changes
    EXPECT_TRUE(e->isHidden());
    EXPECT_FALSE(e->ShowWindow(CNumEdit::SW_SHOW));
    EXPECT_TRUE(e->isVisible());
    // The page's ring passes hidden fields.
    E(4500)->ShowWindow(CNumEdit::SW_HIDE);
    FocusField(5200);
    Key(5200, Qt::Key_Right);
    h.TakeReports();
    EXPECT_TRUE(E(5000)->hasFocus());
}

class StepOverlay : public NumFields {
protected:
    void SetUp() override
    {
        NumFields::SetUp();
        E(6001)->SetReadOnly(true);
        h.SpinOf(6001)->SetPos(1);  // shown 1 cm
        h.TakeReports();
    }
    CSpinBtn* Bar() { return E(6001)->StepButton(); }
    static constexpr QPoint kLeft{5, 9};
    static constexpr QPoint kMiddle{33, 9};
    static constexpr QPoint kRight{60, 9};
    std::vector<std::string> StepReports(int delta) { return {Cmd(6021), DelayStep(6021, delta), Cmd(6001)}; }
};

TEST_F(StepOverlay, LiesOverTheReadOnlyFieldWithItsZones)
{
    EXPECT_TRUE(Bar()->isVisible());
    EXPECT_EQ(Bar()->size(), QSize(66, 18));
    EXPECT_EQ(Bar()->ZoneRect(CSpinBtn::ZoneLeft).right(), 11);
    EXPECT_EQ(Bar()->ZoneRect(CSpinBtn::ZoneMiddle), QRect(12, 0, 42, 18));
    EXPECT_EQ(Bar()->ZoneRect(CSpinBtn::ZoneRight).left(), 54);
    EXPECT_EQ(Bar()->Text(), "1");
    EXPECT_EQ(Bar()->CurrentImageId(), 800);
    E(6001)->SetReadOnly(false);
    EXPECT_FALSE(Bar()->isVisible());
}

TEST_F(StepOverlay, AFirstPressOnlyFocusesTheFieldThenEachPressSteps)
{
    Click(Bar(), kRight);
    EXPECT_EQ(h.TakeReports(), Reports{Cmd(6001)});
    EXPECT_TRUE(E(6001)->hasFocus());
    EXPECT_TRUE(Bar()->IsActive());
    EXPECT_EQ(Bar()->Text(), "1");

    Click(Bar(), kRight);
    EXPECT_EQ(h.TakeReports(), StepReports(+1));
    EXPECT_EQ(Bar()->Text(), "2");
    EXPECT_EQ(Bar()->CurrentImageId(), 803);
    Click(Bar(), kLeft);
    EXPECT_EQ(h.TakeReports(), StepReports(-1));
    EXPECT_EQ(Bar()->Text(), "1");
    Click(Bar(), kMiddle);
    EXPECT_EQ(h.TakeReports(), Reports{Cmd(6001)});
    EXPECT_EQ(Bar()->CurrentImageId(), 802);

    // A double-click is two presses.
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, kRight);  // as the system delivers a double-click
    QTest::mouseDClick(Bar(), Qt::LeftButton, {}, kRight);
    QTest::mouseRelease(Bar(), Qt::LeftButton, {}, kRight);
    EXPECT_EQ(h.SpinOf(6001)->GetPos(), 4);  // 1 -> 3 -> 4: 2 and 3 cm
    EXPECT_EQ(Bar()->Text(), "3");
    h.setFocus();
    EXPECT_FALSE(Bar()->IsActive());
    EXPECT_EQ(Bar()->CurrentImageId(), 800);
}

TEST_F(StepOverlay, TheWheelAndAnInactiveBarStepNothing)
{
    QTest::mouseMove(Bar(), kRight);
    EXPECT_EQ(Bar()->CurrentImageId(), 800);
    FocusField(6001);
    QWheelEvent wheel(QPointF(kRight), Bar()->mapToGlobal(QPointF(kRight)), {}, {0, 120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Bar(), &wheel);
    EXPECT_EQ(h.TakeReports(), Reports{});
    EXPECT_EQ(h.SpinOf(6001)->GetPos(), 1);
}

TEST_F(StepOverlay, HoldingAnEndRepeatsAfterTheDelayUntilReleased)
{
    FocusField(6001);
    Bar()->SetTimings(60000, 10);
    QTest::mousePress(Bar(), Qt::LeftButton, {}, kRight);
    QTest::qWait(30);
    EXPECT_EQ(h.SpinOf(6001)->GetPos(), 3);  // one step; the repeat waits for the delay
    QTest::mouseRelease(Bar(), Qt::LeftButton, {}, kRight);

    Bar()->SetTimings(20, 5);
    QTest::mousePress(Bar(), Qt::LeftButton, {}, kRight);
    QTRY_VERIFY(h.SpinOf(6001)->GetPos() >= 20);
    QTest::mouseRelease(Bar(), Qt::LeftButton, {}, kRight);
    const int stopped = h.SpinOf(6001)->GetPos();
    QTest::qWait(30);
    EXPECT_EQ(h.SpinOf(6001)->GetPos(), stopped);
    // Each step reported and announced in turn.
    const Reports r = h.TakeReports();
    EXPECT_EQ(std::count(r.begin(), r.end(), DelayStep(6021, 1)), std::count(r.begin(), r.end(), Cmd(6021)));
}

// The dynamics dialog's visible spin: the parent hears of a hold at most once per hold period and
// once more on release; a press that changes nothing reports nothing.
TEST_F(NumFields, AVisibleSpinReportsAHoldPeriodicallyAndOnRelease)
{
    CNumSpin* spin = h.SpinOf(9510);
    EXPECT_TRUE(spin->isVisible());
    EXPECT_EQ(spin->geometry().left(), E(9510)->geometry().right() + 1);
    const QPoint up(spin->width() / 2, 3), down(spin->width() / 2, spin->height() - 3);

    spin->SetTimings(60000, 5, 2);
    QTest::mousePress(spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(spin->GetPos(), 16);  // stepped at once, not yet reported
    QTRY_VERIFY(spin->GetPos() >= 60);
    EXPECT_EQ(Commands(), Reports{});
    QTest::mouseRelease(spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(Commands(), Reports{Cmd(9550)});

    spin->SetTimings(10, 5, 2);
    spin->SetPos(1);
    QTest::mousePress(spin, Qt::LeftButton, {}, up);
    QTRY_VERIFY(h.TakeReports().size() >= 1);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, up);

    spin->SetPos(1);
    h.TakeReports();
    QTest::mouseClick(spin, Qt::LeftButton, {}, down);
    EXPECT_EQ(Commands(), Reports{});
    EXPECT_EQ(E(9510)->text(), "1:1");
}

}  // namespace

namespace {

// The limiter curve drives a field pair through its spin and lights its edit.
TEST(NumLimiterFieldTest, TheCurveSetsAndLightsTheField)
{
    CNumEdit edit(5620);
    CNumSpin spin(5650);
    edit.SetMode(NEM_DBU);
    edit.SetStep(0.1);
    edit.SetOffset(30);
    spin.SetBuddy(&edit);
    spin.SetRange32(0, 420);
    NumLimiterField field(spin, edit);
    ILimiterField& curveSide = field;
    curveSide.SetPos(300);
    curveSide.SetHighlight(true);
    EXPECT_EQ(edit.text(), "0.0dBu");
    EXPECT_TRUE(edit.IsHighlighted());
}

}  // namespace
