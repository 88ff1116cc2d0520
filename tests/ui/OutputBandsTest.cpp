// The output page's equaliser bands on the real view: every band command, driven by Qt Test events,
// changes the current output and the other outputs of its link group only; typed, slid and dragged
// values show in the fields and reach the partner; and, linked to the simulated processor, the
// frames the device takes carry them, a drag's frequency in octave steps.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

#include "ScriptedAnswers.h"
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/CFStatic.h"
#include "controls/ComBoxBtn.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "model/Bytes.h"
#include "model/Filter.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/Tables.h"
#include "pages/OutputDlg.h"
#include "pages/OutputPageLayout.h"
#include "ui/LinkedProgram.h"
#include "ui/MessageBox.h"
#include "ui/ShellTestSupport.h"

namespace {

using namespace OutputPageIds;

// Outputs 1 and 2 in one link group, output 3 alone, outputs 5 and 6 a pair.
void LinkTheGroups()
{
    g_LinkGroups[1] = g_LinkGroups[0];
    g_LinkGroups[5] = g_LinkGroups[4];
}

// Drives the page's controls as a user does.
struct PageHands {
    COutputDlg& page;

    template <typename T>
    T* At(int id) const
    {
        return dynamic_cast<T*>(page.Control(id));
    }
    void Type(int id, const char* text) const
    {
        auto* edit = At<CNumEdit>(id);
        page.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.window()));
        edit->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus()) << id;
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
        edit->clearFocus();  // the field commits as it loses the focus
        QCoreApplication::processEvents();
    }
    void Click(int id) const { QTest::mouseClick(page.Control(id), Qt::LeftButton, {}, QPoint(4, 4)); }
    // The thumb of a band's slider dragged by dy pixels and let go.
    void Slide(int band, int dy) const
    {
        auto* slider = At<CBitmapSlider>(5100 + band);
        slider->SetMovingPeriod(1);
        const QPoint from = slider->ThumbRect().center();
        QTest::mousePress(slider, Qt::LeftButton, {}, from);
        QTest::mouseMove(slider, from + QPoint(0, dy));
        QTest::qWait(5);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, from + QPoint(0, dy));
        QCoreApplication::processEvents();
    }
    // Band b's point in the graph dragged to x of the plot and let go.
    void Drag(CFilter& band, int x) const
    {
        CFStatic* graph = page.Graph();
        graph->SetTickInterval(1);
        const Point c = band.GetPointHandle().CenterPoint();
        const QPoint from(c.x, c.y), to(x, c.y);
        QTest::mouseMove(graph, from);
        QTest::mousePress(graph, Qt::LeftButton, {}, from);
        QTest::mouseMove(graph, to);
        QTest::mouseRelease(graph, Qt::LeftButton, {}, to);
    }
    QString Text(int id) const { return At<CNumEdit>(id)->text(); }
};

class OutputBandsPageTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(Start());
        LinkTheGroups();
    }
    COutputDlg& Page() { return View().OutputPage(); }
    CKTV_OutData& Out(int c) { return *View().Data()->GetOutput(c); }
    PageHands Hands() { return {Page()}; }

    // Every output in PEQ mode with bands 1..10 at their places, a gain of +3 dB and Q code 115;
    // band 4 at 500 Hz. The page shows output.
    void Prepare(int output)
    {
        for (int c = 0; c < 6; ++c) {
            CKTV_OutData& o = Out(c);
            o.SetEqBypass(0);
            o.SetGeqMode(0);
            for (int b = 0; b < 10; ++b) {
                CFilter* band = o.GetBand(b);
                band->SetFrequency(b == 3 ? 500 : g_OutputBandFreqs[b], false);
                band->SetBandwidthCode(115);
                band->SetGainCode(230);
            }
        }
        g_CurOutput = output;
        Page().RefreshPage();
    }
    std::vector<int> Values(const std::function<int(CKTV_OutData&)>& read)
    {
        std::vector<int> values;
        for (int c = 0; c < 6; ++c) values.push_back(read(Out(c)));
        return values;
    }

    ScriptedAnswers m_Answers;
};

TEST_F(OutputBandsPageTest, EveryBandCommandChangesTheCurrentOutputsGroupOnly)
{
    using Read = std::function<int(CKTV_OutData&)>;
    const Read frequency = [](CKTV_OutData& o) { return o.GetBand(3)->GetFrequency(); };
    struct Edit {
        const char* name;
        std::function<void(const PageHands&, ScriptedAnswers&)> run;
        Read read;
        int value;  // on every output of the group afterwards
    };
    const Edit kEdits[] = {
        {"frequency typed", [](const PageHands& h, ScriptedAnswers&) { h.Type(5203, "800"); }, frequency, 800},
        {"Q stepped by its spin",
         [](const PageHands& h, ScriptedAnswers&) {
             h.At<CNumEdit>(4503)->setFocus();
             QTest::keyClick(h.At<CNumEdit>(4503), Qt::Key_Up);
             h.At<CNumEdit>(4503)->clearFocus();
         },
         [](CKTV_OutData& o) { return o.GetBand(3)->GetBandwidthCode(); }, 116},
        {"gain typed", [](const PageHands& h, ScriptedAnswers&) { h.Type(5003, "-3.5"); },
         [](CKTV_OutData& o) { return o.GetBand(3)->GetGainCode(); }, 165},
        {"bypass button", [](const PageHands& h, ScriptedAnswers&) { h.Click(5323); },
         [](CKTV_OutData& o) { return o.GetBand(3)->IsBypassed() ? 1 : 0; }, 1},
        {"ALLBYPASS answered Yes",
         [](const PageHands& h, ScriptedAnswers& a) {
             a.answers = {true};
             h.Click(1976);
         },
         [](CKTV_OutData& o) { return o.UpdateAllBypassed(); }, 1},
        {"reset answered Yes",
         [](const PageHands& h, ScriptedAnswers& a) {
             a.answers = {true};
             h.Click(5687);
         },
         frequency, g_OutputBandFreqs[3]},
        {"GEQ answered Yes",
         [](const PageHands& h, ScriptedAnswers& a) {
             a.answers = {true};
             h.Click(5686);
         },
         [](CKTV_OutData& o) { return o.GetGeqMode() * 1000 + o.GetBand(3)->GetFrequency(); },
         1000 + g_OutputBandFreqs[3]},
    };
    struct Current {
        int output;
        std::set<int> group;
    };
    const Current kOutputs[] = {{0, {0, 1}}, {2, {2}}, {4, {4, 5}}};
    for (const Edit& e : kEdits)
        for (const Current& c : kOutputs) {
            SCOPED_TRACE(testing::Message() << e.name << " on output " << c.output + 1);
            Prepare(c.output);
            const std::vector<int> before = Values(e.read);
            ASSERT_NE(before[c.output], e.value);
            e.run(Hands(), m_Answers);
            const std::vector<int> after = Values(e.read);
            for (int o = 0; o < 6; ++o)
                EXPECT_EQ(after[o], c.group.count(o) ? e.value : before[o]) << "output " << o + 1;
        }
}

// The questions come first: a No leaves every band and button as it was.
TEST_F(OutputBandsPageTest, NoToAQuestionChangesNothing)
{
    Prepare(0);
    PageHands h = Hands();
    const std::vector<int> gains = Values([](CKTV_OutData& o) { return o.GetBand(3)->GetGainCode(); });
    struct Case {
        int button;
        const char* question;
    };
    for (const Case& c : {Case{1976, "Whether ByPass All EQ?"}, Case{5687, "Whether the reset All EQ?"},
                          Case{5686, "Whether the PEQ Mode convert to GEQ Mode?"}}) {
        m_Answers.answers = {false};
        h.Click(c.button);
        EXPECT_EQ(m_Answers.texts.back(), QString::fromUtf8(c.question));
    }
    EXPECT_FALSE(h.At<CXPButton>(1976)->IsOn());
    EXPECT_FALSE(h.At<CXPButton>(5686)->IsOn());
    EXPECT_EQ(Values([](CKTV_OutData& o) { return o.GetBand(3)->GetGainCode(); }), gains);
    EXPECT_EQ(Out(0).UpdateAllBypassed(), 0);
    EXPECT_EQ(Out(0).GetGeqMode(), 0);
    EXPECT_TRUE(h.At<CNumEdit>(5203)->IsShown()) << "still the PEQ layout";

    // Bypass all on, every band bypassed on its own: the restore asks nothing and stays on.
    m_Answers.answers = {true};
    h.Click(1976);
    for (int b = 0; b < 10; ++b) Out(0).GetBand(b)->SetBypass(true);
    const size_t asked = m_Answers.texts.size();
    h.Click(1976);
    EXPECT_EQ(m_Answers.texts.size(), asked);
    EXPECT_TRUE(h.At<CXPButton>(1976)->IsOn());
}

// Output 1 with output 2 as its partner: what is typed, slid or dragged shows in the band's fields
// and reaches the partner's band.
TEST_F(OutputBandsPageTest, TypedSlidAndDraggedValuesShowInTheFieldsAndReachThePartner)
{
    Prepare(0);
    PageHands h = Hands();

    // 0.0 dB typed bypasses the band: its button turns on and the field shows "0.0".
    h.Type(5002, "0");
    EXPECT_TRUE(Out(0).GetBand(2)->IsBypassed());
    EXPECT_TRUE(Out(1).GetBand(2)->IsBypassed());
    EXPECT_TRUE(h.At<CXPButton>(5322)->IsOn());
    EXPECT_EQ(h.Text(5002), QStringLiteral("0.0"));
    // Pressed again at 0.0 dB the band stays bypassed.
    h.Click(5322);
    EXPECT_TRUE(Out(0).GetBand(2)->IsBypassed());
    EXPECT_TRUE(h.At<CXPButton>(5322)->IsOn());

    // Band 5's slider pulled up: the gain follows; the field takes the focus when it is let go.
    h.Slide(4, -30);
    const int gain = Out(0).GetBand(4)->GetGainCode();
    EXPECT_GT(gain, 230);
    EXPECT_EQ(gain, h.At<CBitmapSlider>(5104)->GetValue());
    EXPECT_EQ(Out(1).GetBand(4)->GetGainCode(), gain);
    EXPECT_EQ(h.At<CNumSpin>(5044)->GetPos(), gain);
    EXPECT_TRUE(h.At<CNumEdit>(5004)->hasFocus());
    EXPECT_TRUE(h.At<CNumEdit>(5004)->IsHighlighted());

    // Band 6 dragged to the right in the graph: its fields show the new values, the partner has
    // them too, and the gain field takes the focus after the release.
    CFilter& band = *Out(0).GetBand(5);
    const int before = band.GetFrequency();
    h.Drag(band, band.GetPointHandle().CenterPoint().x + 150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.At<CNumEdit>(5005)->hasFocus(); }, 2000));
    EXPECT_GT(band.GetFrequency(), before);
    EXPECT_EQ(h.At<CNumSpin>(5245)->GetPos(), band.GetFrequency());
    EXPECT_EQ(h.At<CNumSpin>(4545)->GetPos(), band.GetBandwidthCode());
    EXPECT_EQ(h.At<CNumSpin>(5045)->GetPos(), band.GetGainCode());
    const CFilter& partner = *Out(1).GetBand(5);
    EXPECT_EQ(partner.GetFrequency(), band.GetFrequency());
    EXPECT_EQ(partner.GetBandwidthCode(), band.GetBandwidthCode());
    EXPECT_EQ(partner.GetGainCode(), band.GetGainCode());
    EXPECT_EQ(Out(2).GetBand(5)->GetFrequency(), before) << "output 3 is in no group";
    EXPECT_FALSE(Page().Graph()->m_bPostAfterRelease);
}

// Output 5 with output 6 as its partner: the high-pass dragged to 20 Hz is off; a click in a field
// or on the shelf list without a new value only moves the highlight.
TEST_F(OutputBandsPageTest, CrossoverDragsAndClicksOnTheEightBandLayout)
{
    for (int c : {3, 4, 5}) Out(c).GetHighPass()->SetFrequency(200, false);
    for (int c : {4, 5}) Out(c).GetBand(7)->SetEqType(FILTER_HIGH_SHELF);
    Prepare(4);
    PageHands h = Hands();
    ASSERT_TRUE(h.At<CBitButton>(IDC_HPF_ON)->GetCheck());

    CFilter& hpf = *Out(4).GetHighPass();
    h.Drag(hpf, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.At<CNumEdit>(IDC_HPF_FREQ)->hasFocus(); }, 2000));
    EXPECT_EQ(hpf.GetFrequency(), 20);
    EXPECT_EQ(Out(5).GetHighPass()->GetFrequency(), 20);
    EXPECT_EQ(Out(3).GetHighPass()->GetFrequency(), 200) << "output 4 is in no group";
    EXPECT_FALSE(h.At<CBitButton>(IDC_HPF_ON)->GetCheck());
    EXPECT_EQ(Page().HighPassState().m_Restore[4], 20);
    EXPECT_EQ(h.At<CNumSpin>(IDC_HPF_SPIN)->GetPos(), 20);
    EXPECT_EQ(Page().LitField(), h.At<CNumEdit>(IDC_HPF_FREQ));
    EXPECT_EQ(Page().LitLabel(), nullptr);

    // A click in band 3's Q field selects the band and changes nothing.
    const int q = Out(4).GetBand(2)->GetBandwidthCode();
    h.Click(4502);
    EXPECT_EQ(Out(4).GetBand(2)->GetBandwidthCode(), q);
    EXPECT_EQ(Page().LitLabel(), h.At<CFontStatic>(5282));
    EXPECT_EQ(Page().LitField(), h.At<CNumEdit>(4502));

    // The last band's shelf list clicked with a new slope: band 8 of both outputs takes it.
    auto* list = h.At<CComBoxBtn>(2825);
    ASSERT_TRUE(list->isVisibleTo(&Page()));
    list->SetCurSel(2);
    h.Click(2825);
    EXPECT_EQ(Out(4).GetBand(7)->GetSlope(), 2);
    EXPECT_EQ(Out(5).GetBand(7)->GetSlope(), 2);
    EXPECT_EQ(Out(3).GetBand(7)->GetSlope(), 0);
    EXPECT_EQ(Page().LitLabel(), h.At<CFontStatic>(5287));
    EXPECT_EQ(Page().LitField(), nullptr);
}

// A FakeHid that keeps, after every report, the frequency the device holds for band 6 of output 1.
class WatchingHid : public FakeHid {
public:
    WatchingHid(FakeHidBus& bus, DeviceSimulator& device) : FakeHid(bus), m_Device(device) {}
    bool Write(const uint8_t* report) override
    {
        const bool ok = FakeHid::Write(report);
        const DeviceSimulator::Scene scene = m_Device.GetScene(0);
        const int hz = GetU16(scene.data() + OutputBlockOffset(0) + kRecordSize * 5, kBandRecFrequency);
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Held.empty() || m_Held.back() != hz) m_Held.push_back(hz);
        return ok;
    }
    std::vector<int> Held()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Held;
    }

private:
    DeviceSimulator& m_Device;
    std::mutex m_Mutex;
    std::vector<int> m_Held;
};

class OutputBandsDeviceTest : public LinkedProgramTest {
protected:
    void SetUp() override
    {
        LinkedProgramTest::SetUp();
        // The device's outputs hold the program's defaults in PEQ mode; its fill pattern would
        // put every band out of range.
        CKTV_Data defaults;
        PutOutputsOnDevice(defaults);
        ResetModelState();
        auto hid = std::make_unique<WatchingHid>(m_Bus, m_Device);
        m_pWatch = hid.get();
        m_pHid = std::move(hid);
        m_Bus.Plug(&m_Device);
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Online());
        View().ShowPage(1, 1);
        ASSERT_TRUE(RunUntil([&] { return Page().isEnabled() && !g_bTransferActive; }));
        LinkTheGroups();
    }
    COutputDlg& Page() { return View().OutputPage(); }
    CKTV_OutData& Out(int c) { return *View().Data()->GetOutput(c); }
    // Band b's record as the device holds it on output c: frequency, gain code, Q code.
    std::array<int, 3> DeviceBand(int c, int b)
    {
        const DeviceSimulator::Scene scene = m_Device.GetScene(0);
        const uint8_t* record = scene.data() + OutputBlockOffset(c) + kRecordSize * b;
        return {GetU16(record, kBandRecFrequency), GetU16(record, kBandRecGain) - kBandGainFieldOffset,
                GetU16(record, kBandRecBandwidth)};
    }
    bool Arrived(int b, std::array<int, 3> values)
    {
        return RunUntil([&] { return DeviceBand(0, b) == values && DeviceBand(1, b) == values; });
    }
    static std::array<int, 3> Of(const CFilter& f) { return {f.GetFrequency(), f.GetGainCode(), f.GetBandwidthCode()}; }

    WatchingHid* m_pWatch = nullptr;
    ScriptedAnswers m_Answers;
};

TEST_F(OutputBandsDeviceTest, TypedSlidAndDraggedBandsArriveAtTheDeviceForBothOutputsOfTheGroup)
{
    ASSERT_EQ(g_CurOutput, 0);
    PageHands h{Page()};
    h.Type(5203, "1234");
    h.Type(5003, "4.5");
    EXPECT_EQ(Out(1).GetBand(3)->GetGainCode(), 245);
    EXPECT_TRUE(Arrived(3, {1234, 245, Out(0).GetBand(3)->GetBandwidthCode()}));

    auto* slider = h.At<CBitmapSlider>(5104);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Arrived(4, Of(*Out(0).GetBand(4))));

    // Band 6 from 100 Hz dragged far up in one move: the device takes it an octave at a time.
    h.Type(5205, "100");
    ASSERT_TRUE(Arrived(5, Of(*Out(0).GetBand(5))));
    CFilter& band = *Out(0).GetBand(5);
    const size_t from = m_pWatch->Held().size() - 1;
    h.Drag(band, Page().Graph()->PlotRect().right - 40);
    ASSERT_TRUE(RunUntil([&] { return h.At<CNumEdit>(5005)->hasFocus(); }));
    ASSERT_GT(band.GetFrequency(), 3200);
    EXPECT_TRUE(Arrived(5, Of(band)));
    const std::vector<int> held = m_pWatch->Held();
    ASSERT_EQ(held[from], 100);
    std::vector<int> steps(held.begin() + static_cast<long>(from), held.end());
    EXPECT_GE(steps.size(), 5u) << "100 Hz to above 3200 Hz is more than four octaves";
    for (size_t k = 1; k < steps.size(); ++k) {
        EXPECT_GT(steps[k], steps[k - 1]) << k;
        EXPECT_LE(steps[k], 2 * steps[k - 1]) << k;
    }
    EXPECT_EQ(steps.back(), band.GetFrequency());
}

}  // namespace
