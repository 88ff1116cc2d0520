/*
 * Runs crossover edits on a six-output model and checks which outputs they reach and how the
 * entered value is limited. Edits go through the rule functions, and the results are read back
 * from the filters of the outputs, so the stored value is tested as well as the returned one. The
 * model comes from the shared fixture, and the tests change its speaker types and link groups
 * before they edit. The on/off memory is tested by itself, as it works on a plain structure
 * without model data.
 */
#include "OutputRulesFixture.h"
#include "pages/rules/CrossoverRules.h"

namespace {

// Short form that keeps the six-value rows below readable. It stands for an output that the edit
// must leave as it was.
constexpr int S = kSame;

int Hpf(CKTV_OutData& o)
{
    return o.GetHighPass()->GetFrequency();
}
int Lpf(CKTV_OutData& o)
{
    return o.GetLowPass()->GetFrequency();
}

TEST_F(OutputRulesTest, CrossoverEditsReachTheLinkGroupOnly)
{
    // Each row holds an edit, a reader and the values expected on outputs 1 to 6. The edits take
    // zero-based indices while the names count from 1, so "HPF on output 5" passes 4. The rows
    // rely on the fixture linking outputs 1 and 2 and outputs 5 and 6, with output 3 on its own.
    const EditCase kCases[] = {
        {"HPF on output 1", [](CKTV_Data& d) { CommitHpfFrequency(d, 0, 500); }, Hpf, {500, 500, S, S, S, S}},
        {"HPF on output 2 reaches output 1",
         [](CKTV_Data& d) { CommitHpfFrequency(d, 1, 80); },
         Hpf,
         {80, 80, S, S, S, S}},
        {"HPF on output 3 alone", [](CKTV_Data& d) { CommitHpfFrequency(d, 2, 500); }, Hpf, {S, S, 500, S, S, S}},
        {"HPF on output 5 of the pair",
         [](CKTV_Data& d) { CommitHpfFrequency(d, 4, 300); },
         Hpf,
         {S, S, S, S, 300, 300}},
        {"LPF on output 6 of the pair",
         [](CKTV_Data& d) { CommitLpfFrequency(d, 5, 150); },
         Lpf,
         {S, S, S, S, 150, 150}},
        {"LPF on output 3 alone", [](CKTV_Data& d) { CommitLpfFrequency(d, 2, 3000); }, Lpf, {S, S, 3000, S, S, S}},
        {"HPF family",
         [](CKTV_Data& d) { SetCrossoverFamily(d, 0, true, FAMILY_BUTTERWORTH); },
         [](CKTV_OutData& o) { return o.GetHighPass()->GetFamily(); },
         {2, 2, S, S, S, S}},
        {"LPF family on the pair",
         [](CKTV_Data& d) { SetCrossoverFamily(d, 4, false, FAMILY_BESSEL); },
         [](CKTV_OutData& o) { return o.GetLowPass()->GetFamily(); },
         {S, S, S, S, 1, 1}},
        {"HPF slope on the pair",
         [](CKTV_Data& d) { SetCrossoverSlope(d, 5, true, 3); },
         [](CKTV_OutData& o) { return o.GetHighPass()->GetSlope(); },
         {S, S, S, S, 3, 3}},
        {"LPF slope on output 1",
         [](CKTV_Data& d) { SetCrossoverSlope(d, 0, false, 0); },
         [](CKTV_OutData& o) { return o.GetLowPass()->GetSlope(); },
         {0, 0, S, S, S, S}},
        {"a graph drag copied",
         [](CKTV_Data& d) {
             // Setting the frequency on the filter does not go through the commit rule, so output
             // 6 gets 120 from the separate copy call that follows.
             d.GetOutput(4)->GetHighPass()->SetFrequency(120, true);
             CopyHpfFrequencyToLinked(d, 4);
         },
         Hpf,
         {S, S, S, S, 120, 120}},
        {"polarity, delay and on stay with their output",
         [](CKTV_Data& d) {
             // The reader packs the three values into one number: 1 * 1000 + 40 * 10 + 0 = 1400.
             // Output 2 is linked to output 1 and must still keep its own.
             d.GetOutput(0)->SetPolarity(1);
             d.GetOutput(0)->SetDelay(40);
             d.GetOutput(0)->SetOn(0);
         },
         [](CKTV_OutData& o) { return o.GetPolarity() * 1000 + o.GetDelay() * 10 + o.GetOn(); },
         {1400, S, S, S, S, S}},
    };
    for (const EditCase& c : kCases) ExpectEdit(c);
}

TEST_F(OutputRulesTest, TweeterAndOrderRulesAtTheirLimits)
{
    struct Case {
        const char* name;
        int type;
        int hpfBefore, lpfBefore;
        bool highPass;
        int entered;
        int shown;  // what the field shows and the filter holds
        bool changed;
    };
    // Where two limits apply, the other filter has the last word: for type 19 an entered 500 would
    // rise to 1000, but the LPF at 800 holds it at 800. With type 16 already at 1000, an entered
    // 800 ends at 1000 again, so the commit reports no change.
    const Case kCases[] = {
        {"tweeter 500 -> 1000", 1, 20, 20000, true, 500, 1000, true},
        {"tweeter 999 -> 1000", 7, 20, 20000, true, 999, 1000, true},
        {"tweeter 1000 taken", 13, 20, 20000, true, 1000, 1000, true},
        {"tweeter at 1000, 800 shows 1000, nothing changes", 16, 1000, 20000, true, 800, 1000, false},
        {"centre tweeter below the LPF at 800: 800", 19, 20, 800, true, 500, 800, true},
        {"other type takes 500", 2, 20, 20000, true, 500, 500, true},
        {"HPF above the LPF -> the LPF", 0, 20, 3000, true, 5000, 3000, true},
        {"HPF equal to the LPF allowed", 0, 20, 3000, true, 3000, 3000, true},
        {"HPF one above the LPF", 0, 20, 3000, true, 3001, 3000, true},
        {"LPF below the HPF -> the HPF", 0, 1000, 20000, false, 500, 1000, true},
        {"LPF equal to the HPF allowed", 0, 1000, 20000, false, 1000, 1000, true},
        {"LPF unchanged", 0, 1000, 5000, false, 5000, 5000, false},
        {"no tweeter rule on the LPF", 1, 20, 20000, false, 500, 500, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // googletest calls this once per test, not per row, so it is repeated here to start each
        // row from the fixture's initial state.
        SetUp();
        g_SpeakerMap.channelType[2] = static_cast<uint8_t>(c.type);
        // Both filters need their starting values before the commit, because each one's frequency
        // is the limit for the other.
        Out(2).GetHighPass()->SetFrequency(c.hpfBefore, false);
        Out(2).GetLowPass()->SetFrequency(c.lpfBefore, false);
        const CrossoverCommit commit =
            c.highPass ? CommitHpfFrequency(Data(), 2, c.entered) : CommitLpfFrequency(Data(), 2, c.entered);
        EXPECT_EQ(commit.frequency, c.shown);
        EXPECT_EQ(commit.changed, c.changed);
        EXPECT_EQ(c.highPass ? Hpf(Out(2)) : Lpf(Out(2)), c.shown);
    }
}

TEST_F(OutputRulesTest, CopiedSlopeIsClampedToThePartnersRange)
{
    // The group now has three members, 1, 2 and 5, and output 6 loses its partner. That puts
    // outputs with different slope ranges into one group.
    g_LinkGroups[4] = g_LinkGroups[0];  // output 5 joins outputs 1 and 2
    for (int c = 0; c < 6; ++c) Out(c).GetHighPass()->SetSlope(0, false);
    Out(4).GetHighPass()->SetFamily(FAMILY_BESSEL, false);
    Out(0).GetHighPass()->SetFamily(FAMILY_BESSEL, false);
    EXPECT_TRUE(SetCrossoverSlope(Data(), 4, true, 3));
    // The edited output takes slope 3, while the copies on outputs 1 and 2 stop at 1, the highest
    // they offer. Output 6 stays at 0 because it no longer shares the group.
    EXPECT_EQ(Values([](CKTV_OutData& o) { return o.GetHighPass()->GetSlope(); }), (std::vector<int>{1, 1, 0, 0, 3, 0}))
        << "outputs 1 and 2 offer 6 and 12 dB/oct only";
    EXPECT_FALSE(SetCrossoverSlope(Data(), 4, true, 3)) << "the same slope copies nothing";

    // 6 dB/oct: each Bessel filter of the group becomes Butterworth on its own.
    EXPECT_TRUE(SetCrossoverSlope(Data(), 4, true, 0));
    EXPECT_EQ(Out(4).GetHighPass()->GetFamily(), FAMILY_BUTTERWORTH);
    EXPECT_EQ(Out(0).GetHighPass()->GetFamily(), FAMILY_BUTTERWORTH);
    EXPECT_EQ(Out(1).GetHighPass()->GetFamily(), FAMILY_LINKWITZ_RILEY) << "it was not Bessel";
    EXPECT_FALSE(IsFamilyListEnabled(0));
    EXPECT_TRUE(IsFamilyListEnabled(1));
}

TEST_F(OutputRulesTest, OnButtonSwitchesBetweenOffAndTheRememberedFrequency)
{
    // In the calls below, passing true as the third argument gives the off frequency and false
    // gives the remembered one. The fourth argument chooses the drag's restore value over the
    // typed one.
    CrossoverOnMemory hpf(kHpfOffFrequency);
    // Nothing entered yet: nothing to switch on to.
    EXPECT_FALSE(CrossoverOnOffFrequency(hpf, 0, false, false).has_value());

    hpf.entered[0] = 80;  // typed in the field
    EXPECT_EQ(CrossoverOnOffFrequency(hpf, 0, true, false), kHpfOffFrequency);
    // Overwriting the entry does not lose the 80, because the switch-off call above has already
    // remembered it. That call has to come before the commit of the off frequency.
    hpf.entered[0] = kHpfOffFrequency;  // the commit of 20 Hz
    EXPECT_EQ(CrossoverOnOffFrequency(hpf, 0, false, false), 80);

    // A drag to 120 Hz after the typed 80: the drag's frequency is the one to restore.
    hpf.entered[0] = 80;
    hpf.restore[0] = 120;
    EXPECT_EQ(CrossoverOnOffFrequency(hpf, 0, true, true), kHpfOffFrequency);
    EXPECT_EQ(CrossoverOnOffFrequency(hpf, 0, false, true), 120);

    // Dragged down to 20 Hz: nothing to switch on to until a frequency is typed.
    hpf.restore[1] = kHpfOffFrequency;
    EXPECT_FALSE(CrossoverOnOffFrequency(hpf, 1, false, true).has_value());

    CrossoverOnMemory lpf(kLpfOffFrequency);
    lpf.entered[3] = 5000;
    EXPECT_EQ(CrossoverOnOffFrequency(lpf, 3, true, false), kLpfOffFrequency);
    // Index 6 is past the last of the six outputs and gives an empty result, even though the
    // filter is passed as on.
    EXPECT_FALSE(CrossoverOnOffFrequency(lpf, 6, true, false).has_value());
}

}  // namespace
