/*
 * Tests a single filter band: its integer codes for gain and bandwidth, its type, slope and bypass
 * rules, its report texts, and the way a frequency edit is passed on in steps. A band keeps a
 * target frequency and a sent frequency. While g_bOnline is set, a notifying edit raises the
 * change mark, and repeated StepSentFrequency calls then double or halve the sent value until it
 * meets the target and the mark clears. Several tests drive that cycle through ScanSends, which
 * plays the part of the link worker, and the last one runs it on a real second thread.
 */
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/ModelState.h"
#include "model/TextPair.h"

namespace {

class FilterTest : public testing::Test {
protected:
    // g_bOnline and g_bChinese are globals that outlive a test. Without this reset, the tests that
    // expect offline behaviour would depend on which test ran before them.
    void SetUp() override { ResetModelState(); }
};

// What the link worker's change scan sends for a band: one record per call while the mark is set.
std::vector<int> ScanSends(CFilter& band)
{
    std::vector<int> sent;
    // The guard ends the loop if a band never clears its mark, so a stepping error shows up as a
    // wrong list instead of a hang. The longest list expected in these tests has 11 entries, well
    // under 40.
    for (int guard = 0; band.GetChangeMark() && guard < 40; ++guard) {
        // The step comes before the read, so the list holds the value after each step and leaves
        // out the starting frequency.
        band.StepSentFrequency(0);
        sent.push_back(band.GetSentFrequency());
    }
    return sent;
}

TEST_F(FilterTest, GainAndBandwidthCodes)
{
    CFilter band;
    for (int code = 0; code <= 400; ++code) {
        band.SetGainCode(code);
        EXPECT_EQ(band.GetGainCode(), code) << code;
        // Code 200 is 0 dB, and a band at 0 dB counts as bypassed. Each other code has to lift the
        // bypass by itself, since the same band is reused through the whole loop.
        EXPECT_EQ(band.IsBypassed(), code == 200) << code;
    }
    for (int code = 0; code < kQTableSize; ++code) {
        band.SetBandwidthCode(code);
        EXPECT_EQ(band.GetBandwidthCode(), code) << code;
    }
    struct Case {
        double gain;
        int code;
    };
    // The code is 200 plus ten times the gain in dB, rounded to the nearest whole number: -12.0
    // gives 80 and 12.0 gives 320. The last two cases sit on a half: -0.05 gives 199.5 and becomes
    // 200, 5.55 gives 255.5 and becomes 256.
    for (const Case& c : {Case{-12.0, 80}, Case{12.0, 320}, Case{0.1, 201}, Case{-0.05, 200}, Case{5.55, 256}}) {
        band.SetGain(c.gain);
        // A bypassed band reports code 200 whatever gain it stores, so the bypass must be off
        // before the converted gain can be read back.
        band.SetBypass(false);
        EXPECT_EQ(band.GetGainCode(), c.code) << c.gain;
    }
    band.SetGain(3.0);
    band.SetBypass(true);
    EXPECT_EQ(band.GetGainCode(), 200);  // bypassed, whatever the stored gain
    EXPECT_DOUBLE_EQ(band.GetGain(), 3.0);

    struct Width {
        double octaves;
        int code;
    };
    // The code is 100 times the width in octaves minus 5, rounded: 1.2 gives 115, 0.05 gives 0 and
    // 3.0 gives 295. The last two widths test the rounding, as 115.49 goes down to 115 and 115.96
    // goes up to 116.
    for (const Width& w :
         {Width{1.2, 115}, Width{0.05, 0}, Width{3.0, 295}, Width{1.17, 112}, Width{1.2049, 115}, Width{1.2096, 116}}) {
        band.SetBandwidth(w.octaves);
        EXPECT_EQ(band.GetBandwidthCode(), w.code) << w.octaves;
    }
    band.SetBandwidth(1e300);  // far outside any code: no undefined conversion
    EXPECT_EQ(band.GetBandwidthCode(), std::numeric_limits<int>::max());
}

TEST_F(FilterTest, SentFrequencySteps)
{
    struct Case {
        const char* name;
        int handleMode;
        int from;
        int to;
        // Sent frequency right after the edit, before any scan. It equals the target when the jump
        // is small enough to go out at once, and otherwise stays at the old value.
        int sentAtOnce;
        std::vector<int> sends;
    };
    // Handle mode decides which jumps go at once. Mode 1 allows 1000 to 500, exactly an octave
    // down, while mode 0 steps on any move down and on a full octave up, so 1999 goes at once but
    // 2000 does not. A stepped list ends with the target twice: one step reaches it, and the next
    // finds nothing left to do and clears the mark. From 1000 to 5000 the steps are 2000, 4000,
    // 5000 (8000 would overshoot) and 5000 again.
    const Case kCases[] = {
        {"point, within an octave up", 1, 1000, 1500, 1500, {1500}},
        {"point, within an octave down", 1, 1000, 600, 600, {600}},
        {"point, one octave down", 1, 1000, 500, 500, {500}},
        {"point, 1000 to 5000", 1, 1000, 5000, 1000, {2000, 4000, 5000, 5000}},
        {"point, 100 to 1600", 1, 100, 1600, 100, {200, 400, 800, 1600, 1600}},
        {"point, 1000 to 250", 1, 1000, 250, 1000, {500, 250, 250}},
        {"crossover, lower never at once", 0, 1000, 600, 1000, {600, 600}},
        {"crossover, 1999", 0, 1000, 1999, 1999, {1999}},
        {"crossover, 2000 doubles", 0, 1000, 2000, 1000, {2000, 2000}},
        {"crossover, 20 to 20000", 0, 20, 20000, 20, {40, 80, 160, 320, 640, 1280, 2560, 5120, 10240, 20000, 20000}},
    };
    g_bOnline = 1;
    for (const Case& c : kCases) {
        CFilter band;
        band.SetHandleMode(c.handleMode);
        // Without notify, the sent frequency follows the target immediately and no mark is set,
        // even online. That gives each case a settled starting point.
        band.SetFrequency(c.from, false);
        band.SetFrequency(c.to, true);
        EXPECT_EQ(band.GetFrequency(), c.to) << c.name;
        EXPECT_EQ(band.GetSentFrequency(), c.sentAtOnce) << c.name;
        EXPECT_EQ(ScanSends(band), c.sends) << c.name;
        // Shows that the scan ended because the band was finished, not because ScanSends ran into
        // its guard.
        EXPECT_EQ(band.GetChangeMark(), 0) << c.name;
    }
}

TEST_F(FilterTest, OfflineEditsKeepBothFrequenciesAndSetNoMark)
{
    for (int mode : {0, 1}) {
        CFilter band;
        band.SetHandleMode(mode);
        // Each jump is far more than an octave, so online they would be stepped. Offline there is
        // nothing to pace, and the sent frequency has to land on the target directly.
        for (int hz : {5000, 100, 20000, 30}) {
            band.SetFrequency(hz, true);
            EXPECT_EQ(band.GetSentFrequency(), hz) << mode;
            EXPECT_EQ(band.GetChangeMark(), 0) << mode;
        }
        band.SetGainCode(250);
        band.SetBandwidthCode(20);
        band.SetType(FILTER_LPF);
        EXPECT_EQ(band.GetChangeMark(), 0) << mode;
    }
}

TEST_F(FilterTest, SentFrequencyOfZeroStepsFrom20Hz)
{
    g_bOnline = 1;
    CFilter band;
    band.SetFrequency(1000, false);
    band.SetSentFrequency(0);
    // A sent frequency of 0 could never grow by doubling, so 20 Hz stands in for it. From 20 to
    // 320 is more than an octave, which leaves 20 as the sent value and the doubling to the scan.
    band.SetFrequency(320, true);  // compared with 20 Hz: stepped
    EXPECT_EQ(band.GetSentFrequency(), 20);
    EXPECT_EQ(ScanSends(band), (std::vector<int>{40, 80, 160, 320, 320}));

    // Negative values get the same 20 Hz floor: the target is still 320, so one step goes from 20
    // to 40.
    band.SetSentFrequency(-7);
    band.StepSentFrequency(0);
    EXPECT_EQ(band.GetSentFrequency(), 40);

    CFilter low;  // a target of 0 Hz ends the halving at the target instead of stepping for ever
    low.SetFrequency(0, false);
    low.SetSentFrequency(20);
    // SetFrequency without notify left no mark, so ScanSends would return an empty list if called
    // now. This step takes 20 to 10 and raises the mark itself. Integer halving then gives 5, 2, 1
    // and 0, and the second 0 is the step that clears the mark.
    low.StepSentFrequency(0);
    EXPECT_EQ(ScanSends(low), (std::vector<int>{5, 2, 1, 0, 0}));
}

TEST_F(FilterTest, MarksFollowTheOnlineFlag)
{
    CFilter band;
    band.SetGainCode(230);
    EXPECT_EQ(band.GetChangeMark(), 0);
    g_bOnline = 1;
    // These edits must raise the mark while online. The type entries set the type the band already
    // has, so the mark follows the call and not a change of value.
    const std::vector<std::pair<const char*, std::function<void(CFilter&)>>> kMarking = {
        {"gain", [](CFilter& b) { b.SetGainCode(231); }},
        {"bandwidth", [](CFilter& b) { b.SetBandwidthCode(50); }},
        {"slope", [](CFilter& b) { b.SetSlope(1, true); }},
        {"family", [](CFilter& b) { b.SetFamily(2, true); }},
        {"type", [](CFilter& b) { b.SetType(FILTER_PEQ); }},
        {"eq type", [](CFilter& b) { b.SetEqType(0); }},
        {"eq type code", [](CFilter& b) { b.SetEqTypeCode(0); }},
        {"frequency", [](CFilter& b) { b.SetFrequency(1100, true); }},
    };
    for (const auto& [name, edit] : kMarking) {
        // Drains the mark left by the previous edit. Without it, an edit that sets no mark would
        // still pass on the old one.
        ScanSends(band);
        ASSERT_EQ(band.GetChangeMark(), 0) << name;
        edit(band);
        EXPECT_EQ(band.GetChangeMark(), 1) << name;
    }
    // Edits that must leave the mark alone: calls with notify off, the whole-EQ bypass, a reset,
    // and type values out of range, which are rejected.
    const std::vector<std::pair<const char*, std::function<void(CFilter&)>>> kSilent = {
        {"slope without notify", [](CFilter& b) { b.SetSlope(2, false); }},
        {"family without notify", [](CFilter& b) { b.SetFamily(1, false); }},
        {"frequency without notify", [](CFilter& b) { b.SetFrequency(900, false); }},
        {"eq bypass", [](CFilter& b) { b.SetEqBypass(true); }},
        {"reset", [](CFilter& b) { b.ResetBand(500); }},
        {"bad eq type", [](CFilter& b) { b.SetEqType(3); }},
        {"bad eq type code", [](CFilter& b) { b.SetEqTypeCode(5); }},
    };
    for (const auto& [name, edit] : kSilent) {
        ScanSends(band);
        edit(band);
        EXPECT_EQ(band.GetChangeMark(), 0) << name;
    }
}

TEST_F(FilterTest, BypassSequences)
{
    struct Step {
        const char* what;
        std::function<void(CFilter&)> apply;
        bool bypassed;
        int gainCode;
        int mark;
    };
    // The steps run in order on one band, so each expectation depends on all the steps above it,
    // and a new step belongs where its starting state is right. Three things are tracked: the
    // stored gain, the band's own bypass, and the EQ bypass, which remembers the own bypass and
    // gives it back when switched off. The stored gain survives a bypass, so code 230 returns
    // after reading 200. A band at 0 dB can't be un-bypassed.
    const std::vector<Step> kSteps = {
        {"new band is bypassed at 0 dB", [](CFilter&) {}, true, 200, 0},
        {"un-bypass at 0 dB does nothing", [](CFilter& b) { b.SetBypass(false); }, true, 200, 0},
        {"a gain change un-bypasses", [](CFilter& b) { b.SetGainCode(230); }, false, 230, 1},
        {"bypass", [](CFilter& b) { b.SetBypass(true); }, true, 200, 1},
        {"bypass again does nothing", [](CFilter& b) { b.SetBypass(true); }, true, 200, 0},
        {"un-bypass", [](CFilter& b) { b.SetBypass(false); }, false, 230, 1},
        {"EQ bypass, no mark", [](CFilter& b) { b.SetEqBypass(true); }, true, 200, 0},
        {"EQ bypass restored", [](CFilter& b) { b.SetEqBypass(false); }, false, 230, 0},
        {"EQ bypass again", [](CFilter& b) { b.SetEqBypass(true); }, true, 200, 0},
        {"own bypass clears the EQ bypass and sets its own", [](CFilter& b) { b.SetBypass(true); }, true, 200, 1},
        {"un-bypass", [](CFilter& b) { b.SetBypass(false); }, false, 230, 1},
        {"EQ bypass", [](CFilter& b) { b.SetEqBypass(true); }, true, 200, 0},
        {"a gain change clears both", [](CFilter& b) { b.SetGainCode(201); }, false, 201, 1},
        {"0 dB bypasses", [](CFilter& b) { b.SetGainCode(200); }, true, 200, 1},
        {"EQ bypass at 0 dB", [](CFilter& b) { b.SetEqBypass(true); }, true, 200, 0},
        {"un-bypass at 0 dB only clears the EQ bypass", [](CFilter& b) { b.SetBypass(false); }, true, 200, 0},
        {"EQ bypass off restores the saved one", [](CFilter& b) { b.SetEqBypass(false); }, true, 200, 0},
    };
    g_bOnline = 1;
    CFilter band;
    // Puts the sent frequency on the target, so the single step at the top of the loop is enough
    // to clear the mark.
    band.SetFrequency(1000, false);
    for (const Step& s : kSteps) {
        band.StepSentFrequency(0);  // the scan clears the mark between edits
        s.apply(band);
        EXPECT_EQ(band.IsBypassed(), s.bypassed) << s.what;
        EXPECT_EQ(band.GetGainCode(), s.gainCode) << s.what;
        EXPECT_EQ(band.GetChangeMark(), s.mark) << s.what;
    }
}

// The bypass-all question is decided before the model changes: the prediction matches what the
// whole-EQ bypass then gives, after any history of edits.
TEST_F(FilterTest, BypassUnderEqBypassIsKnownBeforehand)
{
    // The EQ bypass is switched on twice in a row, then followed by the band's own bypass, so the
    // prediction is also checked when an EQ bypass is already active and when the own bypass has
    // replaced it.
    const std::vector<std::function<void(CFilter&)>> kEdits = {
        [](CFilter& b) { b.SetGainCode(230); },   [](CFilter& b) { b.SetEqBypass(true); },
        [](CFilter& b) { b.SetEqBypass(true); },  [](CFilter& b) { b.SetBypass(true); },
        [](CFilter& b) { b.SetEqBypass(false); }, [](CFilter& b) { b.SetBypass(false); },
        [](CFilter& b) { b.SetGainCode(200); },   [](CFilter& b) { b.SetEqBypass(true); },
    };
    // Tries each history length from no edits to all eight, with both flag values, which makes 18
    // combinations. A fresh band is built for each, because SetEqBypass changes the state the next
    // prediction would start from.
    for (size_t prefix = 0; prefix <= kEdits.size(); ++prefix)
        for (bool flag : {false, true}) {
            CFilter band;
            for (size_t i = 0; i < prefix; ++i) kEdits[i](band);
            // Must be read before SetEqBypass, since the point is to know the answer while the
            // band is still unchanged.
            const bool predicted = band.IsBypassedUnderEqBypass(flag);
            band.SetEqBypass(flag);
            EXPECT_EQ(band.IsBypassed(), predicted) << prefix << " edits, flag " << flag;
        }
}

TEST_F(FilterTest, ShelfTypesKeepTheirSideOf2kHz)
{
    struct Case {
        const char* name;
        bool online;
        int from;
        std::function<void(CFilter&)> set;
        int type;
        int slope;
        int frequency;
        std::vector<int> sends;
    };
    // SetEqType and SetEqTypeCode pull a low shelf above 2 kHz down to 2000 and raise a high shelf
    // below it to 2000, while plain SetType leaves the frequency alone. Codes 2 to 4 also choose
    // the slope, as with code 3, which turns slope 1 into 0. Online, the forced move is stepped
    // like a user edit: 5000 goes to 2500, then to 2000 because 1250 would pass the target, then
    // 2000 again to clear the mark.
    const Case kCases[] = {
        {"low shelf offline", false, 5000, [](CFilter& b) { b.SetEqType(1); }, FILTER_LOW_SHELF, 1, 2000, {}},
        {"low shelf online",
         true,
         5000,
         [](CFilter& b) { b.SetEqType(1); },
         FILTER_LOW_SHELF,
         1,
         2000,
         {2500, 2000, 2000}},
        {"high shelf", false, 500, [](CFilter& b) { b.SetEqType(2); }, FILTER_HIGH_SHELF, 1, 2000, {}},
        {"low shelf below 2 kHz stays", false, 500, [](CFilter& b) { b.SetEqType(1); }, FILTER_LOW_SHELF, 1, 500, {}},
        {"code 2: low shelf variant 1",
         false,
         3000,
         [](CFilter& b) { b.SetEqTypeCode(2); },
         FILTER_LOW_SHELF,
         1,
         2000,
         {}},
        {"code 4: high shelf variant 1",
         false,
         1000,
         [](CFilter& b) { b.SetEqTypeCode(4); },
         FILTER_HIGH_SHELF,
         1,
         2000,
         {}},
        {"code 3: high shelf variant 0",
         false,
         9000,
         [](CFilter& b) { b.SetEqTypeCode(3); },
         FILTER_HIGH_SHELF,
         0,
         9000,
         {}},
        {"bad code", false, 9000, [](CFilter& b) { b.SetEqTypeCode(7); }, FILTER_PEQ, 1, 9000, {}},
        {"plain type keeps the frequency",
         false,
         5000,
         [](CFilter& b) { b.SetType(1); },
         FILTER_LOW_SHELF,
         1,
         5000,
         {}},
    };
    for (const Case& c : kCases) {
        g_bOnline = c.online ? 1 : 0;
        CFilter band;
        // Starts from slope 1 so that a setter which changes the slope can be told from one that
        // keeps it.
        band.SetSlope(1, false);
        band.SetFrequency(c.from, false);
        c.set(band);
        EXPECT_EQ(band.GetType(), c.type) << c.name;
        EXPECT_EQ(band.GetSlope(), c.slope) << c.name;
        EXPECT_EQ(band.GetFrequency(), c.frequency) << c.name;
        EXPECT_EQ(ScanSends(band), c.sends) << c.name;
    }
}

TEST_F(FilterTest, TypeSlopeAndFamilyRules)
{
    CFilter lowPass;
    lowPass.SetSentFrequency(300);
    lowPass.SetType(FILTER_LPF);
    // Turning the band into a low-pass moves the sent frequency to 20000, whatever it was before.
    EXPECT_EQ(lowPass.GetSentFrequency(), 20000);
    lowPass.SetFamily(FAMILY_BESSEL, false);
    lowPass.SetSlope(3, false);
    EXPECT_EQ(lowPass.GetFamily(), FAMILY_BESSEL);
    // On a low-pass, choosing slope 0 replaces Bessel with Butterworth. The rule acts only when
    // the slope is set: choosing Bessel afterwards sticks, although the slope is still 0.
    lowPass.SetSlope(0, false);
    EXPECT_EQ(lowPass.GetFamily(), FAMILY_BUTTERWORTH);
    lowPass.SetFamily(FAMILY_BESSEL, false);
    EXPECT_EQ(lowPass.GetFamily(), FAMILY_BESSEL);
    EXPECT_EQ(lowPass.GetSlope(), 0);

    CFilter peq;
    peq.SetFamily(FAMILY_BESSEL, false);
    peq.SetSlope(0, false);
    // The same calls on a parametric band keep Bessel, so the family rule depends on the filter
    // type.
    EXPECT_EQ(peq.GetFamily(), FAMILY_BESSEL);
}

TEST_F(FilterTest, ResetAndCopy)
{
    g_bOnline = 1;
    CFilter band;
    band.SetEqTypeCode(4);
    band.SetGainCode(260);
    // The reset has to undo the shelf type, its slope and the gain from the two calls above. Both
    // frequencies take the new value at once, even online, and bandwidth code 112 is 1.17 octaves.
    band.ResetBand(630);
    EXPECT_EQ(band.GetType(), FILTER_PEQ);
    EXPECT_EQ(band.GetSlope(), 0);
    EXPECT_EQ(band.GetFrequency(), 630);
    EXPECT_EQ(band.GetSentFrequency(), 630);
    EXPECT_EQ(band.GetBandwidthCode(), 112);
    EXPECT_TRUE(band.IsBypassed());

    CFilter source;
    source.SetFrequency(1000, false);
    source.SetFrequency(5000, true);  // still stepping: sent 1000
    source.SetGainCode(170);
    source.SetBandwidthCode(40);
    source.SetFamily(2, false);
    source.SetEqTypeCode(3);
    source.SetEqBypass(true);
    CFilter copy;
    // Band index, drag mode and frequency get values that differ from the source, so the checks
    // below can tell what was copied from what was kept.
    copy.SetBandIndex(7);
    copy.SetDragMode(11);
    copy.SetFrequency(200, false);
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetFrequency(), 5000);
    EXPECT_EQ(copy.GetSentFrequency(), 5000);  // the target, not the other band's sent frequency
    EXPECT_EQ(copy.GetType(), FILTER_HIGH_SHELF);
    EXPECT_DOUBLE_EQ(copy.GetGain(), source.GetGain());
    EXPECT_EQ(copy.GetBandwidthCode(), 40);
    EXPECT_EQ(copy.GetFamily(), 2);
    EXPECT_TRUE(copy.IsBypassed());
    EXPECT_EQ(copy.GetBandIndex(), 7);
    EXPECT_EQ(copy.GetDragMode(), 11);
    // The band is online here, yet taking over another band's settings doesn't raise the mark.
    EXPECT_EQ(copy.GetChangeMark(), 0);
    EXPECT_EQ(copy.GetResponse(), source.GetResponse());
}

TEST_F(FilterTest, ReportTexts)
{
    CFilter band;
    band.SetFrequency(1250, false);
    band.SetBandwidthCode(115);
    EXPECT_EQ(band.FormatFrequency(), "1250Hz");
    EXPECT_EQ(band.FormatGain(), "0.0dB");
    band.SetGainCode(175);
    EXPECT_EQ(band.FormatGain(), "-2.5dB");
    EXPECT_EQ(band.FormatBandwidth(), "1.20Oct");
    // The texts agree with the usual formula Q = 2^(N/2) / (2^N - 1) for N octaves: 1.2 gives
    // 1.168 and 0.05, the narrowest code, gives 28.85. Both show four significant digits, so the
    // number of decimals varies.
    EXPECT_EQ(band.FormatQ(), "1.168");
    band.SetBandwidthCode(0);
    EXPECT_EQ(band.FormatQ(), "28.85");
    EXPECT_EQ(band.FormatType(), "PEQ");
    EXPECT_EQ(band.GetEqTypeCode(), 0);

    struct Case {
        int family;
        const char* en;
        const char* cn;
    };
    // Family 3 is outside the list and yields an empty text in both languages.
    for (const Case& c :
         {Case{0, "Link_Ril", "宁克"}, Case{1, "Bessel", "贝塞尔"}, Case{2, "Butter_W", "巴特沃斯"}, Case{3, "", ""}}) {
        band.SetFamily(c.family, false);
        g_bChinese = 0;
        EXPECT_EQ(band.FormatFamily(), c.en);
        g_bChinese = 1;
        EXPECT_EQ(band.FormatFamily(), c.cn);
    }
    g_bChinese = 1;
    band.SetEqTypeCode(2);
    EXPECT_EQ(band.FormatType(), "低架");
    EXPECT_EQ(band.GetEqTypeCode(), 2);
    g_bChinese = 0;

    struct SlopeCase {
        int variant;
        int slope;
        const char* shelf;
        const char* crossover;
    };
    // The shelf text depends on the slope alone, while the crossover text also depends on the list
    // variant. In variant 0 a crossover slope n from 1 to 7 reads 6 * (n + 1) dB, so 4 gives 30,
    // and 8 reads OFF. In variant 1 slope 2 already means 24 dB. Values with no entry, negative
    // ones included, give an empty text.
    const SlopeCase kSlopes[] = {
        {0, 0, "6dB/Oct", ""},
        {0, 1, "12dB/Oct", "12dB/Oct"},
        {0, 3, "24dB/Oct", "24dB/Oct"},
        {0, 4, "", "30dB/Oct"},
        {0, 7, "", "48dB/Oct"},
        {0, 8, "", "OFF"},
        {0, 9, "", ""},
        {0, -1, "", ""},
        {1, 1, "12dB/Oct", "12dB/Oct"},
        {1, 2, "18dB/Oct", "24dB/Oct"},
        {1, 3, "24dB/Oct", ""},
        {2, 1, "12dB/Oct", ""},
    };
    for (const SlopeCase& c : kSlopes) {
        band.SetSlopeListVariant(c.variant);
        band.SetSlope(c.slope, false);
        EXPECT_EQ(band.FormatSlope(), c.shelf) << c.variant << "/" << c.slope;
        EXPECT_EQ(band.FormatCrossoverSlope(), c.crossover) << c.variant << "/" << c.slope;
    }
}

// The link worker steps and reads bands under g_LinkLock while the user edits them.
TEST_F(FilterTest, ScanAndEditsDoNotRace)
{
    g_bOnline = 1;
    CFilter band;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        while (!done) {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            // Test and step happen under one lock, so no edit that takes the same lock can slip in
            // between them.
            if (band.GetChangeMark()) band.StepSentFrequency(0);
            (void)band.GetGainCode();
            (void)band.GetSentFrequency();
        }
    });
    // This thread takes no lock around its calls, so exclusion from the worker has to come from
    // the setters themselves. Jumping between 20 and 20000 Hz keeps the band stepping nearly all
    // the time, which gives the two threads the most chances to meet.
    for (int i = 0; i < 500; ++i) {
        band.SetFrequency(i % 2 ? 20000 : 20, true);
        band.SetGainCode(80 + i % 240);
        band.SetBypass(i % 3 == 0);
    }
    done = true;
    // After the join only this thread touches the band, so the remaining steps can run without the
    // lock. They must end on the last target however the threads interleaved.
    worker.join();
    while (band.GetChangeMark()) band.StepSentFrequency(0);
    EXPECT_EQ(band.GetSentFrequency(), band.GetFrequency());
}

}  // namespace
