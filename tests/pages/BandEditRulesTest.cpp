/*
 * Checks the rules that apply an edit of one equalizer band to the model and carry it to the
 * linked outputs. Table rows run an edit and compare one value across the six outputs, and other
 * tests call the rules directly and look at the return value and the bands. Whole-EQ bypass, mode
 * switch and reset first put a yes/no question through a callback, which the tests replace with a
 * scripted answer that records the text. Outputs and bands are indexed from 0, while the row names
 * count from 1.
 */
#include <string>

#include "OutputRulesFixture.h"
#include "pages/rules/BandEditRules.h"

namespace {

// Marks an output whose value the edit must leave as it was.
constexpr int S = kSame;

// Makes a reader from a band index and a getter. Both are captured by value, so the reader can be
// stored in a table and called after this function has returned.
Read BandValue(int band, int (CFilter::*get)() const)
{
    return [band, get](CKTV_OutData& o) { return (o.GetBand(band)->*get)(); };
}

Read Bypassed(int band)
{
    // Turned into 1 or 0 so that a flag fits the same rows of integers as the other values.
    return [band](CKTV_OutData& o) { return o.GetBand(band)->IsBypassed() ? 1 : 0; };
}

// Builds the scripted answer. Each question's English text is appended to asked, which must
// outlive the returned function; the list grows over several calls unless the test clears it.
AskYesNo Answer(bool yes, std::vector<std::string>* asked)
{
    return [yes, asked](const TextPair& question) {
        asked->push_back(question.en);
        return yes;
    };
}

TEST_F(OutputRulesTest, BandEditsReachTheSameBandOfTheLinkGroupOnly)
{
    // The six expected values are for outputs 0 to 5. Outputs 0 and 1 are linked, as are 4 and 5,
    // and an edit on either one of a pair reaches both; output 2 is edited alone.
    const EditCase kCases[] = {
        {"frequency on output 1",
         [](CKTV_Data& d) { CommitBandFrequency(d, 0, 3, 315); },
         BandValue(3, &CFilter::GetFrequency),
         {315, 315, S, S, S, S}},
        {"frequency on output 3 alone",
         [](CKTV_Data& d) { CommitBandFrequency(d, 2, 3, 315); },
         BandValue(3, &CFilter::GetFrequency),
         {S, S, 315, S, S, S}},
        {"Q on the pair",
         [](CKTV_Data& d) { CommitBandQ(d, 5, 7, 150); },
         BandValue(7, &CFilter::GetBandwidthCode),
         {S, S, S, S, 150, 150}},
        {"gain on output 2",
         [](CKTV_Data& d) { CommitBandGain(d, 1, 3, 260); },
         BandValue(3, &CFilter::GetGainCode),
         {260, 260, S, S, S, S}},
        {"gain 0.0 dB bypasses the band",
         [](CKTV_Data& d) {
             // Code 200 is 0.0 dB. The gain is raised first, so that the second call is a real
             // change and the bypass must come from reaching 200.
             CommitBandGain(d, 4, 2, 260);
             CommitBandGain(d, 4, 2, 200);
         },
         Bypassed(2),
         {S, S, S, S, 1, 1}},
        {"bypass button on a band with gain",
         [](CKTV_Data& d) {
             // The band needs a gain first, since a band at 0.0 dB counts as bypassed anyway. The
             // last argument of ToggleBandBypass is the button's state before the press: false
             // switches the bypass on, true switches it off.
             CommitBandGain(d, 0, 5, 230);
             ToggleBandBypass(d, 0, 5, false);
         },
         Bypassed(5),
         {1, 1, S, S, S, S}},
        {"bypass button off",
         [](CKTV_Data& d) {
             CommitBandGain(d, 2, 5, 230);
             ToggleBandBypass(d, 2, 5, false);
             ToggleBandBypass(d, 2, 5, true);
         },
         Bypassed(5),
         {S, S, 0, S, S, S}},
        {"shelf slope on output 6",
         [](CKTV_Data& d) {
             ApplyEdgeBandShape(d, 5, 7, FILTER_HIGH_SHELF);
             CommitBandSlope(d, 5, 7, 2);
         },
         BandValue(7, &CFilter::GetSlope),
         {S, S, S, S, 2, 2}},
        {"high shelf on the last band of output 1 is a high shelf on output 2",
         [](CKTV_Data& d) { ApplyEdgeBandShape(d, 0, 9, FILTER_HIGH_SHELF); },
         BandValue(9, &CFilter::GetType),
         {2, 2, S, S, S, S}},
        {"low shelf on output 5",
         [](CKTV_Data& d) { ApplyEdgeBandShape(d, 4, 0, FILTER_LOW_SHELF); },
         BandValue(0, &CFilter::GetType),
         {S, S, S, S, 1, 1}},
        {"a graph drag copies frequency, Q and gain at once",
         [](CKTV_Data& d) {
             // Only output 4 is written here, so whatever shows up on output 5 was brought there
             // by CopyBandToLinked.
             CFilter* band = d.GetOutput(4)->GetBand(4);
             band->SetFrequency(700, true);
             band->SetBandwidthCode(90);
             band->SetGainCode(150);
             CopyBandToLinked(d, 4, 4);
         },
         [](CKTV_OutData& o) {
             CFilter* b = o.GetBand(4);
             // Packs three values into one integer: 700 Hz, Q code 90 and gain code 150 give
             // 700090150. This needs both codes below 1000 and a frequency up to about 2147, or a
             // 32-bit int overflows.
             return b->GetFrequency() * 1000000 + b->GetBandwidthCode() * 1000 + b->GetGainCode();
         },
         {S, S, S, S, 700090150, 700090150}},
    };
    for (const EditCase& c : kCases) ExpectEdit(c);
}

// A partner whose band differs takes only the value copied; the rest of its band stays its own.
TEST_F(OutputRulesTest, ALinkCopyCarriesOneValue)
{
    // Starts each part from a fresh model. The edited band on output 4 gets Q code 150, gain 260
    // and a bypass, while its partner on output 5 keeps its own Q, gain 170 and no bypass, so any
    // value copied too many would show.
    const auto prepare = [this] {
        SetUp();
        CFilter* edited = Out(4).GetBand(2);
        edited->SetBandwidthCode(150);
        edited->SetGainCode(260);
        edited->SetBypass(true);
        Out(5).GetBand(2)->SetGainCode(170);
    };
    const auto band = [this] {
        const CFilter* b = Out(5).GetBand(2);
        return std::vector<int>{b->GetBandwidthCode(), b->GetGainCode(), b->IsBypassed() ? 1 : 0};
    };
    prepare();
    // Taken after prepare, so it holds the partner's own values just before a copy.
    const std::vector<int> before = band();
    CopyBandQToLinked(Data(), 4, 2);
    EXPECT_EQ(band(), (std::vector<int>{150, before[1], before[2]}));
    prepare();
    CopyBandBypassToLinked(Data(), 4, 2);
    // A bypassed band reports gain code 200 whatever is stored in it, so the 170 can only be seen
    // again once the bypass is lifted below.
    EXPECT_EQ(band(), (std::vector<int>{before[0], 200, 1})) << "bypassed, its own gain kept under it";
    Out(5).GetBand(2)->SetBypass(false);
    EXPECT_EQ(Out(5).GetBand(2)->GetGainCode(), 170);
    prepare();
    // The edited band is bypassed, so its gain reads as 200 and not as the 260 it was given. The
    // partner receives 200, and a band at 0.0 dB is bypassed.
    CopyBandGainToLinked(Data(), 4, 2);
    EXPECT_EQ(band(), (std::vector<int>{before[0], 200, 1})) << "the edited band's shown gain: 0.0 dB";
}

TEST_F(OutputRulesTest, EqualValuesChangeNothing)
{
    // A commit returns true only when something changed. Entering the value already there gives
    // false, as does an output or band index out of range: 6 is one past the last output.
    const int hz = Out(0).GetBand(3)->GetFrequency();
    EXPECT_FALSE(CommitBandFrequency(Data(), 0, 3, hz));
    EXPECT_FALSE(CommitBandGain(Data(), 0, 3, Out(0).GetBand(3)->GetGainCode()));
    EXPECT_FALSE(CommitBandQ(Data(), 0, 3, Out(0).GetBand(3)->GetBandwidthCode()));
    EXPECT_FALSE(CommitBandSlope(Data(), 0, 0, Out(0).GetBand(0)->GetSlopeCode()));
    EXPECT_FALSE(ApplyEdgeBandShape(Data(), 0, 0, FILTER_PEQ)) << "the shape it has";
    EXPECT_FALSE(CommitBandFrequency(Data(), 6, 3, 100)) << "no output 7";
    EXPECT_FALSE(CommitBandFrequency(Data(), 0, 31, 100)) << "no band 32";
}

TEST_F(OutputRulesTest, BandAtZeroDbStaysBypassed)
{
    CommitBandGain(Data(), 2, 1, 200);
    // The press is reported as a change, yet the band remains bypassed, because a gain of 0.0 dB
    // by itself counts as bypass.
    EXPECT_TRUE(ToggleBandBypass(Data(), 2, 1, true));
    EXPECT_TRUE(Out(2).GetBand(1)->IsBypassed());
}

TEST_F(OutputRulesTest, ShelfShapesKeepTheirSideOf2000Hz)
{
    struct Case {
        const char* name;
        int output, band, shape, before, after;
        bool changed;
    };
    // The last edge band depends on the output: index 9 on outputs 0 to 3, index 7 on outputs 4
    // and 5. The changed flag covers the shape as well, so a low shelf at 2000 Hz returns true
    // although its frequency stays. A shape that the band cannot take returns false and moves
    // nothing.
    const Case kCases[] = {
        {"low shelf at 5000", 0, 0, FILTER_LOW_SHELF, 5000, 2000, true},
        {"low shelf at 2000 stays", 0, 0, FILTER_LOW_SHELF, 2000, 2000, true},
        {"low shelf at 100 stays", 2, 0, FILTER_LOW_SHELF, 100, 100, true},
        {"high shelf on band 10 at 1000", 2, 9, FILTER_HIGH_SHELF, 1000, 2000, true},
        {"high shelf on band 8 of output 5 at 1000", 4, 7, FILTER_HIGH_SHELF, 1000, 2000, true},
        {"high shelf at 8000 stays", 4, 7, FILTER_HIGH_SHELF, 8000, 8000, true},
        {"band 10 is no edge on output 5", 4, 9, FILTER_HIGH_SHELF, 1000, 1000, false},
        {"band 8 is no edge on output 1", 0, 7, FILTER_HIGH_SHELF, 1000, 1000, false},
        {"no low shelf on the last band", 0, 9, FILTER_LOW_SHELF, 1000, 1000, false},
        {"no high shelf on the first band", 0, 0, FILTER_HIGH_SHELF, 1000, 1000, false},
        {"a middle band takes no shape", 0, 4, FILTER_LOW_SHELF, 5000, 5000, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // All six outputs start from the same frequency, so a partner that was not updated would
        // still show the old value.
        for (int o = 0; o < 6; ++o) Out(o).GetBand(c.band)->SetFrequency(c.before, false);
        EXPECT_EQ(ApplyEdgeBandShape(Data(), c.output, c.band, c.shape), c.changed);
        EXPECT_EQ(Out(c.output).GetBand(c.band)->GetFrequency(), c.after);
        // Output 0 is linked to 1 and output 4 to 5; output 2 has no partner to check.
        const int partner = c.output == 0 ? 1 : (c.output == 4 ? 5 : -1);
        if (partner >= 0) {
            EXPECT_EQ(Out(partner).GetBand(c.band)->GetFrequency(), c.after) << "the partner too";
        }
    }
    // Back to peaking the band keeps its frequency; a typed frequency is taken as it is.
    SetUp();
    Out(0).GetBand(0)->SetFrequency(5000, false);
    ApplyEdgeBandShape(Data(), 0, 0, FILTER_LOW_SHELF);
    EXPECT_TRUE(ApplyEdgeBandShape(Data(), 0, 0, FILTER_PEQ));
    EXPECT_EQ(Out(0).GetBand(0)->GetFrequency(), 2000);
    ApplyEdgeBandShape(Data(), 0, 0, FILTER_LOW_SHELF);
    EXPECT_TRUE(CommitBandFrequency(Data(), 0, 0, 6000));
    EXPECT_EQ(Out(0).GetBand(0)->GetFrequency(), 6000);
    EXPECT_EQ(LastShownBand(0), 9);
    EXPECT_EQ(LastShownBand(5), 7);
}

// Bands 0..9 of the outputs, all with gain, so none is bypassed.
void GiveGains(CKTV_Data& d)
{
    // Code 230 is away from 200, the 0.0 dB code at which a band counts as bypassed.
    for (int o = 0; o < 6; ++o)
        for (int b = 0; b < 10; ++b) d.GetOutput(o)->GetBand(b)->SetGainCode(230);
}

TEST_F(OutputRulesTest, BypassAllAsksFirstAndChangesTheGroupOnlyOnYes)
{
    GiveGains(Data());
    std::vector<std::string> asked;
    // No: nothing changes, the button stays off.
    AllBypassResult r = RunAllBypass(Data(), 4, false, Answer(false, &asked));
    EXPECT_EQ(asked, (std::vector<std::string>{"Whether ByPass All EQ?"}));
    EXPECT_FALSE(r.changed);
    EXPECT_FALSE(r.buttonOn);
    EXPECT_EQ(Values(Bypassed(3)), (std::vector<int>{0, 0, 0, 0, 0, 0}));

    // Yes: the pair is bypassed and sent again whole, the others keep theirs.
    r = RunAllBypass(Data(), 4, false, Answer(true, &asked));
    EXPECT_TRUE(r.changed);
    EXPECT_TRUE(r.buttonOn);
    // The outputs to send again start with the one edited, then its partner. The restore below is
    // run from output 5 and therefore gives {5, 4}.
    EXPECT_EQ(r.resend, (std::vector<int>{4, 5}));
    EXPECT_EQ(Values(Bypassed(3)), (std::vector<int>{0, 0, 0, 0, 1, 1}));
    // 1 means that every band of the output is bypassed.
    EXPECT_EQ(Out(4).UpdateAllBypassed(), 1);

    // Restore: asked, Yes brings every band back.
    asked.clear();
    // Restoring from output 5 what was bypassed from output 4 shows that the link works in both
    // directions.
    r = RunAllBypass(Data(), 5, true, Answer(true, &asked));
    EXPECT_EQ(asked, (std::vector<std::string>{"Whether Restore All EQ?"}));
    EXPECT_FALSE(r.buttonOn);
    EXPECT_EQ(r.resend, (std::vector<int>{5, 4}));
    EXPECT_EQ(Values(Bypassed(3)), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

TEST_F(OutputRulesTest, RestoreWithEveryBandBypassedOnItsOwnAsksNothing)
{
    GiveGains(Data());
    // Bypasses the bands one at a time, without RunAllBypass. The output then looks fully bypassed
    // and the button is on, but there is no whole-EQ bypass to undo, so the restore asks nothing
    // and leaves the bands alone.
    for (int b = 0; b < 10; ++b) ToggleBandBypass(Data(), 2, b, false);
    ASSERT_EQ(Out(2).UpdateAllBypassed(), 1);
    std::vector<std::string> asked;
    const AllBypassResult r = RunAllBypass(Data(), 2, true, Answer(true, &asked));
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(r.changed);
    EXPECT_TRUE(r.buttonOn);
    EXPECT_TRUE(Out(2).GetBand(0)->IsBypassed());

    // No to a restore leaves the whole-EQ bypass in place.
    SetUp();
    GiveGains(Data());
    RunAllBypass(Data(), 0, false, Answer(true, &asked));
    const AllBypassResult no = RunAllBypass(Data(), 0, true, Answer(false, &asked));
    EXPECT_TRUE(no.buttonOn);
    EXPECT_EQ(Values(Bypassed(3)), (std::vector<int>{1, 1, 0, 0, 0, 0}));
}

TEST_F(OutputRulesTest, EqModeAndResetFollowTheAnswer)
{
    std::vector<std::string> asked;
    EXPECT_FALSE(RunEqModeSwitch(Data(), 0, false, Answer(false, &asked)));
    EXPECT_EQ(Values([](CKTV_OutData& o) { return o.GetGeqMode(); }), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(RunEqModeSwitch(Data(), 0, false, Answer(true, &asked)));
    EXPECT_EQ(Values([](CKTV_OutData& o) { return o.GetGeqMode(); }), (std::vector<int>{1, 1, 0, 0, 0, 0}));
    // The third argument is the mode before the switch: true means GEQ, so the question is the
    // opposite one. Switching back from output 1 also returns output 0 to mode 0.
    EXPECT_TRUE(RunEqModeSwitch(Data(), 1, true, Answer(true, &asked)));
    EXPECT_EQ(Values([](CKTV_OutData& o) { return o.GetGeqMode(); }), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(AskResetEq(Answer(false, &asked)));
    EXPECT_TRUE(AskResetEq(Answer(true, &asked)));
    // Five texts for five calls: a declined question is recorded too, and the list is not cleared
    // in between.
    EXPECT_EQ(asked, (std::vector<std::string>{"Whether the PEQ Mode convert to GEQ Mode?",
                                               "Whether the PEQ Mode convert to GEQ Mode?",
                                               "Whether the GEQ Mode convert to PEQ Mode?", "Whether the reset All EQ?",
                                               "Whether the reset All EQ?"}));
}

}  // namespace
