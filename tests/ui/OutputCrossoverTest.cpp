// The output page's crossover driven through its real controls: the frequency fields, the slope
// and on buttons, the hidden family lists (by the wheel, which is all that reaches them), the edge
// bands' shape buttons and shelf lists. The model holds outputs 1 and 2 in one link group, output 3
// alone and outputs 5 and 6 as a mirrored pair (OutputRulesFixture).

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <memory>

#include "LinkedProgram.h"
#include "OutputPageSetup.h"
#include "OutputRulesFixture.h"
#include "RecordingViewActions.h"
#include "app/TavrinView.h"
#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/DropListBox.h"
#include "controls/DropListWnd.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "link/LinkReset.h"
#include "model/Filter.h"
#include "model/KTV_OutData.h"
#include "pages/OutputDlg.h"
#include "pages/OutputPageLayout.h"
#include "pages/rules/BandLayout.h"

namespace {

using namespace OutputPageIds;
constexpr int S = kSame;

class OutputCrossoverTest : public OutputRulesTest {
protected:
    void SetUp() override
    {
        m_pPage.reset();
        ResetLinkState();
        OutputRulesTest::SetUp();
        // 12 dB/oct everywhere, so that every family list is on.
        for (int c = 0; c < 6; ++c)
            for (CFilter* f : {Out(c).GetHighPass(), Out(c).GetLowPass()}) f->SetSlope(1, false);
        m_pPage = OpenOutputPage(Data(), &m_View);
    }
    void TearDown() override { m_pPage.reset(); }

    COutputDlg& Page() { return *m_pPage; }
    template <typename T>
    T* Get(int id)
    {
        return dynamic_cast<T*>(Page().Control(id));
    }
    QString Text(int id) { return Get<CNumEdit>(id)->text(); }
    bool Checked(int id) { return Get<CBitButton>(id)->GetCheck(); }
    bool Shown(int id) { return Page().Control(id)->isVisibleTo(&Page()); }
    void Select(int output) { Page().SelectChannel(output); }
    // Types into a field and leaves it with Escape, which commits it.
    void Type(int id, const char* text)
    {
        CNumEdit* edit = Get<CNumEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    void Click(int id) { static_cast<QAbstractButton*>(Page().Control(id))->click(); }
    // One wheel notch down on a drop list (the next item), which it reports as a pick.
    void WheelDown(int id)
    {
        const QPointF at(5, 5);
        QWheelEvent wheel(at, at, {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Page().Control(id), &wheel);
        QCoreApplication::processEvents();
    }
    // Opens a shown drop list and clicks its row.
    void Pick(int id, int row)
    {
        auto* list = Get<CComBoxBtn>(id);
        QTest::mouseClick(list, Qt::LeftButton, {}, {5, 5});
        CDropListBox* box = list->DropList()->List();
        const QRect item = box->visualItemRect(box->item(row));
        QCursor::setPos(box->viewport()->mapToGlobal(item.center()));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, item.center());
        QCoreApplication::processEvents();
    }

    RecordingViewActions m_View;
    std::unique_ptr<COutputDlg> m_pPage;
};

int HpfHz(CKTV_OutData& o)
{
    return o.GetHighPass()->GetFrequency();
}
int LpfHz(CKTV_OutData& o)
{
    return o.GetLowPass()->GetFrequency();
}
int HpfFamily(CKTV_OutData& o)
{
    return o.GetHighPass()->GetFamily();
}
int LpfSlope(CKTV_OutData& o)
{
    return o.GetLowPass()->GetSlope();
}

TEST_F(OutputCrossoverTest, EditsOnThePageReachTheLinkGroupOnly)
{
    const auto hpf = [this](int output) {
        return [this, output](CKTV_Data&) {
            Select(output);
            Type(IDC_HPF_FREQ, "500");
        };
    };
    const auto lpf = [this](int output) {
        return [this, output](CKTV_Data&) {
            Select(output);
            Type(IDC_LPF_FREQ, "3000");
        };
    };
    const auto family = [this](int output) {
        return [this, output](CKTV_Data&) {
            Select(output);
            WheelDown(IDC_HPF_FAMILY);  // Linkwitz-Riley to Bessel
        };
    };
    const auto slope = [this](int output, int button) {
        return [this, output, button](CKTV_Data&) {
            Select(output);
            Click(button);
        };
    };
    const EditCase kCases[] = {
        {"HPF on output 1", hpf(0), HpfHz, {500, 500, S, S, S, S}},
        {"HPF on output 3", hpf(2), HpfHz, {S, S, 500, S, S, S}},
        {"HPF on output 5", hpf(4), HpfHz, {S, S, S, S, 500, 500}},
        {"LPF on output 1", lpf(0), LpfHz, {3000, 3000, S, S, S, S}},
        {"LPF on output 3", lpf(2), LpfHz, {S, S, 3000, S, S, S}},
        {"LPF on output 5", lpf(4), LpfHz, {S, S, S, S, 3000, 3000}},
        {"family on output 1", family(0), HpfFamily, {1, 1, S, S, S, S}},
        {"family on output 3", family(2), HpfFamily, {S, S, 1, S, S, S}},
        {"family on output 5", family(4), HpfFamily, {S, S, S, S, 1, 1}},
        {"LPF 6 dB/oct on output 1", slope(0, IDC_LPF_SLOPE_6), LpfSlope, {0, 0, S, S, S, S}},
        {"LPF 6 dB/oct on output 3", slope(2, IDC_LPF_SLOPE_6), LpfSlope, {S, S, 0, S, S, S}},
        {"LPF 24 dB/oct on output 5", slope(4, IDC_LPF_SLOPE_24), LpfSlope, {S, S, S, S, 3, 3}},
    };
    for (const EditCase& c : kCases) ExpectEdit(c);
}

// What the field shows is what the filter holds, and the on button follows it.
TEST_F(OutputCrossoverTest, TweeterAndOrderRulesAtTheirLimitsShowInTheField)
{
    struct Case {
        const char* name;
        int type;
        int hpfBefore, lpfBefore;
        int field;
        const char* typed;
        const char* shown;
        int hpfAfter, lpfAfter;
        bool hpfOn, lpfOn;
    };
    const Case kCases[] = {
        {"tweeter 500 -> 1000", 1, 20, 20000, IDC_HPF_FREQ, "500", "1000Hz", 1000, 20000, true, false},
        {"tweeter at 1000: 800 shows 1000", 19, 1000, 20000, IDC_HPF_FREQ, "800", "1000Hz", 1000, 20000, true, false},
        {"tweeter under an 800 Hz LPF", 13, 20, 800, IDC_HPF_FREQ, "500", "800Hz", 800, 800, true, true},
        {"other type takes 500", 2, 20, 20000, IDC_HPF_FREQ, "500", "500Hz", 500, 20000, true, false},
        {"HPF above the LPF", 0, 20, 3000, IDC_HPF_FREQ, "5000", "3000Hz", 3000, 3000, true, true},
        {"HPF at 20 is off", 0, 80, 20000, IDC_HPF_FREQ, "20", "20Hz", 20, 20000, false, false},
        {"HPF up to an open LPF", 0, 20, 20000, IDC_HPF_FREQ, "20000", "20000Hz", 20000, 20000, true, false},
        {"LPF below the HPF", 0, 1000, 20000, IDC_LPF_FREQ, "500", "1000Hz", 1000, 1000, true, true},
        {"LPF equal to the HPF", 0, 1000, 5000, IDC_LPF_FREQ, "1000", "1000Hz", 1000, 1000, true, true},
        {"LPF at 20000 is off", 0, 20, 5000, IDC_LPF_FREQ, "20000", "20000Hz", 20, 20000, false, false},
        {"no tweeter rule on the LPF", 1, 20, 20000, IDC_LPF_FREQ, "500", "500Hz", 20, 500, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_SpeakerMap.channelType[2] = static_cast<uint8_t>(c.type);
        Out(2).GetHighPass()->SetFrequency(c.hpfBefore, false);
        Out(2).GetLowPass()->SetFrequency(c.lpfBefore, false);
        Select(2);
        Type(c.field, c.typed);
        EXPECT_EQ(Text(c.field), QString::fromUtf8(c.shown));
        EXPECT_EQ(HpfHz(Out(2)), c.hpfAfter);
        EXPECT_EQ(LpfHz(Out(2)), c.lpfAfter);
        EXPECT_EQ(Checked(IDC_HPF_ON), c.hpfOn);
        EXPECT_EQ(Checked(IDC_LPF_ON), c.lpfOn);
    }
    // The fields are wide enough for their widest text, in both languages.
    for (int language : {0, 1}) {
        g_bChinese = language;
        Page().ApplyLanguage();
        for (int id : {IDC_HPF_FREQ, IDC_LPF_FREQ}) {
            CNumEdit* field = Get<CNumEdit>(id);
            field->setText(QStringLiteral("20000Hz"));
            // A line edit keeps two pixels each side and one for the cursor.
            EXPECT_LE(QFontMetrics(field->font()).horizontalAdvance(field->text()) + 5, field->width()) << id;
        }
    }
    g_bChinese = 0;
}

TEST_F(OutputCrossoverTest, ShapeButtonsMoveAShelfToItsSideOf2000HzOnTheGroup)
{
    // Band 1 of output 1 as a low shelf: to 2000 Hz, its slope list over the Q field, focused.
    const Read shape = [](CKTV_OutData& o) { return o.GetBand(0)->GetType() * 100000 + o.GetBand(0)->GetFrequency(); };
    Out(0).GetBand(0)->SetFrequency(5000, false);
    Out(1).GetBand(0)->SetFrequency(5000, false);
    std::vector<int> expected = Values(shape);
    expected[0] = expected[1] = 102000;
    Page().RefreshPage();
    Click(2818);
    EXPECT_EQ(Out(0).GetBand(0)->GetType(), FILTER_LOW_SHELF);
    EXPECT_EQ(Text(5200), QStringLiteral("2000"));
    EXPECT_TRUE(Shown(2823));
    EXPECT_FALSE(Shown(4500));
    EXPECT_TRUE(Checked(2818));
    EXPECT_FALSE(Checked(2820));
    EXPECT_TRUE(Page().Control(2823)->hasFocus());
    EXPECT_EQ(Values(shape), expected);

    // Its slope picked in the list reaches the group.
    Pick(2823, 2);
    EXPECT_EQ(Values([](CKTV_OutData& o) { return int(o.GetBand(0)->GetSlopeCode()); }),
              (std::vector<int>{2, 2, 0, 0, 0, 0}));

    // The same shape again does nothing at all: output 2, put back by hand, is not copied to.
    Out(1).GetBand(0)->SetEqType(FILTER_PEQ);
    Click(2818);
    EXPECT_EQ(Out(1).GetBand(0)->GetType(), FILTER_PEQ);

    // Back to peaking it stays at 2000 Hz and the Q field shows the band's Q again.
    Out(0).GetBand(0)->SetBandwidthCode(100);
    Click(2820);
    EXPECT_EQ(Out(0).GetBand(0)->GetType(), FILTER_PEQ);
    EXPECT_EQ(Out(0).GetBand(0)->GetFrequency(), 2000);
    EXPECT_TRUE(Shown(4500));
    EXPECT_FALSE(Shown(2823));
    EXPECT_EQ(Get<CNumSpin>(4540)->GetPos(), 100);

    // The last band: band 10 of output 1 with list 2824, band 8 of output 5 with list 2825; the
    // partner's band is a high shelf too.
    struct Last {
        int output, band, list, partner;
    };
    for (const Last& l : {Last{0, 9, 2824, 1}, Last{4, 7, 2825, 5}}) {
        SCOPED_TRACE(l.output);
        for (int c : {l.output, l.partner}) Out(c).GetBand(l.band)->SetFrequency(1000, false);
        Select(l.output);
        Click(2822);
        EXPECT_EQ(Text(5200 + l.band), QStringLiteral("2000"));
        EXPECT_TRUE(Shown(l.list));
        EXPECT_FALSE(Shown(4500 + l.band));
        EXPECT_EQ(Out(l.partner).GetBand(l.band)->GetType(), FILTER_HIGH_SHELF);
        EXPECT_EQ(Out(l.partner).GetBand(l.band)->GetFrequency(), 2000);
        Pick(l.list, 3);
        EXPECT_EQ(Out(l.partner).GetBand(l.band)->GetSlopeCode(), 3);
        Click(2821);
        EXPECT_TRUE(Shown(4500 + l.band));
        EXPECT_EQ(Out(l.partner).GetBand(l.band)->GetType(), FILTER_PEQ);
    }
}

TEST_F(OutputCrossoverTest, SlopeButtonsStandInForTheListAndSixDbHasNoFamily)
{
    g_LinkGroups[3] = g_LinkGroups[4];  // output 4 joins the pair of outputs 5 and 6
    Select(4);
    auto* family = Get<CComBoxBtn>(IDC_HPF_FAMILY);
    WheelDown(IDC_HPF_FAMILY);
    ASSERT_EQ(HpfFamily(Out(4)), FAMILY_BESSEL);

    // 6 dB/oct: the family list is off and reads "NULL"; the Bessel filters become Butterworth.
    Click(IDC_HPF_SLOPE_6);
    EXPECT_EQ(Values([](CKTV_OutData& o) { return o.GetHighPass()->GetSlope() * 10 + o.GetHighPass()->GetFamily(); }),
              (std::vector<int>{10, 10, 10, 2, 2, 2}));
    EXPECT_EQ(Get<CComBoxBtn>(IDC_HPF_SLOPE)->GetCurSel(), 0);
    EXPECT_EQ(family->ShownText(), QStringLiteral("NULL"));
    for (int id : {IDC_HPF_SLOPE_6, IDC_HPF_SLOPE_12, IDC_HPF_SLOPE_18, IDC_HPF_SLOPE_24})
        EXPECT_EQ(Checked(id), id == IDC_HPF_SLOPE_6) << id;

    // 24 dB/oct: the family list is back with Butterworth; output 4 takes the 12 dB/oct it offers.
    Click(IDC_HPF_SLOPE_24);
    EXPECT_EQ(family->ShownText(), QStringLiteral("Butter_W"));
    EXPECT_EQ(Values([](CKTV_OutData& o) { return o.GetHighPass()->GetSlope(); }),
              (std::vector<int>{1, 1, 1, 1, 3, 3}));
    EXPECT_TRUE(Checked(IDC_HPF_SLOPE_24));
    EXPECT_FALSE(Checked(IDC_HPF_SLOPE_6));

    // On output 2 only 6 and 12 dB/oct are offered; 12 again changes nothing and stays checked.
    Select(1);
    EXPECT_FALSE(Shown(IDC_HPF_SLOPE_18));
    EXPECT_FALSE(Shown(IDC_LPF_SLOPE_24));
    Out(0).GetHighPass()->SetSlope(0, false);
    Click(IDC_HPF_SLOPE_12);
    EXPECT_EQ(Out(0).GetHighPass()->GetSlope(), 0) << "output 1 is not copied to";
    EXPECT_TRUE(Checked(IDC_HPF_SLOPE_12));

    // A type change's refresh brings every crossover control in line with the model.
    Out(1).GetLowPass()->SetSlope(0, false);
    Out(1).GetHighPass()->SetFrequency(300, false);
    Page().RefreshCrossoverControls();
    EXPECT_TRUE(Checked(IDC_LPF_SLOPE_6));
    EXPECT_EQ(Get<CComBoxBtn>(IDC_LPF_FAMILY)->ShownText(), QStringLiteral("NULL"));
    EXPECT_EQ(Text(IDC_HPF_FREQ), QStringLiteral("300Hz"));
    EXPECT_TRUE(Checked(IDC_HPF_ON));
}

TEST_F(OutputCrossoverTest, OnButtonsSwitchOffAndBackToTheFrequencyTyped)
{
    // Nothing typed yet on output 3: the high-pass has nothing to switch on to.
    Select(2);
    Click(IDC_HPF_ON);
    EXPECT_EQ(HpfHz(Out(2)), 20);
    EXPECT_FALSE(Checked(IDC_HPF_ON));

    Select(0);
    Type(IDC_HPF_FREQ, "80");
    Type(IDC_LPF_FREQ, "5000");
    struct Step {
        int button;
        int hpf, lpf;
        const char* hpfText;
        bool hpfOn, lpfOn;
    };
    const Step steps[] = {
        {IDC_HPF_ON, 20, 5000, "20Hz", false, true},
        {IDC_HPF_ON, 80, 5000, "80Hz", true, true},
        {IDC_LPF_ON, 80, 20000, "80Hz", true, false},
        {IDC_LPF_ON, 80, 5000, "80Hz", true, true},
    };
    for (const Step& s : steps) {
        Click(s.button);
        EXPECT_EQ(Values(HpfHz), (std::vector<int>{s.hpf, s.hpf, 20, 20, 20, 20}));
        EXPECT_EQ(Values(LpfHz), (std::vector<int>{s.lpf, s.lpf, 20000, 20000, 20000, 20000}));
        EXPECT_EQ(Text(IDC_HPF_FREQ), QString::fromUtf8(s.hpfText));
        EXPECT_EQ(Checked(IDC_HPF_ON), s.hpfOn);
        EXPECT_EQ(Checked(IDC_LPF_ON), s.lpfOn);
    }

    // A tweeter cannot go off: the rule keeps it at 1000 Hz and the button stays on.
    g_SpeakerMap.channelType[2] = 7;
    Select(2);
    Type(IDC_HPF_FREQ, "1000");
    Click(IDC_HPF_ON);
    EXPECT_EQ(HpfHz(Out(2)), 1000);
    EXPECT_EQ(Text(IDC_HPF_FREQ), QStringLiteral("1000Hz"));
    EXPECT_TRUE(Checked(IDC_HPF_ON));
}

// A high-pass typed on the page of the whole program arrives in the device's live scene.
using OutputCrossoverDeviceTest = LinkedProgramTest;

TEST_F(OutputCrossoverDeviceTest, ATypedHighPassReachesTheDevice)
{
    const size_t record = OutputBlockOffset(0) + kRecordSize * CKTV_OutData::kCrossoverRecord;
    DeviceSimulator::Scene live = m_Device.GetScene(0);
    CrossoverRecord crossover = CrossoverRecord::FromBytes(live.data() + record);
    crossover.hpfFrequency = 80;
    crossover.lpfFrequency = 20000;
    crossover.ToBytes(live.data() + record);
    m_Device.SetScene(0, live);
    m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Online());
    // The transfer window that held the view disabled during the read is gone.
    ASSERT_TRUE(RunUntil([&] { return View().isEnabled(); }));
    COutputDlg& page = View().OutputPage();
    View().ShowPage(1, 1);
    QApplication::setActiveWindow(View().window());
    auto* field = dynamic_cast<CNumEdit*>(page.Control(IDC_HPF_FREQ));
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "5000");
    QTest::keyClick(field, Qt::Key_Escape);
    ASSERT_EQ(field->text(), QStringLiteral("5000Hz"));
    // The link moves the sent frequency by at most an octave a frame, so it arrives in steps.
    const auto deviceHpf = [&] {
        const DeviceSimulator::Scene scene = m_Device.GetScene(0);
        return CrossoverRecord::FromBytes(scene.data() + record).hpfFrequency;
    };
    EXPECT_TRUE(RunUntil([&] { return deviceHpf() == 5000; })) << deviceHpf();
}

// Every band control of the page where the band layout puts it, shown as it says, for the
// current output's state.
void ExpectBandControlsPlaced(COutputDlg& page)
{
    CKTV_OutData& out = *page.m_pModel->GetOutput(g_CurOutput);
    const int count = OutputBandCount(g_CurOutput);
    const BandLayoutState state{count, out.GetGeqMode() != 0, out.GetBand(0)->GetType(),
                                out.GetBand(count - 1)->GetType()};
    for (const BandControlPlace& place : LayoutBandControls(OutputBandGrid(), state)) {
        const QWidget* control = page.Control(place.id);
        EXPECT_EQ(control->geometry(), place.rect) << place.id;
        EXPECT_EQ(control->isVisibleTo(&page), place.shown) << place.id;
    }
}

// The device holds a low shelf of 12 dB on band 1 of output 1 when the program starts: the read
// runs while the window is disabled under its progress, and the shelf list still shows the slope,
// in the Q field's place; every path then places the band controls the same way.
TEST_F(OutputCrossoverDeviceTest, ARestartWithALowShelfShowsItsSlopeInTheQFieldsPlace)
{
    CKTV_Data held;
    CFilter* band = held.GetOutput(0)->GetBand(0);
    band->SetFrequency(100, false);
    band->SetType(FILTER_LOW_SHELF);
    band->SetSlope(1, false);
    PutOutputsOnDevice(held);
    ResetModelState();
    m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Online());
    ASSERT_TRUE(RunUntil([&] { return View().isEnabled(); }));
    COutputDlg& page = View().OutputPage();
    ASSERT_TRUE(page.isVisible());
    ASSERT_EQ(page.m_pModel->GetOutput(0)->GetBand(0)->GetType(), FILTER_LOW_SHELF);
    auto* list = dynamic_cast<CComBoxBtn*>(page.Control(2823));
    EXPECT_EQ(list->ShownText(), QStringLiteral("12dB"));
    EXPECT_FALSE(list->geometry().intersects(page.Control(4501)->geometry()));
    {
        SCOPED_TRACE("start");
        ExpectBandControlsPlaced(page);
    }
    const auto click = [&](int id) { static_cast<QAbstractButton*>(page.Control(id))->click(); };
    const std::pair<const char*, std::function<void()>> paths[] = {
        {"shape to peaking", [&] { click(2820); }},
        {"shape to shelf", [&] { click(2818); }},
        {"hover over the list and away",
         [&] {
             QTest::mouseMove(list, {5, 5});
             QTest::mouseMove(page.Control(5200), {5, 5});
         }},
        {"last band to shelf", [&] { click(2822); }},
        {"refresh", [&] { page.RefreshPage(); }},
        {"window disabled and enabled",
         [&] {
             View().window()->setEnabled(false);
             View().window()->setEnabled(true);
         }},
        {"output 5", [&] { page.SelectChannel(4); }},
        {"output 5 to shelf", [&] { click(2822); }},
        {"output 1 again", [&] { page.SelectChannel(0); }},
    };
    for (const auto& [name, path] : paths) {
        SCOPED_TRACE(name);
        path();
        QCoreApplication::processEvents();
        ExpectBandControlsPlaced(page);
    }
    EXPECT_EQ(list->ShownText(), QStringLiteral("12dB"));
}

}  // namespace
