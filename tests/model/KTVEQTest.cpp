/*
 * Tests a channel's whole set of filters: how each channel kind builds its bands, how a band
 * converts to and from its 8-byte device record, and how the filters add up to the drawn curve. In
 * every set the point bands come first and the high-pass and low-pass take the last two places, an
 * order that the helper and many index checks depend on. Records, copies and curves all work on
 * those same band objects, so the tests change a band directly and then look at the result through
 * the set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HexText.h"
#include "model/DataDefine.h"
#include "model/KTVEQ.h"
#include "model/ModelState.h"

namespace {

class KTVEQTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
};

struct Crossover {
    int type;
    int family;
    int slope;
    int variant;
    int bandIndex;
    int hz;
    int dragMode;
};

void ExpectCrossovers(const CKTVEQ& eq, const Crossover& hpf, const Crossover& lpf, const char* kind)
{
    // The high-pass is expected at size minus 2 and the low-pass at size minus 1, which holds for
    // sets of any length.
    for (const Crossover& c : {hpf, lpf}) {
        const CFilter* f = eq.GetAt(eq.GetSize() - (c.type == FILTER_HPF ? 2 : 1));
        // In a helper, a failed ASSERT only returns from the helper. It prevents the null access
        // below, but the calling test carries on.
        ASSERT_NE(f, nullptr) << kind;
        EXPECT_EQ(f->GetType(), c.type) << kind;
        EXPECT_EQ(f->GetFamily(), c.family) << kind;
        EXPECT_EQ(f->GetSlope(), c.slope) << kind;
        EXPECT_EQ(f->GetSlopeListVariant(), c.variant) << kind;
        EXPECT_EQ(f->GetBandIndex(), c.bandIndex) << kind;
        EXPECT_EQ(f->GetFrequency(), c.hz) << kind;
        EXPECT_EQ(f->GetSentFrequency(), c.hz) << kind;
        EXPECT_EQ(f->GetDragMode(), c.dragMode) << kind;
        // Crossovers use handle mode 0 and point bands mode 1, which gives them different rules
        // for when a frequency change must be stepped.
        EXPECT_EQ(f->GetHandleMode(), 0) << kind;
    }
}

TEST_F(KTVEQTest, BandSetsOfEachChannelKind)
{
    CKTVEQ mic, music, effect, output;
    // The first argument is the index of the last point band, so 8 means nine bands, and with two
    // crossovers the set has 11. The second is the band index that both crossovers carry, which
    // for the microphone is 10 and not their position in the set.
    mic.CreateMicFilters(8, 10, 20000);
    music.CreateMusicFilters(30, 32, 20000);
    effect.CreateEffectFilters(2, 8, 20000);
    output.CreateOutputFilters(30, 32, 11, 20, 20000);
    EXPECT_EQ(mic.GetSize(), 11);
    EXPECT_EQ(music.GetSize(), 33);
    EXPECT_EQ(effect.GetSize(), 5);
    EXPECT_EQ(output.GetSize(), 33);

    // Microphone shelves keep their table frequencies: no 2 kHz rule at creation.
    EXPECT_EQ(mic.GetAt(0)->GetType(), FILTER_LOW_SHELF);
    EXPECT_EQ(mic.GetAt(0)->GetFrequency(), 20);
    EXPECT_EQ(mic.GetAt(8)->GetType(), FILTER_HIGH_SHELF);
    EXPECT_EQ(mic.GetAt(8)->GetFrequency(), 1035);
    EXPECT_EQ(mic.GetAt(8)->GetSlope(), 0);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(mic.GetAt(i)->GetType(), FILTER_PEQ) << i;
    EXPECT_EQ(music.GetAt(14)->GetFrequency(), 20000);
    // The music bands don't rise all the way through: band 14 is already at 20000 Hz and band 15
    // starts again at 630.
    EXPECT_EQ(music.GetAt(15)->GetFrequency(), 630);
    EXPECT_EQ(music.GetAt(30)->GetFrequency(), 20000);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(effect.GetAt(i)->GetFrequency(), g_EffectBandFreqs[i]) << i;
    for (int i = 0; i <= 30; ++i) {
        EXPECT_EQ(output.GetAt(i)->GetFrequency(), g_OutputBandFreqs[i]) << i;
        EXPECT_EQ(output.GetAt(i)->GetSentFrequency(), g_OutputBandFreqs[i]) << i;
        EXPECT_EQ(output.GetAt(i)->GetBandIndex(), i) << i;
        EXPECT_EQ(output.GetAt(i)->GetType(), FILTER_PEQ) << i;
        EXPECT_TRUE(output.GetAt(i)->IsBypassed()) << i;
        EXPECT_EQ(output.GetAt(i)->GetHandleMode(), 1) << i;
    }

    ExpectCrossovers(mic, {FILTER_HPF, 2, 0, 1, 10, 20, 0}, {FILTER_LPF, 2, 0, 1, 10, 20000, 0}, "mic");
    ExpectCrossovers(music, {FILTER_HPF, 2, 0, 1, 32, 20, 0}, {FILTER_LPF, 2, 0, 1, 32, 20000, 0}, "music");
    ExpectCrossovers(effect, {FILTER_HPF, 2, 0, 1, 8, 20, 8}, {FILTER_LPF, 2, 0, 1, 8, 20000, 8}, "effect");
    // The output's third argument, 11, becomes the drag mode of the high-pass, and the low-pass
    // gets the next number, 12.
    ExpectCrossovers(output, {FILTER_HPF, 0, 0, 0, 32, 20, 11}, {FILTER_LPF, 0, 0, 0, 32, 20000, 12}, "output");
    EXPECT_EQ(output.GetHighPass(), output.GetAt(31));
    EXPECT_EQ(output.GetLowPass(), output.GetAt(32));
    EXPECT_EQ(output.GetAt(33), nullptr);
    EXPECT_EQ(output.GetAt(-1), nullptr);
}

TEST_F(KTVEQTest, BandRecordsRoundTrip)
{
    struct Case {
        const char* name;
        const char* record;
        int type;
        int hz;
        int gainCode;
        int bandwidthCode;
        int slope;
        bool bypassed;
    };
    // A record holds frequency, gain and bandwidth code as 16-bit words, low byte first, then one
    // byte each for slope and type. The gain word is the gain code plus 400: 7602 is 0x0276, or
    // 630, so the code is 230 and the gain +3 dB. 5802 is 600, which is 0 dB and therefore reads
    // back as bypassed.
    const Case kCases[] = {
        {"default band", "E803 5802 7300 00 00", FILTER_PEQ, 1000, 200, 115, 0, true},
        {"PEQ +3 dB", "7D00 7602 5F00 00 00", FILTER_PEQ, 125, 230, 95, 0, false},
        {"PEQ -12 dB", "1027 E001 0000 00 00", FILTER_PEQ, 10000, 80, 0, 0, false},
        {"high shelf 12 dB/oct", "8813 8002 2800 01 02", FILTER_HIGH_SHELF, 5000, 240, 40, 1, false},
        {"low shelf", "C800 BF02 2701 00 01", FILTER_LOW_SHELF, 200, 303, 295, 0, false},
    };
    for (const Case& c : kCases) {
        CKTVEQ eq;
        eq.CreateOutputFilters(30, 32, 11, 20, 20000);
        g_bOnline = 1;  // a record from the device sets no mark even while online
        const std::vector<uint8_t> bytes = FromHex(c.record);
        ASSERT_TRUE(eq.SetBandRecord(bytes.data(), 4)) << c.name;
        const CFilter* band = eq.GetAt(4);
        EXPECT_EQ(band->GetType(), c.type) << c.name;
        EXPECT_EQ(band->GetFrequency(), c.hz) << c.name;
        EXPECT_EQ(band->GetSentFrequency(), c.hz) << c.name;
        EXPECT_EQ(band->GetGainCode(), c.gainCode) << c.name;
        EXPECT_EQ(band->GetBandwidthCode(), c.bandwidthCode) << c.name;
        EXPECT_EQ(band->GetSlope(), c.slope) << c.name;
        EXPECT_EQ(band->IsBypassed(), c.bypassed) << c.name;
        EXPECT_EQ(band->GetChangeMark(), 0) << c.name;
        const EqBandRecord back = eq.GetBandRecord(4);
        // Writing the band out again must give the same bytes, so reading a record loses nothing
        // that the record can hold.
        EXPECT_EQ(ToHex(back.data(), back.size()), CompactHex(c.record)) << c.name;
    }
}

TEST_F(KTVEQTest, RecordsCarryTheSentFrequencyAndTheBypass)
{
    CKTVEQ eq;
    eq.CreateOutputFilters(30, 32, 11, 20, 20000);
    g_bOnline = 1;
    CFilter* band = eq.GetAt(5);  // 1000 Hz
    band->SetGainCode(230);
    // 5000 is more than an octave above 1000, so online the edit only moves the target, and the
    // sent frequency waits for the scan.
    band->SetFrequency(5000, true);
    auto record = eq.GetBandRecord(5);
    EXPECT_EQ(ToHex(record.data(), 4), "E8037602");  // still 1000 Hz on the device; +3 dB is 630
    band->SetBypass(true);
    record = eq.GetBandRecord(5);
    EXPECT_EQ(ToHex(record.data(), 4), "E8035802");  // bypassed: 600
    // The set has 33 filters, so index 40 doesn't exist and gives a zeroed record instead of
    // reading past the end.
    EXPECT_EQ(eq.GetBandRecord(40), EqBandRecord{});
}

TEST_F(KTVEQTest, BadRecordsGiveFlatFilters)
{
    struct Case {
        const char* name;
        const char* record;
        int index;
    };
    // Each record has one field out of range. The gain cases decode as (word - 600) / 10: FF7F is
    // 32767, over 3200 dB, and 8001 is 384, or -21.6 dB.
    const Case kCases[] = {
        {"type outside 0..4", "E803 7602 5F00 00 09", 3},
        {"shelf variant 5", "E803 7602 5F00 05 01", 3},
        {"bandwidth code out of the table", "E803 7602 0080 00 00", 3},
        {"bandwidth code 296", "E803 7602 2801 00 00", 3},
        {"high-pass slope 200", "6400 5802 0000 C8 03", 3},
        {"shelf gain above +20 dB", "E803 FF7F 5F00 00 02", 3},
        {"PEQ gain below -20 dB", "E803 8001 5F00 00 00", 3},
    };
    for (const Case& c : kCases) {
        CKTVEQ eq;
        eq.CreateOutputFilters(30, 32, 11, 20, 20000);
        const std::vector<uint8_t> bytes = FromHex(c.record);
        // The record is still accepted and returns true. Only the response is held at 0 dB, so a
        // bad value can't distort the summed curve.
        ASSERT_TRUE(eq.SetBandRecord(bytes.data(), c.index)) << c.name;
        for (double level : eq.GetAt(c.index)->GetResponse()) ASSERT_EQ(level, 0.0) << c.name;
    }
    CKTVEQ eq;
    eq.CreateOutputFilters(30, 32, 11, 20, 20000);
    const std::vector<uint8_t> zero = FromHex("0000 7602 5F00 00 00");  // 0 Hz: finite, and steps from 20 Hz
    ASSERT_TRUE(eq.SetBandRecord(zero.data(), 2));
    for (double level : eq.GetAt(2)->GetResponse()) ASSERT_TRUE(std::isfinite(level));
    // The frequency word is signed: 9CFF is 0xFF9C, which reads as -100. These two records need
    // only give finite levels, as a single NaN would spread into the sum at that point.
    const std::vector<uint8_t> negative = FromHex("9CFF 7602 5F00 00 04");  // -100 Hz low-pass
    ASSERT_TRUE(eq.SetBandRecord(negative.data(), 32));
    for (double level : eq.GetAt(32)->GetResponse()) ASSERT_TRUE(std::isfinite(level));
    // Valid positions run from 0 to 32. A false result means there was no such band, unlike the
    // bad contents above.
    EXPECT_FALSE(eq.SetBandRecord(zero.data(), 33));
    EXPECT_FALSE(eq.SetBandRecord(zero.data(), -1));
}

TEST_F(KTVEQTest, SummedAndBandCurves)
{
    CKTVEQ eq;
    eq.CreateOutputFilters(30, 32, 11, 20, 20000);
    eq.SetCurveRect({0, 0, 600, 240});
    for (int i = 0; i < kFreqPointCount; ++i) {
        // Before any calculation the curve is a flat line at half the height. The drawing area
        // starts 40 pixels in from the left, and the 10 pixel top offset appears only once a curve
        // is calculated, which moves 0 dB from 120 to 130.
        EXPECT_EQ(eq.GetCurve()[i], (Point{FreqToPixel(g_FreqPoints[i], 600) + 40, 120})) << i;
    }
    eq.CalcSumCurve();
    for (int i = 0; i < kFreqPointCount; ++i) {
        EXPECT_EQ(eq.GetCurve()[i].y, DbToPixel(0, 240) + 10) << i;
        EXPECT_EQ(eq.GetSmoothCurve()[i].y, 130.0f) << i;
    }

    eq.GetAt(5)->SetBandwidthCode(95);
    eq.GetAt(5)->SetGainCode(260);
    eq.GetAt(8)->SetGainCode(150);
    eq.GetLowPass()->SetSlope(3, false);
    eq.GetLowPass()->SetFrequency(3000, false);
    eq.GetHighPass()->SetSlope(1, false);
    eq.GetHighPass()->SetFrequency(60, false);
    eq.CalcSumCurve();
    for (int i = 0; i < kFreqPointCount; ++i) {
        double sum = 0;
        // Levels in dB are added across all filters, crossovers included, because filters in
        // series multiply their gains. The expected value is built from the band responses, so
        // this checks the summing and scaling, not the filter maths.
        for (int k = 0; k < eq.GetSize(); ++k) sum += eq.GetAt(k)->GetResponse()[i];
        EXPECT_EQ(eq.GetCurve()[i].y, DbToPixel(sum, 240) + 10) << i;
        // The smooth curve keeps fractions of a pixel, while the plain curve above has whole ones.
        EXPECT_FLOAT_EQ(eq.GetSmoothCurve()[i].y, static_cast<float>(DbToPixelF(sum, 240) + 10)) << i;
    }
    EXPECT_LT(eq.GetCurve()[136].y, 130);  // +6 dB at 1 kHz, little of the crossovers

    eq.CalcBandCurve3(5);
    // Band 5 alone at +6 dB: the point sits 60 pixels above the 0 dB line, 130 - 60 = 70, which is
    // 10 pixels per dB at this height.
    EXPECT_EQ(eq.GetCurve()[136].y, 70);
    EXPECT_EQ(eq.GetCurve()[0].y, DbToPixel(eq.GetAt(5)->GetResponse()[0], 240) + 10);
    eq.CalcBandCurve(99);  // no such filter: nothing changes
    EXPECT_EQ(eq.GetCurve()[136].y, 70);
}

TEST_F(KTVEQTest, CopyTakesEveryBand)
{
    CKTVEQ source, copy;
    source.CreateOutputFilters(30, 32, 11, 20, 20000);
    // Built with drag mode 8 where the source has 11, so the check below can show that the copy
    // keeps its own.
    copy.CreateOutputFilters(30, 32, 8, 20, 20000);
    source.GetAt(3)->SetGainCode(250);
    source.GetAt(3)->SetEqTypeCode(2);
    source.GetHighPass()->SetFrequency(80, false);
    source.GetHighPass()->SetFamily(FAMILY_BUTTERWORTH, false);
    source.GetLowPass()->SetSlope(7, false);
    copy.CopyFrom(source);
    for (int i = 0; i < source.GetSize(); ++i) EXPECT_EQ(copy.GetBandRecord(i), source.GetBandRecord(i)) << i;
    // The 8-byte record has no field for the family, so equal records don't prove that it was
    // copied.
    EXPECT_EQ(copy.GetHighPass()->GetFamily(), FAMILY_BUTTERWORTH);
    EXPECT_EQ(copy.GetHighPass()->GetDragMode(), 8);  // the drag rule stays with its owner
    EXPECT_EQ(copy.GetAt(3)->GetResponse(), source.GetAt(3)->GetResponse());

    CKTVEQ mic;  // a smaller set copies what it has
    mic.CreateMicFilters(8, 10, 20000);
    mic.CopyFrom(source);
    // Band 3 of the microphone set was created as a parametric band, so the low shelf can only
    // have come from the source. The 11 filters are matched by position, and the source's
    // remaining ones are ignored.
    EXPECT_EQ(mic.GetAt(3)->GetType(), FILTER_LOW_SHELF);
}

}  // namespace
