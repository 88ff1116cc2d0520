#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <memory>
#include <vector>

#include "controls/CFStatic.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/ModelState.h"
#include "model/TextPair.h"
#include "platform/Messages.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"

namespace {

// 600 x 240 plot inside the 40/10/10/20 margins.
constexpr QSize kGraphSize{650, 270};
const QColor kFrame(149, 149, 149), kGridColour(100, 100, 100), kArea(68, 86, 98), kRed(255, 0, 0);

class RecordingOwner : public MessageTarget {
public:
    struct Message {
        unsigned id;
        uintptr_t band;
        intptr_t source;
    };
    intptr_t OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override
    {
        m_Messages.push_back({message, wParam, lParam});
        return 0;
    }
    std::vector<Message> m_Messages;
};

// A band at a place of its own: band i an octave above band i - 1, +6 dB.
void PlaceBand(CFilter& band, int hz, int gainCode = 260)
{
    band.SetFrequency(hz, false);
    band.SetBandwidthCode(95);
    band.SetGainCode(gainCode);
}

class CFStaticTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        g_UiMode = 1;
        g_LineSet = 1;
        SkinStore::Instance().SetSource(nullptr);
        m_pModel = std::make_unique<CKTV_Data>();
        m_pGraph = std::make_unique<CFStatic>(4000);
        m_pGraph->resize(kGraphSize);
        m_pGraph->show();  // the pointer reaches shown windows only
        m_pGraph->SetOwnerWnd(m_Owner.Port());
    }
    void TearDown() override
    {
        m_pGraph.reset();
        m_pModel.reset();
        g_bChinese = 0;
    }

    // Output i (or music input i) with bands 1..10 an octave apart from 25 Hz.
    void ShowOutput(int i)
    {
        m_pGraph->Attach(m_pModel.get(), CFStatic::kAttachOutput);
        for (int b = 0; b < 10; ++b) PlaceBand(*Out(i).GetBand(b), 25 << b);
        m_pGraph->SelectOutput(i);
        m_pGraph->SetGraphMode(GRAPH_OUTPUT);
    }
    void ShowMusic(int i)
    {
        m_pGraph->Attach(m_pModel.get(), CFStatic::kAttachMusic);
        for (int b = 0; b < 15; ++b) PlaceBand(*m_pModel->GetMusic(i)->GetBand(b), b < 10 ? 25 << b : 300 + 100 * b);
        m_pGraph->SelectMusicInput(i);
        m_pGraph->SetGraphMode(GRAPH_MUSIC);
    }
    CKTV_OutData& Out(int i) { return *m_pModel->GetOutput(i); }
    QImage Shot() { return m_pGraph->grab().toImage(); }

    static QPoint At(Point p) { return {p.x, p.y}; }
    static QPoint Centre(const Rect& r) { return At(r.CenterPoint()); }
    void Move(QPoint p) { QTest::mouseMove(m_pGraph.get(), p); }
    void Press(QPoint p) { QTest::mousePress(m_pGraph.get(), Qt::LeftButton, {}, p); }
    void Release(QPoint p) { QTest::mouseRelease(m_pGraph.get(), Qt::LeftButton, {}, p); }
    Qt::CursorShape Cursor() const { return m_pGraph->cursor().shape(); }
    // Until the graph has made its one report after a release, and that report has arrived.
    void WaitForTheReleaseReport()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_pGraph->m_bPostAfterRelease; }));
        QCoreApplication::processEvents();
    }

    RecordingOwner m_Owner;
    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<CFStatic> m_pGraph;
};

TEST_F(CFStaticTest, AttachGivesThePlotToTheModelAndFollowsTheSize)
{
    ShowOutput(0);
    EXPECT_EQ(m_pGraph->PlotRect(), (Rect{40, 10, 640, 250}));
    EXPECT_EQ(Out(0).GetCurve().GetPlotWidth(), 600);
    EXPECT_EQ(Out(0).GetBand(0)->GetPlotHeight(), 240);
    EXPECT_EQ(m_pGraph->GridX()[0], 40);  // 20 Hz on the left edge
    EXPECT_EQ(m_pGraph->GridX()[9], 40 + 200);  // one decade
    EXPECT_EQ(m_pGraph->GridX()[26], 40 + FreqToPixel(10000, 600));
    EXPECT_EQ(m_pGraph->TickInterval(), CFStatic::kTickMs);

    m_pGraph->resize(350, 170);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pGraph->PlotRect(), (Rect{40, 10, 340, 150}));
    EXPECT_EQ(Out(0).GetBand(0)->GetPlotWidth(), 300);
    EXPECT_EQ(m_pModel->GetMusic(0)->GetCurve().GetPlotWidth(), 0);  // the output page's graph
}

// Frame, grid, the selected band's area, handles, label and marks where the model put them.
TEST_F(CFStaticTest, PlotGridAndSelectedBandSitAtTheModelsPoints)
{
    struct Case {
        const char* name;
        bool music;
        int channel;
        int lastMarked;  // band index of the last numbered mark
    };
    const Case kCases[] = {
        {"output with 10 bands", false, 0, 9}, {"output with 8 bands", false, 4, 7}, {"music input", true, 0, 14}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.music)
            ShowMusic(c.channel);
        else
            ShowOutput(c.channel);
        m_pGraph->Redraw(3);
        const QImage image = Shot();
        const Rect& plot = m_pGraph->PlotRect();
        EXPECT_EQ(image.pixelColor(plot.left, 200), kFrame);
        EXPECT_EQ(image.pixelColor(plot.right - 1, 200), kFrame);
        EXPECT_EQ(image.pixelColor(plot.left + 300, plot.top), kFrame);
        EXPECT_EQ(image.pixelColor(0, 100), kGridColour);  // client frame
        EXPECT_EQ(image.pixelColor(m_pGraph->GridX()[12], 15), kGridColour);  // 400 Hz line
        EXPECT_EQ(image.pixelColor(600, plot.top + 30), kGridColour);  // +9 dB line

        const CFilter* band = m_pGraph->SelectedBand();
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(m_pGraph->LastBand(), 3);
        const Point centre = band->GetPointHandle().CenterPoint();
        EXPECT_EQ(image.pixelColor(centre.x + 3, centre.y + 40), kArea);  // between band and 0 dB
        EXPECT_EQ(image.pixelColor(band->GetLowerHandle().left, band->GetLowerHandle().top), kRed);
        EXPECT_EQ(image.pixelColor(band->GetUpperHandle().right - 1, band->GetUpperHandle().bottom - 1), kRed);
        // Text pixels: anti-aliased red or white.
        auto count = [&image](const Rect& r, bool red) {
            int n = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    const QColor p = image.pixelColor(x, y);
                    n += red ? p.red() > 150 && p.green() < 60 && p.blue() < 60
                             : p.red() > 150 && p.green() > 150 && p.blue() > 150;
                }
            return n;
        };
        EXPECT_GT(count(band->GetLabelBox(), true), 10);
        EXPECT_GT(count(band->GetPointHandle(), true), 3);  // its mark
        const CKTVEQ& eq = c.music ? m_pModel->GetMusic(c.channel)->GetEq() : Out(c.channel).GetEq();
        EXPECT_GT(count(eq.GetAt(c.lastMarked)->GetPointHandle(), false), 3);
        if (!c.music) {
            EXPECT_EQ(count(eq.GetAt(c.lastMarked + 1)->GetPointHandle(), false), 0);
        }
    }
}

TEST_F(CFStaticTest, RedrawMakesTheBandSelectedAndARepaintChangesNothing)
{
    ShowOutput(0);
    m_pGraph->Redraw(4);
    EXPECT_EQ(m_pGraph->SelectedBand(), Out(0).GetBand(4));
    m_pGraph->Redraw(-1);
    EXPECT_EQ(m_pGraph->SelectedBand(), Out(0).GetBand(4));
    EXPECT_EQ(m_pGraph->LastBand(), 4);
    const QImage first = Shot();
    m_pGraph->repaint();
    EXPECT_EQ(Shot(), first);
    EXPECT_EQ(m_pGraph->SelectedBand(), Out(0).GetBand(4));

    // A band the graph does not show counts as none.
    m_pGraph->Redraw(20);
    EXPECT_EQ(m_pGraph->Highlight(), -1);
    EXPECT_EQ(m_pGraph->SelectedBand(), Out(0).GetBand(4));
    m_pGraph->Redraw(Out(0).GetHighPassIndex());
    EXPECT_EQ(m_pGraph->SelectedBand(), Out(0).GetHighPass());
    EXPECT_EQ(m_pGraph->LastBand(), 31);
    m_pGraph->SelectOutput(1);
    EXPECT_EQ(m_pGraph->SelectedBand(), nullptr);
    EXPECT_EQ(m_pGraph->SourceCode(), 768 + 1);
}

TEST_F(CFStaticTest, AnOutputGraphOutsideModesOneAndTwoShowsOnlyTheLabels)
{
    ShowOutput(0);
    g_UiMode = 3;
    m_pGraph->Redraw(2);
    const QImage image = Shot();
    EXPECT_EQ(image.pixelColor(m_pGraph->PlotRect().left, 200), QColor(Qt::black));
    EXPECT_EQ(m_pGraph->SelectedBand(), nullptr);
}

TEST_F(CFStaticTest, BadgeWhileTheOutputIsLinkedAndWatermarkWhenAllBandsAreBypassed)
{
    ShowOutput(0);
    m_pGraph->LoadLinkBadge(CFStatic::kBadgeId);
    const QImage badge = SkinStore::Instance().Image(CFStatic::kBadgeId).toImage();
    ASSERT_EQ(badge.size(), QSize(26, 13));
    EXPECT_FALSE(m_pGraph->IsOutputLinked());
    g_LinkGroups[1] = g_LinkGroups[0];
    EXPECT_FALSE(m_pGraph->IsOutputLinked());  // the left/right link is off
    g_LRLinkActive = 1;
    EXPECT_TRUE(m_pGraph->IsOutputLinked());
    const QImage plain = Shot();
    m_pGraph->Redraw(-1);
    const QImage linked = Shot();
    EXPECT_NE(linked.copy(50, 15, 26, 13), plain.copy(50, 15, 26, 13));

    // The watermark: grey fill across the middle of the plot.
    const QColor fill(155, 155, 155);
    auto greyPixels = [&fill](const QImage& image) {
        int n = 0;
        for (int y = 80; y < 150; ++y)
            for (int x = 200; x < 460; ++x) n += image.pixelColor(x, y) == fill;
        return n;
    };
    EXPECT_EQ(greyPixels(linked), 0);
    Out(0).SetEqBypass(1);
    m_pGraph->Redraw(-1);
    EXPECT_GT(greyPixels(Shot()), 100);
}

// The word over an unchanged plot is a copy of its last drawing: the same pixels as a graph that
// draws it afresh, for the same output and for another one.
TEST_F(CFStaticTest, WatermarkCopiedOverAnUnchangedPlotShowsTheDrawnPixels)
{
    auto render = [](CFStatic& graph) {
        QImage image(kGraphSize, QImage::Format_RGB32);
        graph.render(&image);
        return image;
    };
    CFStatic fresh(4001);
    fresh.resize(kGraphSize);
    fresh.Attach(m_pModel.get(), CFStatic::kAttachOutput);
    fresh.SetGraphMode(GRAPH_OUTPUT);
    for (int i : {0, 4}) {
        SCOPED_TRACE(i);
        ShowOutput(i);
        Out(i).SetEqBypass(1);
        m_pGraph->Redraw(-1);
        const QImage first = render(*m_pGraph);
        fresh.SelectOutput(i);
        fresh.Redraw(-1);
        EXPECT_EQ(render(*m_pGraph), first);
        EXPECT_EQ(render(fresh), first);
    }
}

// Position -> band and handle -> cursor -> drag -> the band's new values.
TEST_F(CFStaticTest, HoverPicksTheMarkedBandsAndTheirCursor)
{
    struct Case {
        const char* name;
        int output;
        int band;  // whose point handle the pointer is over
        bool locked;
        CFilter* expected;  // nullptr: the band itself; else filled in below
        bool hovered;
        Qt::CursorShape cursor;
    };
    const Case kCases[] = {
        {"band 1", 0, 0, false, nullptr, true, Qt::SizeAllCursor},
        {"band 10", 0, 9, false, nullptr, true, Qt::SizeAllCursor},
        {"a locked band moves only up and down", 0, 2, true, nullptr, true, Qt::SizeVerCursor},
        {"band 9 of output 5 is not marked", 4, 8, false, nullptr, false, Qt::ArrowCursor},
        {"band 8 of output 5 is", 4, 7, false, nullptr, true, Qt::SizeAllCursor},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ShowOutput(c.output);
        Out(c.output).SetGeqMode(c.locked);
        m_pGraph->Redraw(-1);
        CFilter* band = Out(c.output).GetBand(c.band);
        Move(Centre(band->GetPointHandle()));
        EXPECT_EQ(m_pGraph->IsHover(), c.hovered);
        EXPECT_EQ(m_pGraph->SelectedBand(), c.hovered ? band : nullptr);
        EXPECT_EQ(Cursor(), c.cursor);
        Move({5, 5});
        EXPECT_FALSE(m_pGraph->IsHover());
        EXPECT_EQ(Cursor(), Qt::ArrowCursor);
        EXPECT_EQ(m_pGraph->SelectedBand(), c.hovered ? band : nullptr);  // an equaliser band stays selected
    }
}

TEST_F(CFStaticTest, ALockedBandHasNoActiveBandwidthHandlesAndItsDragChangesOnlyTheGain)
{
    ShowOutput(0);
    Out(0).SetGeqMode(1);
    m_pGraph->Redraw(-1);
    CFilter* band = Out(0).GetBand(5);
    const QPoint grip = Centre(band->GetPointHandle());
    Move(grip);
    Move(Centre(band->GetUpperHandle()));
    EXPECT_FALSE(m_pGraph->IsHover());
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);

    Move(grip);
    Press(grip);
    Move(grip + QPoint(50, -30));
    EXPECT_EQ(band->GetFrequency(), 800);
    EXPECT_EQ(band->GetGainCode(), 290);  // +6 dB and three more
    Release(grip + QPoint(50, -30));
}

TEST_F(CFStaticTest, CrossoverHandleShowsTheHorizontalCursorAndLeavingItDeselects)
{
    ShowOutput(0);
    CFilter* hpf = Out(0).GetHighPass();
    Move(Centre(hpf->GetPointHandle()));
    EXPECT_EQ(m_pGraph->SelectedBand(), hpf);
    EXPECT_EQ(m_pGraph->LastBand(), 31);
    EXPECT_EQ(Cursor(), Qt::SizeHorCursor);
    Move({5, 5});
    EXPECT_EQ(m_pGraph->SelectedBand(), nullptr);
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
}

TEST_F(CFStaticTest, DragsChangeTheBandThroughTheModel)
{
    ShowOutput(0);
    CFilter* band = Out(0).GetBand(5);  // 800 Hz
    const Rect plot = m_pGraph->PlotRect();

    // The point: frequency and gain follow the pointer.
    const QPoint from = Centre(band->GetPointHandle());
    Move(from);
    Press(from);
    const QPoint to(plot.left + FreqToPixel(2000, 600), plot.top + DbToPixel(9, 240));
    Move(to);
    EXPECT_EQ(band->GetFrequency(), PixelToFreq(FreqToPixel(2000, 600), 600));
    EXPECT_EQ(band->GetGainCode(), 290);
    EXPECT_TRUE(m_pGraph->IsChanged());
    Release(to);
    EXPECT_FALSE(band->IsDragging(HANDLE_POINT));

    // The upper bandwidth handle: hovering it shows the horizontal cursor, dragging widens.
    const QPoint upper = Centre(band->GetUpperHandle());
    Move(upper);
    EXPECT_EQ(Cursor(), Qt::SizeHorCursor);
    const double before = band->GetBandwidth();
    Press(upper);
    Move(upper + QPoint(40, 0));
    EXPECT_GT(band->GetBandwidth(), before);
    Release(upper + QPoint(40, 0));
    EXPECT_EQ(m_pGraph->SelectedBand(), band);

    // The HPF dragged past the LPF stops at the LPF.
    Out(0).GetLowPass()->SetFrequency(1000, false);
    m_pGraph->Redraw(-1);
    CFilter* hpf = Out(0).GetHighPass();
    const QPoint grip = Centre(hpf->GetPointHandle());
    Move(grip);
    Press(grip);
    Move({plot.left + FreqToPixel(5000, 600), grip.y()});
    EXPECT_EQ(hpf->GetFrequency(), 1000);
    Release({plot.left + FreqToPixel(5000, 600), grip.y()});
    EXPECT_FALSE(hpf->IsDragging(HANDLE_POINT));
}

TEST_F(CFStaticTest, MusicInputAnswersOnlyItsFirstTenBands)
{
    ShowMusic(2);
    EXPECT_EQ(m_pGraph->SourceCode(), 2);
    CKTVEQ& eq = m_pModel->GetMusic(2)->GetEq();
    Move(Centre(eq.GetAt(10)->GetPointHandle()));
    EXPECT_FALSE(m_pGraph->IsHover());
    Move(Centre(eq.GetAt(9)->GetPointHandle()));
    EXPECT_EQ(m_pGraph->SelectedBand(), eq.GetAt(9));
    m_pGraph->Redraw(31);  // the page highlights the crossover
    EXPECT_EQ(m_pGraph->SelectedBand(), eq.GetAt(31));
}

TEST_F(CFStaticTest, ABlankGraphAnswersNoBandButAClickStillReports)
{
    m_pGraph->Attach(m_pModel.get(), CFStatic::kAttachOutput);
    Move(Centre(Out(0).GetBand(3)->GetPointHandle()));
    EXPECT_FALSE(m_pGraph->IsHover());
    Press({100, 100});
    EXPECT_FALSE(m_pGraph->m_bPostAfterRelease);
    Release({100, 100});
    EXPECT_TRUE(m_pGraph->m_bPostAfterRelease);

    // The output mode before any output was selected shows no channel.
    m_pGraph->SelectMusicInput(0);
    m_pGraph->SetGraphMode(GRAPH_OUTPUT);
    Move(Centre(m_pModel->GetMusic(0)->GetBand(0)->GetPointHandle()));
    EXPECT_FALSE(m_pGraph->IsHover());
    EXPECT_EQ(m_pGraph->SelectedBand(), nullptr);
    EXPECT_FALSE(Shot().isNull());
}

// The owner hears at most one report per tick during a drag, and one after the release.
TEST_F(CFStaticTest, ReportsArePostedAtMostOncePerTick)
{
    ShowOutput(0);
    m_pGraph->SetTickInterval(15);
    int ticks = 0, ticksAtRelease = 0;
    size_t reportsAtRelease = 0;
    QObject::connect(&m_pGraph->ReportTimer(), &QTimer::timeout, [&ticks] { ++ticks; });
    CFilter* band = Out(0).GetBand(2);
    QPoint p = Centre(band->GetPointHandle());
    Move(p);
    Press(p);
    for (int k = 0; k < 30; ++k) {
        p += QPoint(2, k % 2 ? 5 : -5);
        Move(p);
        QTest::qWait(2);
    }
    ticksAtRelease = ticks;
    reportsAtRelease = m_Owner.m_Messages.size();
    Release(p);
    WaitForTheReleaseReport();

    EXPECT_LE(reportsAtRelease, static_cast<size_t>(ticksAtRelease));
    const size_t afterRelease = m_Owner.m_Messages.size() - reportsAtRelease;
    EXPECT_GE(afterRelease, 1u);
    EXPECT_LE(afterRelease, 2u);  // a change still pending at the release, and the release
    for (const auto& m : m_Owner.m_Messages) {
        EXPECT_EQ(m.id, WM_GRAPH_CHANGED);
        EXPECT_EQ(m.band, 2u);
        EXPECT_EQ(m.source, 768);
    }
    EXPECT_FALSE(m_pGraph->m_bPostAfterRelease);  // cleared by the graph after its one report
}

// The report tick runs only while a change or a release is still to be told: an idle graph
// does not wake the program, and a change made while it slept is still told.
TEST_F(CFStaticTest, TheReportTickRunsOnlyWhileAReportIsDue)
{
    ShowOutput(0);
    m_pGraph->SetTickInterval(10);
    EXPECT_FALSE(m_pGraph->IsTimerActive());

    // A drag step arms it; the change and the release are told, then it stops.
    QPoint p = Centre(Out(0).GetBand(2)->GetPointHandle());
    Move(p);
    Press(p);
    EXPECT_FALSE(m_pGraph->IsTimerActive());
    p += QPoint(8, -6);
    Move(p);
    ASSERT_TRUE(m_pGraph->IsChanged());
    EXPECT_TRUE(m_pGraph->IsTimerActive());
    Release(p);
    WaitForTheReleaseReport();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_pGraph->IsTimerActive(); }));
    const size_t told = m_Owner.m_Messages.size();
    EXPECT_GE(told, 1u);
    EXPECT_FALSE(m_pGraph->IsChanged());

    // Without an owner the tick stops; an owner given later still hears the release.
    m_pGraph->SetOwnerWnd({});
    Press({5, 5});
    Release({5, 5});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_pGraph->IsTimerActive(); }));
    EXPECT_EQ(m_Owner.m_Messages.size(), told);
    m_pGraph->SetOwnerWnd(m_Owner.Port());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_Owner.m_Messages.size() == told + 1; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_pGraph->IsTimerActive(); }));
    EXPECT_FALSE(m_pGraph->m_bPostAfterRelease);
}

TEST_F(CFStaticTest, AClickWithoutMovementReportsTheLastBandOnceAndNoOwnerHearsNothing)
{
    ShowOutput(0);
    m_pGraph->SetTickInterval(10);
    m_pGraph->Redraw(6);
    Press({5, 5});
    Release({5, 5});
    WaitForTheReleaseReport();
    ASSERT_EQ(m_Owner.m_Messages.size(), 1u);
    EXPECT_EQ(m_Owner.m_Messages[0].band, 6u);

    m_pGraph->SetOwnerWnd({});
    Press({5, 5});
    Release({5, 5});
    QTest::qWait(40);
    EXPECT_EQ(m_Owner.m_Messages.size(), 1u);
}

TEST_F(CFStaticTest, LosingTheFocusIsPosted)
{
    ShowOutput(0);
    QApplication::setActiveWindow(m_pGraph.get());
    Press({5, 5});
    Release({5, 5});
    ASSERT_TRUE(m_pGraph->hasFocus());
    m_pGraph->clearFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(m_Owner.m_Messages.empty());
    EXPECT_EQ(m_Owner.m_Messages.back().id, WM_GRAPH_KILLFOCUS);
}

}  // namespace
