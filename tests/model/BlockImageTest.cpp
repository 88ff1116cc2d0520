/*
 * Checks that scene bytes survive a load into the model and a write back, and that the model
 * writes just the bytes it owns. RandomBlocks builds scenes whose known fields are in range and
 * whose other bytes are noise; Normalised computes what the model should make of them, and the
 * owned-range tables say which bytes it may touch. The main test loads, writes, then overwrites
 * the live scene with a filler and writes again, so bytes left alone show up as filler. The
 * remaining tests pin single records, names, defaults and crossover steps to exact bytes. The
 * shared state is g_LiveScene, which the model's write calls fill.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "HexText.h"
#include "ModelFixture.h"
#include "model/Bytes.h"
#include "model/Filter.h"

namespace {

// Which bytes of a block the model writes: a record count and, per partly owned record, its bytes.
struct OwnedRange {
    // Both ends are inclusive and count from the record's first byte. A range may run past its
    // record: {0, 0, 8 * 31 - 1} covers bytes 0 to 247, which is 31 band records in one entry.
    int record, from, to;
};

struct BlockKind {
    const char* name;
    size_t offset;
    size_t size;
    std::vector<OwnedRange> owned;
};

// Record 31 starts at byte 1 because its byte 0 is left as found, which MusicBasicLeavesByteZero
// checks by itself. Of record 33 one byte is owned, of record 34 the first four.
const BlockKind kMusicKind = {
    "music", 0, kMusicBlockSize, {{0, 0, 8 * 31 - 1}, {31, 1, 7}, {32, 0, 7}, {33, 0, 0}, {34, 0, 3}, {35, 0, 7}}};
const BlockKind kMicKind = {"mic",
                            kMicBlockOffset,
                            kMicBlockSize,
                            {{0, 0, 8 * 9 - 1}, {9, 0, 7}, {10, 0, 7}, {11, 0, 0}, {12, 0, 3}, {13, 0, 7}}};
// Record 35 is owned up to byte 5, so block bytes 286 and 287 must keep whatever was there.
const BlockKind kOutputKind = {"output", 0, kOutputBlockSize, {{0, 0, 8 * 35 - 1}, {35, 0, 5}, {36, 0, 7}}};
// Records 16 and 17 each need two entries, since their owned bytes have a gap: 4 and 5 in record
// 16, 5 and 6 in record 17. Records 3 to 14 are not owned at all.
const BlockKind kEffectKind = {"effect",
                               kEffectBlockOffset,
                               kEffectBlockSize,
                               {{0, 0, 23}, {15, 0, 7}, {16, 0, 3}, {16, 6, 6}, {17, 0, 4}, {17, 7, 7}, {18, 0, 7}}};

// Expands the ranges into one flag per block byte. With eight-byte records, {31, 1, 7} sets flags
// 249 to 255 and leaves 248 false.
std::vector<bool> OwnedMask(const BlockKind& kind)
{
    std::vector<bool> mask(kind.size, false);
    for (const OwnedRange& r : kind.owned) {
        for (int b = r.from; b <= r.to; ++b) mask[kRecordSize * r.record + b] = true;
    }
    return mask;
}

// One generator feeds all the builders, so a scene depends on the seed and on the order of the
// draws. Adding or moving a Pick changes what every later draw gives. The same seed may also give
// other values with another standard library, as the distribution's algorithm is not fixed by the
// standard.
class RandomBlocks {
public:
    explicit RandomBlocks(unsigned seed) : m_Rng(seed) {}

    // Both bounds can be drawn, so Pick(0, 1) gives 0 or 1.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_Rng); }

    void Bytes(uint8_t* p, size_t n)
    {
        for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(Pick(0, 255));
    }

    // Values stay in ranges the model is expected to hand back unchanged, because Normalised has
    // no correction for bands. A field drawn outside them could fail the round trip without the
    // model being at fault.
    void Band(uint8_t* r)
    {
        PutU16(r, 0, static_cast<uint16_t>(Pick(20, 20000)));
        // One draw in six forces exactly 600, which would otherwise come up about once in 241
        // draws.
        PutU16(r, 2, static_cast<uint16_t>(Pick(0, 5) == 0 ? 600 : Pick(480, 720)));
        PutU16(r, 4, static_cast<uint16_t>(Pick(0, 295)));
        const int type = Pick(0, 2);
        // Byte 6 depends on the type and must be 0 for type 0, so the type is drawn first although
        // it is stored behind it.
        r[6] = static_cast<uint8_t>(type == 0 ? 0 : Pick(0, 1));
        r[7] = static_cast<uint8_t>(type);
    }

    // Two sides of four bytes each: a 16-bit frequency, the type, the slope. Type 1 with slope 0
    // can come up, and NormaliseCrossover accounts for it.
    void Crossover(uint8_t* r)
    {
        for (int side : {0, 4}) {
            PutU16(r, side, static_cast<uint16_t>(Pick(20, 20000)));
            r[side + 2] = static_cast<uint8_t>(Pick(0, 2));
            r[side + 3] = static_cast<uint8_t>(Pick(0, 8));
        }
    }

    // Bytes a name field may hold on the device: text of any length up to the whole field, blanks
    // at either end, and anything behind a zero.
    void Name(uint8_t* r)
    {
        // The noise goes in first so that bytes behind the terminating zero stay arbitrary. Length
        // 8 leaves no room for a zero, and the field is then full.
        Bytes(r, 8);
        const int length = Pick(0, 8);
        // Three characters in four are printable ASCII, the rest lie from 0xC0 to 0xFE. None is
        // zero, so the text cannot end before the chosen length.
        for (int i = 0; i < length; ++i) r[i] = static_cast<uint8_t>(Pick(0, 3) ? Pick(0x20, 0x7E) : Pick(0xC0, 0xFE));
        if (length < 8) r[length] = 0;
    }

    // A music or microphone block: bands, the basic record, the crossover, ..., the name.
    void Input(uint8_t* b, size_t size, int bands)
    {
        // The whole block is noise before the known fields are drawn over it; the other way round
        // the noise would destroy them. With 31 bands the basic record, crossover and name are
        // records 31, 32 and 35, with 9 bands they are 9, 10 and 13.
        Bytes(b, size);
        for (int k = 0; k < bands; ++k) Band(b + 8 * k);
        uint8_t* basic = b + 8 * bands;
        basic[1] = static_cast<uint8_t>(Pick(0, 1));
        basic[2] = static_cast<uint8_t>(Pick(0, 1));
        basic[3] = static_cast<uint8_t>(Pick(0, 1));
        PutU16(basic, 4, static_cast<uint16_t>(Pick(0, 259)));
        PutU16(basic, 6, static_cast<uint16_t>(Pick(0, 600)));
        Crossover(b + 8 * (bands + 1));
        Name(b + 8 * (bands + 4));
    }

    void Output(uint8_t* b)
    {
        Bytes(b, kOutputBlockSize);
        for (int k = 0; k < 31; ++k) Band(b + 8 * k);
        uint8_t* basic = b + 8 * 31;
        basic[0] = static_cast<uint8_t>(Pick(0, 1));
        basic[1] = static_cast<uint8_t>(Pick(0, 1));
        PutU16(basic, 2, static_cast<uint16_t>(Pick(0, 600)));
        PutU16(basic, 4, static_cast<uint16_t>(Pick(0, 259)));
        basic[6] = static_cast<uint8_t>(Pick(0, 1));
        basic[7] = static_cast<uint8_t>(Pick(0, 24));
        Crossover(b + 8 * 32);
        // Two fields of the limiter record are drawn in range. Its bytes 4 to 7 and the whole of
        // records 33 and 34 stay noise.
        uint8_t* limiter = b + 8 * 35;
        PutU16(limiter, 0, static_cast<uint16_t>(Pick(0, 420)));
        PutU16(limiter, 2, static_cast<uint16_t>(Pick(0, 206)));
        Name(b + 8 * 36);
    }

    void Effect(uint8_t* b)
    {
        Bytes(b, kEffectBlockSize);
        for (int k = 0; k < 3; ++k) Band(b + 8 * k);
        Crossover(b + 8 * 15);
        Name(b + 8 * 18);
    }

private:
    std::mt19937 m_Rng;
};

// What the model changes on the way through: the slope a position allows, and Bessel at slope 0
// is Butterworth.
void NormaliseCrossover(uint8_t* r, int position)
{
    // The slope is clamped before the type is looked at, so a slope that the clamp takes to 0 also
    // turns type 1 into 2. A negative position skips the clamp: type 1 with slope 0 still becomes
    // 2, while type 1 with slope 3 stays.
    for (int side : {0, 4}) {
        if (position >= 0) r[side + 3] = static_cast<uint8_t>(ClampCrossoverSlope(position, r[side + 3]));
        if (r[side + 2] == 1 && r[side + 3] == 0) r[side + 2] = 2;
    }
}

// The noise over the whole scene comes first, so bytes outside the known blocks are random too and
// have to come through the round trip unchanged.
SceneImage RandomScene(RandomBlocks& random)
{
    SceneImage scene{};
    random.Bytes(scene.data(), kSceneSize);
    random.Effect(scene.data() + kEffectBlockOffset);
    random.Input(scene.data() + kMicBlockOffset, kMicBlockSize, 9);
    for (int i = 0; i < kChannelCount; ++i) random.Input(scene.data() + MusicBlockOffset(i), kMusicBlockSize, 31);
    for (int i = 0; i < kChannelCount; ++i) random.Output(scene.data() + OutputBlockOffset(i));
    return scene;
}

// Selects which corrections Normalised applies. Each value goes with one comparison in the
// round-trip test.
enum class Pass { Load, LiveImage, EffectWrite };

// The scene as a load leaves it (only the output slopes are clamped in the scene it reads), as
// the live image write leaves it (the effect block untouched), or as the effect block writes itself.
SceneImage Normalised(SceneImage scene, Pass pass)
{
    const bool outputsOnly = pass == Pass::Load;
    // The effect crossover is corrected in this pass alone, since WriteLiveImage does not touch
    // the effect block. It has no output position, hence -1.
    if (pass == Pass::EffectWrite) NormaliseCrossover(scene.data() + kEffectBlockOffset + 8 * 15, -1);
    if (!outputsOnly) {
        NormaliseCrossover(scene.data() + kMicBlockOffset + 8 * 10, -1);
        for (int i = 0; i < kChannelCount; ++i) NormaliseCrossover(scene.data() + MusicBlockOffset(i) + 8 * 32, -1);
    }
    for (int i = 0; i < kChannelCount; ++i) {
        uint8_t* record = scene.data() + OutputBlockOffset(i) + 8 * 32;
        // A load clamps the slope bytes 3 and 7 and leaves the types as they are.
        // NormaliseCrossover would also change type 1 at slope 0, which is right for the written
        // image but not for the loaded scene.
        if (outputsOnly) {
            for (int side : {3, 7}) record[side] = static_cast<uint8_t>(ClampCrossoverSlope(i, record[side]));
        } else {
            NormaliseCrossover(record, i);
        }
    }
    return scene;
}

// Owned bytes must match the expected scene and the others must still be the filler. The assertion
// ends this helper at the first wrong byte, so a broken block gives one message and the caller
// goes on to the next.
void ExpectBlockWritten(const BlockKind& kind, size_t offset, const SceneImage& expected, uint8_t filler)
{
    const std::vector<bool> mask = OwnedMask(kind);
    for (size_t i = 0; i < kind.size; ++i) {
        const uint8_t want = mask[i] ? expected[offset + i] : filler;
        ASSERT_EQ(g_LiveScene[offset + i], want) << kind.name << " block byte " << i << " (record " << i / 8 << ")";
    }
}

// Where two scenes first differ, as "" or "byte N: got X, want Y".
std::string FirstDifference(const SceneImage& got, const SceneImage& want)
{
    // Comparing the returned text with "" reports one byte position in place of a dump of two
    // whole scenes.
    for (size_t i = 0; i < kSceneSize; ++i) {
        if (got[i] != want[i]) {
            return testing::PrintToString(i) + ": got " + testing::PrintToString(int(got[i])) + ", want " +
                   testing::PrintToString(int(want[i]));
        }
    }
    return "";
}

class BlockImageTest : public ModelTest {};

TEST_F(BlockImageTest, EveryBlockKindSurvivesALoadAndAWrite)
{
    RandomBlocks random(20261221);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const SceneImage source = RandomScene(random);
        const SceneImage expected = Normalised(source, Pass::LiveImage);

        // As after a read of the live scene: the device's bytes in, the model's bytes out.
        g_LiveScene = source;
        // The load changes the scene it is given, so the untouched copy in source is what the
        // expected images are computed from.
        Model().LoadFromScene(g_LiveScene, 0);
        EXPECT_EQ(FirstDifference(g_LiveScene, Normalised(source, Pass::Load)), "")
            << "the load clamps the output slopes in the scene";
        Model().WriteLiveImage();
        ASSERT_EQ(FirstDifference(g_LiveScene, expected), "");

        // Every byte the model owns is written; the others are left alone.
        g_LiveScene.fill(0xEE);
        Model().WriteLiveImage();
        ExpectBlockWritten(kMicKind, kMicBlockOffset, expected, 0xEE);
        for (int i = 0; i < kChannelCount; ++i) {
            ExpectBlockWritten(kMusicKind, MusicBlockOffset(i), expected, 0xEE);
            ExpectBlockWritten(kOutputKind, OutputBlockOffset(i), expected, 0xEE);
        }
        // This must come before WriteDeviceBlock, which is the call that fills the effect block.
        for (size_t i = 0; i < kEffectBlockSize; ++i) ASSERT_EQ(g_LiveScene[kEffectBlockOffset + i], 0xEE);
        Model().GetEffect().WriteDeviceBlock();
        ExpectBlockWritten(kEffectKind, kEffectBlockOffset, Normalised(source, Pass::EffectWrite), 0xEE);
    }
    EXPECT_EQ(m_Notify.NameTooLongCount(), 0);
}

TEST_F(BlockImageTest, LoadingSetsNoMarks)
{
    RandomBlocks random(7);
    // Edits made offline leave nothing to send, so without this the poll would prove nothing about
    // the load.
    g_bOnline = 1;
    SceneImage scene = RandomScene(random);
    Model().LoadFromScene(scene, 0);
    EXPECT_EQ(Model().SendNextPending(), PendingSend::Poll());
}

TEST_F(BlockImageTest, NamesAreShownTrimmedOfBlanksAndWrittenBackAsLoaded)
{
    uint8_t* field = g_LiveScene.data() + OutputBlockOffset(1) + 8 * 36;
    std::memcpy(field, " Door \0\0", 8);
    Model().LoadFromScene(g_LiveScene, -1);
    // The name is shown without its blanks, yet the bytes 20 and 20 around it and both zeros are
    // written back from what was loaded.
    EXPECT_EQ(Out(1).GetName(), "Door");
    Model().WriteLiveImage();
    EXPECT_EQ(ToHex(field, 8), "20446F6F72200000");
}

TEST_F(BlockImageTest, EffectBlockIsLoadedFromTheLiveScene)
{
    RandomBlocks random(3);
    SceneImage file = RandomScene(random);
    // Block byte 128 is the first of record 16. A fresh model has 20 there, and loads with -1 or 3
    // leave it so; the load with 0 takes the scene's value.
    const int fileBalance = file[kEffectBlockOffset + 128];
    Model().LoadFromScene(file, -1);
    EXPECT_EQ(Model().GetEffect().GetEchoBalance(), 20);
    Model().LoadFromScene(file, 3);
    EXPECT_EQ(Model().GetEffect().GetEchoBalance(), 20);
    Model().LoadFromScene(file, 0);
    EXPECT_EQ(Model().GetEffect().GetEchoBalance(), fileBalance);
}

TEST_F(BlockImageTest, SavingAfterAFileLoadKeepsTheFilesEffectBlock)
{
    RandomBlocks random(11);
    g_LiveScene = RandomScene(random);
    const std::string effect = ToHex(g_LiveScene.data() + kEffectBlockOffset, kEffectBlockSize);
    // After a load with -1 the image write must leave the effect bytes in the scene alone, so a
    // saved file still carries the ones it came with.
    Model().LoadFromScene(g_LiveScene, -1);
    Model().WriteLiveImage();
    EXPECT_EQ(ToHex(g_LiveScene.data() + kEffectBlockOffset, kEffectBlockSize), effect);
}

TEST_F(BlockImageTest, FreshEffectBlockWritesItsDefaults)
{
    g_LiveScene.fill(0);
    Model().GetEffect().WriteDeviceBlock();
    const uint8_t* block = g_LiveScene.data() + kEffectBlockOffset;
    // Sixteen-bit values are little-endian: 6400 is 100, 5802 is 600, E803 is 1000 and 1027 is
    // 10000.
    EXPECT_EQ(ToHex(block, 24), CompactHex("6400 5802 7300 00 00  E803 5802 7300 00 00  1027 5802 7300 00 00"));
    EXPECT_EQ(ToHex(block + 120, 32), CompactHex("1400 02 00 204E 02 00  14 54 32 44 00 00 00 00"
                                                 "12 32 00 28 32 00 00 00  45 66 66 65 63 74 00 00"));
}

TEST_F(BlockImageTest, OutputRecordsLandAtTheirPlace)
{
    g_LiveScene.fill(0xEE);
    Out(2).SetLevel(0);
    Out(2).WriteBasic(0);
    // The place is spelled out in numbers as a check on OutputBlockOffset: 592 is two blocks of 37
    // eight-byte records, and 248 is 31 records into the third.
    const size_t at = 2024 + 592 + 248;
    // Reading starts one byte early and ends one byte late, so the EE at both ends shows that the
    // write stayed inside its record.
    EXPECT_EQ(ToHex(g_LiveScene.data() + at - 1, 10), CompactHex("EE 01 00 0000 0000 00 0F EE"));

    Out(2).WriteLimiter(0);
    // Four records further on is record 35. A401 is 420, and the last two bytes keep the filler,
    // as the limiter owns six.
    EXPECT_EQ(ToHex(g_LiveScene.data() + at + 8 * 4, 8), CompactHex("A401 3800 6400 EE EE"));
    Out(2).WriteCompressor(0);
    EXPECT_EQ(ToHex(g_LiveScene.data() + at + 8 * 3, 8), CompactHex("2C01 3800 6400 01 00"));
}

TEST_F(BlockImageTest, CrossoverGoesOutAsSentOrAtOnce)
{
    g_bOnline = 1;
    CKTV_OutData& out = Out(4);
    out.GetHighPass()->SetFrequency(100, 0);
    out.GetHighPass()->SetFrequency(1000, 1);
    // One step doubles the sent frequency from 100 to 200, and that is what WriteCrossover puts in
    // the record. WriteCrossoverNow skips the remaining steps, writes 1000 and clears the mark.
    ASSERT_TRUE(out.StepCrossover());
    out.WriteCrossover(0);
    const uint8_t* record = g_LiveScene.data() + OutputBlockOffset(4) + 8 * 32;
    EXPECT_EQ(GetU16(record, 0), 200);

    EXPECT_EQ(out.WriteCrossoverNow(), PendingSend::Record(BLOCK_OUTPUT, 4, 32));
    EXPECT_EQ(GetU16(record, 0), 1000);
    EXPECT_EQ(out.GetHighPass()->GetChangeMark(), 0);
    EXPECT_EQ(out.GetHighPass()->GetSentFrequency(), 1000);
}

TEST_F(BlockImageTest, GraphicModeLocksTheBandsNotTheCrossover)
{
    uint8_t* block = g_LiveScene.data() + OutputBlockOffset(0);
    // Byte 6 of the output's basic record switches the graphic mode on. The first and last band
    // stand for the range of 31.
    block[8 * 31 + 6] = 1;
    Model().LoadFromScene(g_LiveScene, 0);
    EXPECT_TRUE(Out(0).GetBand(0)->IsFrequencyLocked());
    EXPECT_TRUE(Out(0).GetBand(30)->IsFrequencyLocked());
    EXPECT_FALSE(Out(0).GetHighPass()->IsFrequencyLocked());
    EXPECT_FALSE(Out(0).GetLowPass()->IsFrequencyLocked());
}

TEST_F(BlockImageTest, MusicBasicLeavesByteZero)
{
    uint8_t* basic = g_LiveScene.data() + MusicBlockOffset(1) + 8 * 31;
    basic[0] = 5;
    Model().LoadFromScene(g_LiveScene, 0);
    Model().GetMusic(1)->SetLevel(0);
    Model().GetMusic(1)->WriteBasic(0);
    EXPECT_EQ(basic[0], 5);
    EXPECT_EQ(GetU16(basic, 6), 0);
    // Level 0 does not mute a music channel, whereas it does mute the microphone in
    // MicLevelZeroMutes.
    EXPECT_EQ(Model().GetMusic(1)->IsMuted(), 0);
}

TEST_F(BlockImageTest, LoadedNamesGoBackByteForByteAndSetOnesMustFit)
{
    // A device or file name needs no terminating zero, and any byte may follow one.
    const char* const kFields[] = {"ABCDEFGH", " Pad \0xy", "\xE9t\xE9\0\0\0\0\x01", "Rock  \t "};
    // One name field from each block kind. The output field, fields[2], and the microphone field,
    // fields[0], are used again below.
    uint8_t* const fields[] = {
        g_LiveScene.data() + kMicBlockOffset + 8 * 13, g_LiveScene.data() + MusicBlockOffset(2) + 8 * 35,
        g_LiveScene.data() + OutputBlockOffset(5) + 8 * 36, g_LiveScene.data() + kEffectBlockOffset + 8 * 18};
    for (const char* bytes : kFields) {
        SCOPED_TRACE(ToHex(reinterpret_cast<const uint8_t*>(bytes), 8));
        for (uint8_t* field : fields) std::memcpy(field, bytes, 8);
        Model().LoadFromScene(g_LiveScene, 0);
        // The fields are overwritten after the load, so the bytes compared below must have come
        // from the model. Both writes are needed, as the effect name goes out with its own block.
        for (uint8_t* field : fields) std::memset(field, 0x11, 8);
        Model().WriteLiveImage();
        Model().GetEffect().WriteDeviceBlock();
        for (uint8_t* field : fields) EXPECT_EQ(ToHex(field, 8), ToHex(reinterpret_cast<const uint8_t*>(bytes), 8));
    }
    EXPECT_EQ(Out(5).GetName(), "Rock");
    EXPECT_EQ(m_Notify.NameTooLongCount(), 0);

    // A name set in the program is text: eight characters do not fit, and the record stays.
    uint8_t* outName = fields[2];
    Out(5).SetName("Sub");
    Out(5).WriteName();
    EXPECT_EQ(ToHex(outName, 8), CompactHex("53 75 62 00 00 00 00 00"));
    Out(5).SetName("Subwoofer");
    // The call still names the record to send, but a name that does not fit leaves the bytes of
    // "Sub" in place and is counted once.
    EXPECT_EQ(Out(5).WriteName(), PendingSend::Record(BLOCK_OUTPUT, 5, 36));
    EXPECT_EQ(ToHex(outName, 8), CompactHex("53 75 62 00 00 00 00 00"));  // as written before
    EXPECT_EQ(m_Notify.NameTooLongCount(), 1);
    Model().GetMic(0)->SetName("ABCDEFGHIJ");  // the microphone keeps eight of them
    std::memset(fields[0], 0x11, 8);
    Model().GetMic(0)->WriteImage();
    EXPECT_EQ(ToHex(fields[0], 8), "1111111111111111");
    EXPECT_EQ(m_Notify.NameTooLongCount(), 2);
}

TEST_F(BlockImageTest, MicLevelZeroMutes)
{
    uint8_t* basic = g_LiveScene.data() + kMicBlockOffset + 8 * 9;
    PutU16(basic, 6, 0);
    uint8_t* group = g_LiveScene.data() + kMicBlockOffset + 8 * 12;
    PutU16(group, 0, 500);
    group[2] = 7;
    group[3] = 9;
    Model().LoadFromScene(g_LiveScene, 0);
    EXPECT_EQ(Model().GetMic(0)->IsMuted(), 1);
    EXPECT_EQ(Model().GetMic(0)->GetLevel(), 0);
    Model().GetMic(0)->WriteImage();
    // 500 is 01F4, stored as F401. The group bytes come back unchanged although the microphone is
    // muted.
    EXPECT_EQ(ToHex(group, 4), "F4010709");
}

}  // namespace
