/*
 * Checks the geometry, label texts and drags of CFilter on a 600 by 240 plot. Build puts a band
 * into a known state; the tests then read its handles, label and curve, or feed it pointer
 * positions and read back the resulting codes. Screen x is the plot pixel plus 40, with 200 pixels
 * to a decade from 20 Hz, and y rises or falls 10 pixels per decibel around 0 dB at 130. A point
 * drag needs BeginPointDrag first, and a bandwidth drag needs SetDragging.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/ModelState.h"
#include "model/TextPair.h"

namespace {

constexpr Rect kPlot = {0, 0, 600, 240};

class FilterGraphTest : public testing::Test {
protected:
    // Some tests set g_bOnline or g_bChinese, which are global; the reset is there to keep one
    // test's setting from reaching the next.
    void SetUp() override { ResetModelState(); }
};

// The defaults describe a PEQ band, so a case names only what differs. Designated initializers
// must follow the declaration order, so moving a field here can break the case tables.
struct BandSetup {
    int type = FILTER_PEQ;
    int hz = 1000;
    // Gain codes are tenths of a decibel around 200: (260 - 200) / 10 = 6.
    int gainCode = 260;  // +6 dB
    // Bandwidth codes are hundredths of an octave above 0.05: 0.05 + 95 / 100 = 1.00.
    int bandwidthCode = 95;  // one octave
    int slope = 0;
    int bandIndex = 0;
    bool locked = false;
    bool bypass = false;
};

void Build(CFilter& band, const BandSetup& setup)
{
    band.SetType(setup.type);
    // Types from FILTER_HPF upwards are treated as crossover filters and get handle mode 0; PEQ
    // and shelves get 1.
    band.SetHandleMode(setup.type >= FILTER_HPF ? 0 : 1);
    band.SetSlope(setup.slope, false);
    band.SetBandIndex(setup.bandIndex);
    band.SetFrequency(setup.hz, false);
    band.SetBandwidthCode(setup.bandwidthCode);
    band.SetGainCode(setup.gainCode);
    band.SetFrequencyLocked(setup.locked);
    if (setup.bypass) band.SetBypass(true);
    band.SetCurveRect(kPlot);
}

TEST_F(FilterGraphTest, HandlesAndLabelBoxesAt600By240)
{
    struct Case {
        const char* name;
        BandSetup setup;
        Rect handle;
        Rect label;
    };
    // For the first case, log10(1000 / 20) * 200 = 339.8, cut to 339, plus 40 gives the centre x
    // 379, and +6 dB lies 60 pixels above 130, at 70. The handle reaches 8 pixels to each side and
    // the label starts 9 below it. At -12 dB such a label would run from 259 to 275, past the
    // plot's end at 250, so it ends 9 pixels above the handle instead.
    const Case kCases[] = {
        {"PEQ 1 kHz +6 dB", {}, {371, 62, 387, 78}, {291, 87, 467, 103}},
        {"near the right edge", {.hz = 20000}, {624, 62, 640, 78}, {480, 87, 640, 103}},
        {"near the left edge", {.hz = 20}, {32, 62, 48, 78}, {40, 87, 176, 103}},
        {"left edge, band 9 and up", {.hz = 20, .bandIndex = 9}, {40, 62, 56, 78}, {40, 87, 176, 103}},
        {"near the bottom the label goes above", {.gainCode = 80}, {371, 234, 387, 250}, {291, 209, 387 + 80, 225}},
        {"top edge", {.gainCode = 320}, {371, 10, 387, 26}, {291, 35, 467, 51}},
        {"bypassed sits on 0 dB", {.gainCode = 140, .bypass = true}, {371, 122, 387, 138}, {291, 147, 467, 163}},
        {"locked", {.locked = true}, {371, 62, 387, 78}, {346, 87, 412, 103}},
        {"locked at the left edge", {.hz = 20, .bandIndex = 9, .locked = true}, {40, 62, 56, 78}, {40, 87, 86, 103}},
        {"locked at the right edge", {.hz = 20000, .locked = true}, {624, 62, 640, 78}, {590, 87, 640, 103}},
        {"low shelf",
         {.type = FILTER_LOW_SHELF, .hz = 200, .gainCode = 175},
         {232, 147, 248, 163},
         {232, 172, 418, 188}},
        {"high shelf near the right edge",
         {.type = FILTER_HIGH_SHELF, .hz = 16000},
         {612, 62, 628, 78},
         {460, 87, 640, 103}},
        {"high-pass", {.type = FILTER_HPF, .hz = 80, .slope = 1}, {152, 200, 168, 216}, {152, 185, 218, 241}},
        {"high-pass off at 20 Hz", {.type = FILTER_HPF, .hz = 20, .slope = 1}, {32, 200, 48, 216}, {32, 185, 98, 241}},
        {"low-pass at 20 kHz",
         {.type = FILTER_LPF, .hz = 20000, .slope = 1},
         {632, 230, 648, 246},
         {574, 215, 640, 266}},
    };
    for (const Case& c : kCases) {
        CFilter band;
        Build(band, c.setup);
        EXPECT_EQ(band.GetPointHandle(), c.handle) << c.name;
        EXPECT_EQ(band.GetLabelBox(), c.label) << c.name;
    }
}

TEST_F(FilterGraphTest, BandwidthHandlesSitOutsideTheBandEdges)
{
    CFilter band;
    Build(band, {});
    // Half an octave either side of 1 kHz is 707 and 1414 Hz, at x 349 and 409. The handles are
    // centred 10 pixels further out, at 339 and 419, and 10 pixels below the point at y 70.
    EXPECT_EQ(band.GetUpperHandle(), (Rect{415, 76, 423, 84}));
    EXPECT_EQ(band.GetLowerHandle(), (Rect{335, 76, 343, 84}));

    // Bypassed with a negative stored gain: on the 0 dB line, handles 10 pixels above its centre.
    CFilter bypassed;
    Build(bypassed, {.gainCode = 140, .bypass = true});
    EXPECT_EQ(bypassed.GetUpperHandle().top, 130 - 10 - 4);
    EXPECT_EQ(bypassed.GetLowerHandle().bottom, 130 - 10 + 4);
}

TEST_F(FilterGraphTest, CurveEndsOnTheZeroLine)
{
    CFilter band;
    Build(band, {});
    const auto& curve = band.GetCurve();
    // The first and last points are extra ones on the 0 dB line at the plot's edges. Grid point i
    // of the response is therefore curve[i + 1], and 1 kHz, grid index 136, is curve[137].
    EXPECT_EQ(curve[0], (Point{40, 130}));
    EXPECT_EQ(curve[242], (Point{640, 130}));
    EXPECT_EQ(curve[1].x, 39);  // 19.7 Hz lies just left of the plot
    EXPECT_EQ(curve[241].x, 640);
    EXPECT_EQ(curve[137], (Point{FreqToPixel(1000, 600) + 40, 70}));  // +6 dB at 1 kHz
}

TEST_F(FilterGraphTest, LabelTexts)
{
    struct Case {
        const char* name;
        BandSetup setup;
        int chinese;
        const char* label;
    };
    // Bypass shows 0.0dB whatever gain is stored, and slope 8 replaces the frequency of a
    // crossover filter with the off text.
    const Case kCases[] = {
        {"PEQ", {.gainCode = 230}, 0, "1000Hz 1.414Q 3.0dB"},
        {"PEQ bypassed", {.gainCode = 230, .bypass = true}, 0, "1000Hz 1.414Q 0.0dB"},
        {"PEQ narrow", {.gainCode = 170, .bandwidthCode = 0}, 0, "1000Hz 28.85Q -3.0dB"},
        {"locked", {.gainCode = 230, .locked = true}, 0, "3.0dB"},
        {"low shelf", {.type = FILTER_LOW_SHELF, .hz = 200, .gainCode = 175}, 0, "Lo 200Hz 6dB/Oct -2.5dB"},
        {"high shelf",
         {.type = FILTER_HIGH_SHELF, .hz = 5000, .gainCode = 240, .slope = 1},
         0,
         "Hi 5000Hz 12dB/Oct 4.0dB"},
        {"high-pass", {.type = FILTER_HPF, .hz = 80, .slope = 1}, 0, "80Hz "},
        {"low-pass at 48 dB/oct", {.type = FILTER_LPF, .hz = 12000, .slope = 7}, 0, "12000Hz "},
        {"off", {.type = FILTER_LPF, .hz = 12000, .slope = 8}, 0, "OFF"},
        {"off in Chinese", {.type = FILTER_HPF, .hz = 120, .slope = 8}, 1, "关闭"},
    };
    for (const Case& c : kCases) {
        // Set for every case, so the language of one case cannot carry over to the next.
        g_bChinese = c.chinese;
        CFilter band;
        Build(band, c.setup);
        EXPECT_EQ(band.GetLabelText(), c.label) << c.name;
    }
}

// Records reports in call order, so a test sees both the values and how often they were sent.
class Follower : public IBandFollower {
public:
    void FollowFrequency(int hz) override { frequencies.push_back(hz); }
    void FollowGainCode(int code) override { gainCodes.push_back(code); }
    std::vector<int> frequencies, gainCodes;
};

TEST_F(FilterGraphTest, PointDrags)
{
    struct Case {
        const char* name;
        BandSetup setup;
        Point to;
        bool changed;
        int hz;
        int gainCode;
    };
    // A drag reads the frequency from whole pixels: 379 - 40 = 339 gives 20 * 10^(339 / 200) =
    // 990.9, cut to 990, so even a move to the same place changes 1000 Hz. Gain goes to the
    // nearest whole decibel: y 73 is 5.7 dB, which becomes 6, code 260. A low shelf is held to at
    // most 2 kHz and a high shelf to at least 2 kHz.
    const Case kCases[] = {
        {"to its own place: the frequency snaps to the pixel", {}, {379, 70}, true, 990, 260},
        {"onto the 0 dB row bypasses", {}, {379, 130}, true, 990, 200},
        {"whole decibels", {}, {379, 73}, true, 990, 260},
        {"above the top", {}, {379, -50}, true, 990, 320},
        {"below the bottom", {}, {379, 400}, true, 990, 80},
        {"left of the plot", {}, {-100, 70}, true, 20, 260},
        {"locked: gain only", {.locked = true}, {100, 90}, true, 1000, 240},
        {"low shelf past 2 kHz", {.type = FILTER_LOW_SHELF}, {40 + 479, 70}, true, 2000, 260},
        {"high shelf below 2 kHz", {.type = FILTER_HIGH_SHELF, .hz = 5000}, {240, 70}, true, 2000, 260},
        {"crossover filters do not take point drags", {.type = FILTER_HPF, .hz = 100}, {300, 70}, false, 100, 260},
    };
    for (const Case& c : kCases) {
        CFilter band;
        Build(band, c.setup);
        // Grabbing the exact centre makes the grab offset zero, so c.to is where the point itself
        // goes.
        band.BeginPointDrag(band.GetPointHandle().CenterPoint());
        Follower follower;
        band.SetLinkedSlider(&follower);
        EXPECT_EQ(band.DragPoint(c.to), c.changed) << c.name;
        EXPECT_EQ(band.GetFrequency(), c.hz) << c.name;
        EXPECT_EQ(band.GetGainCode(), c.gainCode) << c.name;
        if (c.changed) {
            // One drag reports the gain exactly once, even when only the frequency changed, as in
            // the first case.
            EXPECT_EQ(follower.gainCodes, std::vector<int>{c.gainCode}) << c.name;
        }
    }
}

TEST_F(FilterGraphTest, PointDragKeepsTheGrabOffsetAndMarksOnline)
{
    g_bOnline = 1;
    CFilter band;
    Build(band, {});
    // The setup ran while online and may have left a mark; this clears it, so the mark checked
    // after the drag comes from the drag.
    band.StepSentFrequency(0);
    const Point centre = band.GetPointHandle().CenterPoint();
    band.BeginPointDrag({centre.x + 5, centre.y - 3});
    EXPECT_TRUE(band.DragPoint({centre.x + 5, centre.y - 3 + 20}));
    EXPECT_EQ(band.GetGainCode(), 240);  // 20 pixels down: 2 dB less
    EXPECT_EQ(band.GetChangeMark(), 1);
    band.StepSentFrequency(0);
    // Values follow from the pointer and the grab offset and are not added up move by move, so the
    // same pointer position changes nothing.
    EXPECT_FALSE(band.DragPoint({centre.x + 5, centre.y - 3 + 20}));  // nothing changed
    EXPECT_EQ(band.GetChangeMark(), 0);
}

TEST_F(FilterGraphTest, BandwidthDrags)
{
    struct Case {
        const char* name;
        BandHandle handle;
        int x;
        int code;
    };
    // The width is twice the distance from the band's frequency: 2 kHz is one octave above 1 kHz,
    // which makes two octaves, code (2.00 - 0.05) * 100 = 195. Code 295 is the cap at three
    // octaves and 0 the narrowest width. A pointer on the wrong side of the band gives the
    // narrowest width, not a mirrored one.
    const Case kCases[] = {
        {"lower onto the band's own frequency", HANDLE_LOWER, 40 + 339, 0},
        {"lower far away", HANDLE_LOWER, 40, 295},
        {"upper to 2 kHz: two octaves", HANDLE_UPPER, 40 + 400, 195},
        {"upper far away", HANDLE_UPPER, 700, 295},
        {"upper on the wrong side", HANDLE_UPPER, 40 + 100, 0},
    };
    for (const Case& c : kCases) {
        CFilter band;
        Build(band, {.bandwidthCode = 60});
        band.SetDragging(c.handle, true);
        band.BeginBandwidthDrag(c.x);
        EXPECT_TRUE(band.DragBandwidthHandle(c.x, 0)) << c.name;
        EXPECT_EQ(band.GetBandwidthCode(), c.code) << c.name;
    }
    CFilter idle;
    Build(idle, {.bandwidthCode = 60});
    // Without SetDragging no handle is held: the call still returns true but leaves the width
    // alone.
    EXPECT_TRUE(idle.DragBandwidthHandle(40, 0));
    EXPECT_EQ(idle.GetBandwidthCode(), 60);

    CFilter zero;  // a band at 0 Hz has no logarithm: the narrowest band, never an undefined code
    Build(zero, {.hz = 0});
    zero.SetDragging(HANDLE_LOWER, true);
    EXPECT_TRUE(zero.DragBandwidthHandle(300, 0));
    EXPECT_EQ(zero.GetBandwidthCode(), 0);
}

TEST_F(FilterGraphTest, CrossoverDrags)
{
    struct Case {
        const char* name;
        int type;
        int dragMode;
        int from;
        int plotX;
        int other;
        bool changed;
        int hz;
    };
    // Pixel 540 is 20 * 10^2.7 = 10023 Hz, which the low-pass at 5000 Hz limits to 5000. In mode
    // 12 a move to the off end counts as a change even when the filter is already there; in mode
    // 10 it does not. Mode 11 has a floor of 1000 Hz, which wins even over a high-pass at 300 Hz,
    // and its right edge gives 20 kHz although the low-pass is at 5000.
    const Case kCases[] = {
        {"high-pass to the left edge is off", FILTER_HPF, 12, 100, -10, 5000, true, 20},
        {"... even when it was off", FILTER_HPF, 12, 20, 0, 5000, true, 20},
        {"high-pass stops at the low-pass", FILTER_HPF, 12, 100, 540, 5000, true, 5000},
        {"high-pass moves", FILTER_HPF, 12, 100, 200, 5000, true, 200},
        {"high-pass to where it is", FILTER_HPF, 12, 200, 200, 5000, false, 200},
        {"low-pass to the right edge is off", FILTER_LPF, 12, 5000, 700, 100, true, 20000},
        {"low-pass stops at the high-pass", FILTER_LPF, 12, 5000, 100, 100, true, 100},
        {"low-pass at the left edge", FILTER_LPF, 12, 5000, -30, 100, true, 100},
        {"mode 9 clamps to the range", FILTER_HPF, 9, 100, 480, 20000, true, 5023},
        {"mode 10: left edge through the plain steps", FILTER_HPF, 10, 100, -10, 5000, true, 20},
        {"mode 10: already off", FILTER_HPF, 10, 20, -10, 5000, false, 20},
        {"mode 11: not below 1 kHz", FILTER_HPF, 11, 2000, 200, 5000, true, 1000},
        {"mode 11: left edge", FILTER_HPF, 11, 2000, -10, 5000, true, 1000},
        {"mode 11: above the low-pass takes its frequency", FILTER_HPF, 11, 2000, 540, 5000, true, 5000},
        {"mode 11: at 20 kHz", FILTER_HPF, 11, 2000, 600, 5000, true, 20000},
        {"mode 11 low-pass: clamped, then the plain rule", FILTER_LPF, 11, 5000, 100, 300, true, 1000},
    };
    for (const Case& c : kCases) {
        CFilter filter;
        Build(filter, {.type = c.type, .hz = c.from, .slope = 1});
        filter.SetDragMode(c.dragMode);
        filter.BeginPointDrag(filter.GetPointHandle().CenterPoint());
        const Point centre = filter.GetPointHandle().CenterPoint();
        EXPECT_EQ(filter.DragCrossoverHandle({c.plotX + 40, centre.y}, c.other), c.changed) << c.name;
        EXPECT_EQ(filter.GetFrequency(), c.hz) << c.name;
    }
    CFilter peq;
    Build(peq, {});
    EXPECT_FALSE(peq.DragCrossoverHandle({100, 100}, 5000));
}

TEST_F(FilterGraphTest, CrossoverFollowerSeesEveryNewFrequency)
{
    CFilter filter;
    Build(filter, {.type = FILTER_HPF, .hz = 100, .slope = 1});
    Follower follower;
    filter.SetLinkedSlider(&follower);
    filter.BeginPointDrag(filter.GetPointHandle().CenterPoint());
    // x 240 is plot pixel 200, so 20 * 10^1 = 200 Hz; x 0 lies left of the plot and gives the off
    // end, 20 Hz.
    filter.DragCrossoverHandle({240, 0}, 5000);
    filter.DragCrossoverHandle({0, 0}, 5000);
    EXPECT_EQ(follower.frequencies, (std::vector<int>{200, 20}));
}

}  // namespace
