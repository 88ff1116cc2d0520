/*
 * Checks the output channels inside a whole model: link copies, speaker presets, slope limits,
 * bypass, change marks, crossover stepping, curves and value texts. An edit goes through a setter,
 * which changes the channel, may raise a mark while online and may copy values to outputs with the
 * same link id. Larger tests are tables whose rows hold small functions that act on the model.
 * Online state, language and link ids are globals, so they are set after the fixture's SetUp, and
 * table loops call SetUp again to start each row from the defaults.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ModelFixture.h"
#include "model/Filter.h"
#include "model/LinkGroups.h"
#include "model/SpeakerMap.h"
#include "model/TextPair.h"

namespace {

// The change marks that the link matrix watches. None equals none of the marks the loops visit, so
// a row that uses it expects all three to keep their starting value.
enum class Mark { None, Basic, Comp, Limiter };

int MarkOf(const CKTV_OutData& out, Mark mark)
{
    switch (mark) {
    case Mark::Basic: return out.GetBasicChanged();
    case Mark::Comp: return out.GetCompChanged();
    case Mark::Limiter: return out.GetLimiterChanged();
    case Mark::None: break;
    }
    return 0;
}

// Sets just the three marks the matrix compares; the name, mix and input marks are left as they
// are.
void SetMarks(CKTV_OutData& out, int flag)
{
    out.SetBasicChanged(flag);
    out.SetCompChanged(flag);
    out.SetLimiterChanged(flag);
}

// One edit made on the source output, with what must then hold for its link partners and for the
// marks on both sides.
struct LinkCase {
    const char* name;
    std::function<void(CKTV_OutData&)> edit;
    // True when the target is as expected. For values that are not linked this means that the
    // target has kept its default.
    std::function<bool(const CKTV_OutData& source, const CKTV_OutData& target)> targetFollows;
    // The mark an edit moves on the targets can differ from the source's: a delay change marks the
    // source as Basic and the targets not at all.
    Mark targetMark;
    Mark sourceMark;
};

// Compares the whole record, so a field that was left behind shows up even when the edited one
// arrived.
bool SameCompressor(const CKTV_OutData& a, const CKTV_OutData& b)
{
    return a.GetCompressor() == b.GetCompressor();
}

bool SameLimiter(const CKTV_OutData& a, const CKTV_OutData& b)
{
    return a.GetLimiter() == b.GetLimiter();
}

// Each row starts from a fresh model with level 600, compressor threshold 300 and limiter
// threshold 420. Rows that set one of these same numbers therefore test an edit that changes
// nothing.
const LinkCase kLinkCases[] = {
    {"level 0 mutes the group", [](CKTV_OutData& o) { o.SetLevel(0); },
     [](auto&, auto& t) { return t.GetLevel() == 0 && t.IsMuted() == 1; }, Mark::Basic, Mark::Basic},
    {"polarity stays, level and mode follow",
     [](CKTV_OutData& o) {
         o.SetLevel(355);
         // The source now has polarity 1 while its partners must still read 0, although the level
         // set just before has reached them.
         o.SetPolarity(1);
     },
     [](auto& s, auto& t) { return t.GetPolarity() == 0 && t.GetLevel() == s.GetLevel(); }, Mark::Basic, Mark::Basic},
    {"graphic mode locks the partner's bands", [](CKTV_OutData& o) { o.SetGeqMode(1); },
     [](auto&, auto& t) {
         // Graphic mode locks the frequencies of the bands, here one at each end of the range, but
         // leaves the crossover filter free to move.
         return t.GetGeqMode() == 1 && t.GetBand(0)->IsFrequencyLocked() && t.GetBand(30)->IsFrequencyLocked() &&
                !t.GetHighPass()->IsFrequencyLocked();
     },
     Mark::Basic, Mark::Basic},
    {"delay stays with its output", [](CKTV_OutData& o) { o.SetDelay(100); },
     [](auto&, auto& t) { return t.GetDelay() == 0; }, Mark::None, Mark::Basic},
    {"on/off stays with its output", [](CKTV_OutData& o) { o.SetOn(0); }, [](auto&, auto& t) { return t.GetOn() == 1; },
     Mark::None, Mark::Basic},
    {"compressor threshold copies the whole record",
     [](CKTV_OutData& o) {
         // The attack is changed before the threshold, so the comparison of whole records shows
         // that 20 reaches the targets along with 250.
         o.SetCompAttack(20);
         o.SetCompThreshold(250);
     },
     SameCompressor, Mark::Comp, Mark::Comp},
    {"compressor ratio at its stored value is still copied", [](CKTV_OutData& o) { o.SetCompRatio(1); }, SameCompressor,
     Mark::Comp, Mark::Comp},
    {"compressor threshold at its stored value does nothing", [](CKTV_OutData& o) { o.SetCompThreshold(300); },
     SameCompressor, Mark::None, Mark::None},
    {"limiter copies all three values",
     [](CKTV_OutData& o) {
         o.SetLimiterRelease(7);
         o.SetLimiterThreshold(300);
     },
     SameLimiter, Mark::Limiter, Mark::Limiter},
    {"limiter at its stored value does nothing", [](CKTV_OutData& o) { o.SetLimiterThreshold(420); }, SameLimiter,
     Mark::None, Mark::None},
    {"input side is not linked", [](CKTV_OutData& o) { o.SetInRightOff(0); },
     [](auto&, auto& t) { return t.GetInRightOff() == 1 && t.GetInLeftOff() == 0; }, Mark::None, Mark::None},
    {"mix is not linked", [](CKTV_OutData& o) { o.SetLeftRatio(30); },
     [](auto&, auto& t) { return t.GetLeftRatio() == 0; }, Mark::None, Mark::None},
};

class OutputChannelTest : public ModelTest {};

// Outputs 0, 2 and 4 share a group (FR=1 takes its own edits elsewhere); 3 is alone.
TEST_F(OutputChannelTest, LinkCopyMatrixOnlineAndOffline)
{
    for (int online : {1, 0}) {
        for (const LinkCase& c : kLinkCases) {
            SCOPED_TRACE(testing::Message() << c.name << (online ? " online" : " offline"));
            // Builds a new model and resets the globals for each row. The old model is destroyed,
            // so a reference to one of its outputs must not be kept across this call.
            SetUp();
            // Id 0 is output 0's own id after the reset, so outputs 2 and 4 join its group. Set
            // before SetUp, these ids would be lost.
            g_LinkGroups[2] = 0;
            g_LinkGroups[4] = 0;
            // Offline the copies must clear what a target still had pending.
            const int start = online ? 0 : 1;
            // All marks get a known value before the edit, so that a later difference can come
            // from the edit alone.
            for (int i = 0; i < kChannelCount; ++i) SetMarks(Out(i), start);
            g_bOnline = online;

            c.edit(Out(0));

            for (int target : {2, 4}) {
                EXPECT_TRUE(c.targetFollows(Out(0), Out(target))) << "output " << target;
                for (Mark m : {Mark::Basic, Mark::Comp, Mark::Limiter}) {
                    // A copied mark ends at the value of online and the others stay at start. For
                    // the level 0 row, Basic goes from 0 to 1 online and from 1 to 0 offline,
                    // while Comp and Limiter stay at 0 or 1.
                    const int expected = m == c.targetMark ? online : start;
                    EXPECT_EQ(MarkOf(Out(target), m), expected) << "output " << target << " mark " << int(m);
                }
            }
            for (Mark m : {Mark::Basic, Mark::Comp, Mark::Limiter}) {
                // The source follows the same rule with its own mark: raised online, cleared
                // offline.
                EXPECT_EQ(MarkOf(Out(0), m), m == c.sourceMark ? online : start) << "source mark " << int(m);
                EXPECT_EQ(MarkOf(Out(3), m), start) << "unlinked output";
            }
            // The defaults show that the unlinked output kept its values as well as its marks.
            EXPECT_EQ(Out(3).GetLevel(), 600);
            EXPECT_EQ(Out(3).GetCompThreshold(), 300);
            EXPECT_EQ(Out(3).GetLimiterThreshold(), 420);
        }
    }
}

// Speaker types that share one crossover preset, with the frequencies in Hz. The drag mode here is
// that of the high pass; the low pass is expected to have 12 for every type.
struct PresetCase {
    std::vector<int> types;
    int hpf, hpfFamily, lpf, lpfFamily, dragMode;
};

// The rows together list each type from 0 to 24 once, which the count at the end of the test
// relies on.
const PresetCase kPresetCases[] = {
    {{0, 6, 12, 15, 18, 21}, 20, 0, 20000, 0, 12},
    {{1, 7, 13, 16, 19}, 2200, 1, 20000, 1, 11},
    {{2, 8}, 600, 1, 1500, 1, 12},
    {{3, 9, 14, 17, 20}, 20, 1, 500, 1, 12},
    {{4, 10}, 600, 1, 20000, 1, 12},
    {{5, 11}, 20, 1, 1600, 1, 12},
    {{22, 23, 24}, 20, 0, 150, 0, 12},
};

TEST_F(OutputChannelTest, SpeakerTypeSetsItsCrossoverPreset)
{
    g_bOnline = 1;
    int covered = 0;
    for (const PresetCase& c : kPresetCases) {
        for (int type : c.types) {
            SCOPED_TRACE(testing::Message() << "type " << type);
            // The same output takes all types in turn, so each preset must overwrite what the last
            // one left: type 1 has to replace the 20 Hz of type 21 with 2200 Hz.
            CKTV_OutData& out = Out(1);
            out.SetSpeakerType(type);
            ++covered;
            EXPECT_EQ(out.GetSpeakerType(), type);
            const CFilter& hpf = *out.GetHighPass();
            const CFilter& lpf = *out.GetLowPass();
            EXPECT_EQ(hpf.GetFrequency(), c.hpf);
            EXPECT_EQ(hpf.GetFamily(), c.hpfFamily);
            EXPECT_EQ(hpf.GetSlope(), 1);
            EXPECT_EQ(lpf.GetFrequency(), c.lpf);
            EXPECT_EQ(lpf.GetFamily(), c.lpfFamily);
            EXPECT_EQ(lpf.GetSlope(), 1);
            EXPECT_EQ(hpf.GetDragMode(), c.dragMode);
            EXPECT_EQ(lpf.GetDragMode(), 12);
            EXPECT_TRUE(hpf.GetChangeMark() || lpf.GetChangeMark());
        }
    }
    // Fails when a speaker type is added to the model without a row in the table.
    EXPECT_EQ(covered, kSpeakerTypeCount);
}

TEST_F(OutputChannelTest, SpeakerTypeOutsideTheTableChangesNothing)
{
    CKTV_OutData& out = Out(0);
    // Valid types run from 0 to 24; these are the values just below and just above, and the
    // largest a byte can hold.
    for (int type : {-1, 25, 255}) {
        out.SetSpeakerType(type);
        out.SetSpeakerTypeKeepCrossover(type);
        out.SetSpeakerTypeAndCrossover(type, CrossoverRecord{});
        // Output 0 has type 6 from the model's start. The low pass at 20000 Hz shows that a
        // refused type also drops the crossover passed with it.
        EXPECT_EQ(out.GetSpeakerType(), 6);
        EXPECT_EQ(out.GetLowPass()->GetFrequency(), 20000);
    }
}

TEST_F(OutputChannelTest, ModelStartsWithTheMapTypesOnTheMainOutputs)
{
    const int types[] = {6, 12, 15, 18, 0, 0};
    for (int i = 0; i < kChannelCount; ++i) {
        EXPECT_EQ(Out(i).GetSpeakerType(), types[i]);
        // The first four outputs have slope 1, as after a speaker preset; the last two start with
        // slope 0.
        EXPECT_EQ(Out(i).GetHighPass()->GetSlope(), i < 4 ? 1 : 0) << i;
        EXPECT_EQ(Out(i).GetChannelIndex(), i);
    }
    EXPECT_EQ(Out(0).GetName(), "FL");
    EXPECT_EQ(Out(5).GetName(), "ULF");
    EXPECT_EQ(Out(2).GetCurveArgb(), g_ClrOut3);
    EXPECT_EQ(Model().GetMusic(0)->GetLevel(), 450);
    EXPECT_EQ(Model().GetMusic(1)->GetLevel(), 600);
    // The reset leaves this table empty, so the entry shows that building the model registers its
    // outputs for linking.
    EXPECT_EQ(g_LinkedOutputs[4], &Out(4));
    EXPECT_EQ(Model().GetOutput(6), nullptr);
}

// Only the edited output is switched on; its link partner takes the level and keeps its switch.
TEST_F(OutputChannelTest, ANewLevelSwitchesTheOutputOn)
{
    // Output 3 takes output 2's id, which joins the two.
    g_LinkGroups[3] = 2;
    Out(2).SetOn(0);
    Out(3).SetOn(0);
    EXPECT_TRUE(Out(2).SetLevelSwitchingOn(400));
    EXPECT_EQ(Out(2).GetOn(), 1);
    EXPECT_EQ(Out(3).GetOn(), 0);
    EXPECT_EQ(Out(3).GetLevel(), 400);
    // Level 0 mutes the output, and the call reports false.
    EXPECT_FALSE(Out(2).SetLevelSwitchingOn(0));
    EXPECT_EQ(Out(2).IsMuted(), 1);
}

TEST_F(OutputChannelTest, SlopeClampByPosition)
{
    struct Row {
        int position, slope, expected;
    };
    // Positions 0 and 3 allow slopes up to 1, positions 4 and 5 up to 3. Slope 8 becomes 1 at
    // position 0 and 3 at position 5, while 2 at position 5 passes unchanged.
    const Row rows[] = {{0, 8, 1}, {0, 1, 1}, {3, 5, 1}, {3, 0, 0}, {4, 5, 3}, {5, 8, 3}, {5, 2, 2}};
    for (const Row& r : rows) {
        CKTV_OutData& out = Out(r.position);
        // The limit follows this index, so it must be set before the crossover.
        out.SetCrossoverClampIndex(r.position);
        CrossoverRecord record{1000, 2, static_cast<uint8_t>(r.slope), 5000, 2, static_cast<uint8_t>(r.slope)};
        out.SetCrossover(record);
        EXPECT_EQ(out.GetHighPass()->GetSlope(), r.expected) << r.position << " " << r.slope;
        EXPECT_EQ(out.GetLowPass()->GetSlope(), r.expected);
        // SetCrossover writes the clamped slopes back into the caller's record, so record and
        // filters agree afterwards.
        EXPECT_EQ(record.hpfSlope, r.expected);
        EXPECT_EQ(record.lpfSlope, r.expected);
        EXPECT_EQ(out.GetHighPass()->GetChangeMark(), 0);
        // The free function must give the same limits as the path through the channel.
        EXPECT_EQ(ClampCrossoverSlope(r.position, r.slope), r.expected);
    }
}

TEST_F(OutputChannelTest, ChannelIndexFeedsOneInputSide)
{
    CKTV_OutData out;
    // An odd index feeds the right side: byte 1 becomes 1 and its switch opens, while the left
    // keeps 50 and stays off.
    out.SetChannelIndex(3);
    EXPECT_EQ(out.GetInputByte(1), 1);
    EXPECT_EQ(out.GetInRightOff(), 0);
    EXPECT_EQ(out.GetInputByte(0), 50);
    EXPECT_EQ(out.GetInLeftOff(), 1);

    CKTV_OutData beyond;
    // Index 6 lies past the last output. It is stored as given, but neither input side is chosen,
    // so both keep 50.
    beyond.SetChannelIndex(6);
    EXPECT_EQ(beyond.GetChannelIndex(), 6);
    EXPECT_EQ(beyond.GetInputByte(0), 50);
    EXPECT_EQ(beyond.GetInputByte(1), 50);
    EXPECT_FALSE(beyond.WriteBasic(1).has_value());  // no block to write into
}

TEST_F(OutputChannelTest, EqBypassCoversTheEditedBandsOnly)
{
    CKTV_OutData& out = Out(0);
    // Gain code 200 is 0 dB and a step is 0.1 dB, so 230 is +3 dB. Band 12 lies beyond the edited
    // bands and must stay active even with a gain set.
    out.GetBand(12)->SetGainCode(230);
    out.SetEqBypass(1);
    for (int i = 0; i < CKTV_OutData::kEditBandCount; ++i) EXPECT_TRUE(out.GetBand(i)->IsBypassed()) << i;
    EXPECT_FALSE(out.GetBand(12)->IsBypassed());
    // The overall answer is 1 although band 12 is still active: for an output only the edited
    // bands count.
    EXPECT_EQ(out.UpdateAllBypassed(), 1);

    // A music input bypasses all its bands; its crossover keeps working.
    CMusic_InData& music = *Model().GetMusic(0);
    // A band far beyond an output's edited range, to show that a music input's bypass reaches it
    // too.
    music.GetBand(30)->SetGainCode(230);
    music.GetHighPass()->SetFrequency(200, 0);
    EXPECT_EQ(music.UpdateAllBypassed(), 0);
    music.SetEqBypass(1);
    EXPECT_EQ(music.UpdateAllBypassed(), 1);
    EXPECT_LT(music.GetHighPass()->GetResponse()[0], -1.0);  // still cuts below 200 Hz
    music.SetEqBypass(0);
    EXPECT_FALSE(music.GetBand(30)->IsBypassed());
}

TEST_F(OutputChannelTest, ClearingMarksSettlesEveryFilter)
{
    g_bOnline = 1;
    CKTV_OutData& out = Out(0);
    out.SetName("Door");
    out.SetLeftRatio(20);
    out.SetLevel(300);
    out.SetInLeftOff(1);
    // The second argument 1 lets the sent frequency approach 4000 Hz in steps instead of jumping
    // there.
    out.GetBand(3)->SetFrequency(250 * 16, 1);  // several octaves away: left stepping
    out.GetHighPass()->SetFrequency(2000, 1);
    // If the sent frequency had already arrived, the checks after the clearing would prove
    // nothing, so the test stops here.
    ASSERT_NE(out.GetBand(3)->GetSentFrequency(), 4000);

    // Clearing the marks also ends the stepping: each sent frequency is set to its target.
    out.SetAllChangeMarks(0);

    EXPECT_EQ(out.GetNameChanged(), 0);
    EXPECT_EQ(out.GetMixChanged(), 0);
    EXPECT_EQ(out.GetBasicChanged(), 0);
    EXPECT_EQ(out.GetInputsChanged(), 0);
    for (int i = 0; i < out.GetEq().GetSize(); ++i) {
        const CFilter& f = *out.GetEq().GetAt(i);
        EXPECT_EQ(f.GetChangeMark(), 0) << i;
        EXPECT_EQ(f.GetSentFrequency(), f.GetFrequency()) << i;
    }
}

TEST_F(OutputChannelTest, CopyChannelTakesSoundNotPlaceAndClampsSlopes)
{
    g_bOnline = 1;
    CKTV_OutData& center = Out(4);
    // Position 4 admits slope 3 but position 0 only 1, so copying this crossover to FL has to
    // clamp it.
    CrossoverRecord record{100, 0, 3, 8000, 0, 3};
    center.SetCrossover(record);
    center.GetBand(2)->SetGainCode(250);
    center.SetLevel(420);
    center.SetCompRatio(9);
    center.SetLimiterAttack(30);
    center.SetDelay(40);
    center.SetPolarity(1);
    center.SetLeftRatio(70);

    CKTV_OutData& fl = Out(0);
    // Starts from cleared marks, so that the last checks show whether the copy raised one.
    SetMarks(fl, 0);
    fl.CopyChannelFrom(center);

    EXPECT_EQ(fl.GetBand(2)->GetGainCode(), 250);
    EXPECT_EQ(fl.GetHighPass()->GetFrequency(), 100);
    EXPECT_EQ(fl.GetHighPass()->GetSlope(), 1);  // FL holds 0..1
    EXPECT_EQ(fl.GetLowPass()->GetSlope(), 1);
    EXPECT_EQ(fl.GetLevel(), 420);
    EXPECT_EQ(fl.GetCompRatio(), 9);
    EXPECT_EQ(fl.GetLimiterAttack(), 30);
    // Delay, polarity, mix and name belong to the output's place and keep FL's own values.
    EXPECT_EQ(fl.GetDelay(), 0);
    EXPECT_EQ(fl.GetPolarity(), 0);
    EXPECT_EQ(fl.GetLeftRatio(), 0);
    EXPECT_EQ(fl.GetName(), "FL");
    // The copy raises no mark even online, so the marks cannot tell a caller that a channel was
    // copied.
    EXPECT_EQ(fl.GetBasicChanged(), 0);
    EXPECT_EQ(fl.GetCompChanged(), 0);
}

TEST_F(OutputChannelTest, StepCrossoverMovesEachMarkedFilterOneOctave)
{
    g_bOnline = 1;
    CKTV_OutData& out = Out(4);
    // The 0 sets the starting point at once; the 1 on the next call leaves 1000 Hz to be reached
    // in steps.
    out.GetHighPass()->SetFrequency(100, 0);
    out.GetHighPass()->SetFrequency(1000, 1);
    std::vector<int> sent;
    while (out.StepCrossover()) sent.push_back(out.GetHighPass()->GetSentFrequency());
    // Each step doubles the sent value from 100: 200, 400, 800. The next would be 1600, past the
    // target, so it ends at 1000. One more call still returns true at 1000 before the loop stops.
    EXPECT_EQ(sent, (std::vector<int>{200, 400, 800, 1000, 1000}));
}

TEST_F(OutputChannelTest, CurvesFollowTheEqualiserNotTheLevel)
{
    const Rect graph{0, 0, 600, 300};
    Model().SetOutputCurveRect(graph);
    Model().SetMusicCurveRect(graph);
    // Code 290 is 90 steps above flat, so +9 dB. The level of 100 set next is -50 dB and would
    // move the curve far down if it counted.
    Out(0).GetBand(5)->SetGainCode(290);
    Out(0).SetLevel(100);
    Out(0).UpdateCurve();
    const ChannelCurve& curve = Out(0).GetCurve();
    Out(0).GetEq().CalcSumCurveFloat();
    for (int i = 0; i < kFreqPointCount; ++i) {
        // An output's integer points stay on the middle line, 300 / 2, in spite of the boosted
        // band; its curve is in the float points.
        EXPECT_EQ(curve.GetPoints()[i].y, 150) << i;
        EXPECT_EQ(curve.GetPointsF()[i].y, Out(0).GetEq().GetSmoothCurve()[i].y) << i;
        // The points are shifted 40 pixels to the right of the frequency's place on the graph.
        EXPECT_EQ(curve.GetPoints()[i].x, FreqToPixel(g_FreqPoints[i], 600) + 40);
    }
    // Pixel rows grow downward, so a boost has the smaller y.
    EXPECT_LT(curve.GetPointsF()[136].y, curve.GetPointsF()[0].y);  // +9 dB at 1 kHz lies higher

    CMusic_InData& music = *Model().GetMusic(2);
    music.GetBand(8)->SetGainCode(120);
    // A music input, unlike an output, puts its equaliser curve into the integer points.
    music.UpdateCurve();
    for (int i = 0; i < kFreqPointCount; ++i)
        EXPECT_EQ(music.GetCurve().GetPoints()[i].y, music.GetEq().GetCurve()[i].y);
    EXPECT_GT(music.GetCurve().GetPoints()[128].y, 150);  // -8 dB near 1 kHz lies lower
}

// One formatted value: arrange changes a fresh model, text formats the value, and name identifies
// the row when it fails.
struct TextCase {
    const char* name;
    std::function<void(CKTV_Data&)> arrange;
    std::function<std::string(CKTV_Data&)> text;
    const char* expected;
};

// Levels count tenths of a dB with 600 as 0 dB, so 355 gives -24.5 and 0 gives -60.0. Delays count
// 48 samples to the millisecond: 259 / 48 is 5.4. Attack codes 0 to 6 stand for 0.3 to 0.9 ms, and
// from 7 on the code less 6 is whole milliseconds. Echo balance is the distance from 100: 195 is
// 95% left, 0 is 100% right, and 196 is out of range and gives empty text.
const TextCase kTextCases[] = {
    {"level muted", [](CKTV_Data& m) { m.GetOutput(0)->SetLevel(0); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatLevel(); }, "-60.0dB"},
    {"level", [](CKTV_Data& m) { m.GetOutput(0)->SetLevel(355); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatLevel(); }, "-24.5dB"},
    {"level 0 dB", [](CKTV_Data&) {}, [](CKTV_Data& m) { return m.GetOutput(0)->FormatLevel(); }, "0.0dB"},
    {"polarity", [](CKTV_Data& m) { m.GetOutput(0)->SetPolarity(1); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatPolarity(); }, "Pol-"},
    {"polarity in Chinese", [](CKTV_Data&) { g_bChinese = 1; },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatPolarity(); }, "正相"},
    {"off", [](CKTV_Data& m) { m.GetOutput(0)->SetOn(0); }, [](CKTV_Data& m) { return m.GetOutput(0)->FormatOn(); },
     "OFF"},
    {"on", [](CKTV_Data&) {}, [](CKTV_Data& m) { return m.GetOutput(0)->FormatOn(); }, "On"},
    {"delay of 48 samples", [](CKTV_Data& m) { m.GetOutput(0)->SetDelay(48); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatDelay(); }, "1.0ms"},
    {"longest delay", [](CKTV_Data& m) { m.GetOutput(0)->SetDelay(259); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatDelay(); }, "5.4ms"},
    {"limiter threshold", [](CKTV_Data&) {}, [](CKTV_Data& m) { return m.GetOutput(0)->FormatLimiterThreshold(); },
     "12.0dBu"},
    {"attack 0", [](CKTV_Data& m) { m.GetOutput(0)->SetLimiterAttack(0); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatLimiterAttack(); }, "0.3ms"},
    {"attack 6", [](CKTV_Data& m) { m.GetOutput(0)->SetLimiterAttack(6); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatLimiterAttack(); }, "0.9ms"},
    {"attack 7", [](CKTV_Data& m) { m.GetOutput(0)->SetLimiterAttack(7); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatLimiterAttack(); }, "1ms"},
    {"attack default", [](CKTV_Data&) {}, [](CKTV_Data& m) { return m.GetOutput(0)->FormatLimiterAttack(); }, "50ms"},
    {"release counts from 50 ms", [](CKTV_Data&) {},
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatLimiterRelease(); }, "150ms"},
    {"left input of FL", [](CKTV_Data&) {}, [](CKTV_Data& m) { return m.GetOutput(0)->FormatInLeft(); }, "1%"},
    {"left input of FR", [](CKTV_Data&) {}, [](CKTV_Data& m) { return m.GetOutput(1)->FormatInLeft(); }, "0%"},
    {"right input of FR", [](CKTV_Data&) {}, [](CKTV_Data& m) { return m.GetOutput(1)->FormatInRight(); }, "1%"},
    {"third input", [](CKTV_Data&) {}, [](CKTV_Data& m) { return m.GetOutput(1)->FormatInThird(); }, "80%"},
    {"blank", [](CKTV_Data&) {}, [](CKTV_Data& m) { return m.GetOutput(1)->FormatBlank1(); }, ""},
    {"music 1 level", [](CKTV_Data&) {}, [](CKTV_Data& m) { return m.GetMusic(0)->FormatLevel(); }, "-15.0dB"},
    {"music gate", [](CKTV_Data&) {}, [](CKTV_Data& m) { return m.GetMusic(0)->FormatGateThreshold(); }, "-80.0dBu"},
    {"music gate off", [](CKTV_Data& m) { m.GetMusic(0)->SetGateThreshold(0); },
     [](CKTV_Data& m) { return m.GetMusic(0)->FormatGateThreshold(); }, "OFF"},
    {"music gate at its top", [](CKTV_Data& m) { m.GetMusic(0)->SetGateThreshold(100); },
     [](CKTV_Data& m) { return m.GetMusic(0)->FormatGateThreshold(); }, "-20.0dBu"},
    {"music off", [](CKTV_Data& m) { m.GetMusic(2)->SetOn(0); }, [](CKTV_Data& m) { return m.GetMusic(2)->FormatOn(); },
     "OFF"},
    {"mic level", [](CKTV_Data&) {}, [](CKTV_Data& m) { return m.GetMic(0)->FormatLevel(); }, "-20.0dB"},
    {"mic level step off", [](CKTV_Data&) {}, [](CKTV_Data& m) { return m.GetMic(0)->FormatLevelStep(); }, " OFF "},
    {"mic level step", [](CKTV_Data& m) { m.GetMic(0)->SetLevelStep(3); },
     [](CKTV_Data& m) { return m.GetMic(0)->FormatLevelStep(); }, " 3Level"},
    {"mic level step in Chinese",
     [](CKTV_Data& m) {
         // The language changes after the model is built, so a text must choose its language when
         // it is formatted.
         g_bChinese = 1;
         m.GetMic(0)->SetLevelStep(3);
     },
     [](CKTV_Data& m) { return m.GetMic(0)->FormatLevelStep(); }, " 3级"},
    {"mic level step off in Chinese", [](CKTV_Data&) { g_bChinese = 1; },
     [](CKTV_Data& m) { return m.GetMic(0)->FormatLevelStep(); }, " 关 "},
    {"mic gate", [](CKTV_Data&) {}, [](CKTV_Data& m) { return m.GetMic(0)->FormatGateThreshold(); }, "-80.0dBu"},
    {"echo balance off", [](CKTV_Data& m) { m.GetEffect().SetEchoBalance(100); },
     [](CKTV_Data& m) { return m.GetEffect().FormatEchoBalance(); }, "OFF"},
    {"echo balance right", [](CKTV_Data& m) { m.GetEffect().SetEchoBalance(0); },
     [](CKTV_Data& m) { return m.GetEffect().FormatEchoBalance(); }, "R_100%"},
    {"echo balance left", [](CKTV_Data& m) { m.GetEffect().SetEchoBalance(195); },
     [](CKTV_Data& m) { return m.GetEffect().FormatEchoBalance(); }, "L_95%"},
    {"echo balance beyond", [](CKTV_Data& m) { m.GetEffect().SetEchoBalance(196); },
     [](CKTV_Data& m) { return m.GetEffect().FormatEchoBalance(); }, ""},
};

TEST_F(OutputChannelTest, ValueTexts)
{
    for (const TextCase& c : kTextCases) {
        // Also sets the language back; without it the row after "polarity in Chinese" would not
        // read the English "OFF".
        SetUp();
        c.arrange(Model());
        EXPECT_EQ(c.text(Model()), c.expected) << c.name;
    }
}

// Codes from the device or a file that no field could hold are shown at the nearest end of their
// field's range.
const TextCase kRawTextCases[] = {
    {"level above 600", [](CKTV_Data& m) { m.GetOutput(0)->SetLevel(65535); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatLevel(); }, "0.0dB"},
    {"negative music level", [](CKTV_Data& m) { m.GetMusic(1)->SetLevel(-22134); },
     [](CKTV_Data& m) { return m.GetMusic(1)->FormatLevel(); }, "-60.0dB"},
    {"delay above 259", [](CKTV_Data& m) { m.GetOutput(0)->SetDelay(65535); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatDelay(); }, "5.4ms"},
    {"negative delay", [](CKTV_Data& m) { m.GetOutput(0)->SetDelay(-300); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatDelay(); }, "0.0ms"},
    {"limiter threshold above 420", [](CKTV_Data& m) { m.GetOutput(0)->SetLimiterThreshold(65535); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatLimiterThreshold(); }, "12.0dBu"},
    {"negative limiter threshold", [](CKTV_Data& m) { m.GetOutput(0)->SetLimiterThreshold(-1); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatLimiterThreshold(); }, "-30.0dBu"},
    {"attack above 206", [](CKTV_Data& m) { m.GetOutput(0)->SetLimiterAttack(65535); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatLimiterAttack(); }, "200ms"},
    {"negative attack", [](CKTV_Data& m) { m.GetOutput(0)->SetLimiterAttack(-9); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatLimiterAttack(); }, "0.3ms"},
    {"release above 5000 ms", [](CKTV_Data& m) { m.GetOutput(0)->SetLimiterRelease(65535); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatLimiterRelease(); }, "5000ms"},
    {"negative release", [](CKTV_Data& m) { m.GetOutput(0)->SetLimiterRelease(-51); },
     [](CKTV_Data& m) { return m.GetOutput(0)->FormatLimiterRelease(); }, "50ms"},
    {"gate above 100", [](CKTV_Data& m) { m.GetMusic(0)->SetGateThreshold(255); },
     [](CKTV_Data& m) { return m.GetMusic(0)->FormatGateThreshold(); }, "-20.0dBu"},
    {"negative band frequency", [](CKTV_Data& m) { m.GetOutput(0)->GetBand(2)->SetFrequency(-4401, false); },
     [](CKTV_Data& m) { return m.GetOutput(0)->GetBand(2)->FormatFrequency(); }, "20Hz"},
    {"crossover frequency above 20 kHz", [](CKTV_Data& m) { m.GetOutput(0)->GetLowPass()->SetFrequency(65535, false); },
     [](CKTV_Data& m) { return m.GetOutput(0)->GetLowPass()->FormatFrequency(); }, "20000Hz"},
    {"gain code above 320", [](CKTV_Data& m) { m.GetOutput(0)->GetBand(2)->SetGainCode(65535); },
     [](CKTV_Data& m) { return m.GetOutput(0)->GetBand(2)->FormatGain(); }, "12.0dB"},
    {"gain code below 80", [](CKTV_Data& m) { m.GetMusic(0)->GetBand(2)->SetGainCode(0); },
     [](CKTV_Data& m) { return m.GetMusic(0)->GetBand(2)->FormatGain(); }, "-12.0dB"},
};

// Looks at the text alone. Attack 65535 reads like code 206, which is 206 - 6 = 200 ms, and gain
// code 0 reads like 80, which is -12.0 dB.
TEST_F(OutputChannelTest, RawValuesAreShownClampedToTheirRange)
{
    for (const TextCase& c : kRawTextCases) {
        SetUp();
        c.arrange(Model());
        EXPECT_EQ(c.text(Model()), c.expected) << c.name;
    }
}

TEST_F(OutputChannelTest, EffectTextsOfTheDefaults)
{
    CEffect_Data& e = Model().GetEffect();
    // Texts and expected values pair up by position, so a new entry needs its counterpart at the
    // same place below.
    const std::vector<std::string> texts = {
        e.FormatEchoBalance(),  e.FormatEchoDelay(),   e.FormatEchoPercent2(),   e.FormatEchoPercent3(),
        e.FormatEchoValue6(),   e.FormatReverbTime(),  e.FormatReverbPercent1(), e.FormatReverbPercent3(),
        e.FormatReverbValue2(), e.FormatReverbDelay(),
    };
    // The default balance reads R_80%, 80 steps to the right of the centre.
    EXPECT_EQ(texts, (std::vector<std::string>{"R_80%", "168ms", "50%", "68%", "0", "1.8s", "50%", "40%", "0", "0ms"}));
}

}  // namespace
