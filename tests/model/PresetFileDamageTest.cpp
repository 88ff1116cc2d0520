/*
 * Damages good files in one way at a time and checks that the load refuses them and leaves the
 * model as it was, while values at the very ends of their ranges still load. GoodFile fills the
 * model, encodes it and resets it; a row's function then changes the bytes in place, and Load runs
 * Decode and, on success, Apply. A ModelSnapshot taken before the load is compared with one taken
 * after it. The cases are rows of tables, so a new check usually needs just a row with a file
 * kind, a name and a change.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PresetFileFixtures.h"
#include "model/AllPresetsFile.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/OutputMapFile.h"
#include "model/PresetFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One kind of file: how to write a good one from the model, and the load as the view runs it:
// decode, then apply only a file that passed.
struct FileKind {
    const char* name;
    std::function<Bytes()> encode;
    std::function<bool(const Bytes&)> load;
    // Points at the text pair that belongs to the file class, which ExpectRefused compares with
    // the literals in the two fields below.
    const TextPair* readError;
    const char* english;
    const char* chinese;
};

// Gives the three file classes one signature, so that FileKind can hold their loads in the same
// field. The result tells whether Decode accepted the bytes; Apply has no say in it.
template <class File>
bool Load(const Bytes& bytes)
{
    std::optional<File> file = File::Decode(bytes.data(), bytes.size());
    if (file) file->Apply();
    return file.has_value();
}

// The texts are compared character for character, so the two spaces before "error" have to match
// kReadError as well.
const FileKind kPresetKind{
    "preset",         PresetFile::Encode, Load<PresetFile>, &PresetFile::kReadError, "Read presets file  error!",
    "读场景文件错误!"};
const FileKind kAllPresetsKind{"all presets",
                               AllPresetsFile::Encode,
                               Load<AllPresetsFile>,
                               &AllPresetsFile::kReadError,
                               "Read all presets file error!",
                               "读整机场景文件错误!"};
const FileKind kOutputMapKind{
    "output map",     OutputMapFile::Encode, Load<OutputMapFile>, &OutputMapFile::kReadError, "Read output map error!",
    "读输出配置错误!"};

// The function works on the caller's bytes and may also change their number, as the framing rows
// do.
struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
};

// These rows touch only the size and the first six bytes, where the three tags differ in nothing
// but the length byte, so they fit each kind. The size must match exactly: a preset of 3818 or
// 3820 bytes is refused, 3819 loads. The tag comparison is case sensitive, as the row that turns V
// into v shows.
const Damage kAnyFileDamage[] = {
    {"empty", [](Bytes& f) { f.clear(); }},
    {"one byte short", [](Bytes& f) { f.pop_back(); }},
    {"cut inside the tag", [](Bytes& f) { f.resize(6); }},
    {"length byte one more", [](Bytes& f) { ++f[0]; }},
    {"length byte one less", [](Bytes& f) { --f[0]; }},
    {"long string form", [](Bytes& f) { f[0] = 0xFF; }},
    {"one character of the tag", [](Bytes& f) { f[5] = 'X'; }},
    {"tag in lower case", [](Bytes& f) { f[1] = 'v'; }},
    {"one byte too long", [](Bytes& f) { f.push_back(0); }},
};

// Record 31 of an output block, just before the crossover in record 32, carries the speaker type
// in its byte 7.
void SetOutputType(Bytes& f, size_t sceneOffset, int channel, uint8_t type)
{
    f[sceneOffset + OutputBlockOffset(channel) + 31 * kRecordSize + 7] = type;
}

// Returns a reference so that a row can assign through it; it is valid only until the vector
// changes its size.
uint8_t& OutputCrossover(Bytes& f, size_t sceneOffset, int channel, size_t byte)
{
    return f[sceneOffset + OutputBlockOffset(channel) + 32 * kRecordSize + byte];
}

// Byte b of record k of a block: of the effect (block -1), the microphone (-2), music input c
// (c + 10) or output c (c), in the scene at sceneOffset of the file.
size_t BlockByte(size_t sceneOffset, int block, int record, size_t b)
{
    const size_t start = block == -1   ? kEffectBlockOffset
                         : block == -2 ? kMicBlockOffset
                         : block >= 10 ? MusicBlockOffset(block - 10)
                                       : OutputBlockOffset(block);
    return sceneOffset + start + kRecordSize * record + b;
}

// Writes two bytes, whichever field b names. A negative value wraps to its 16-bit pattern, so -1
// is stored as 0xFFFF.
void SetBandCode(Bytes& f, size_t sceneOffset, int block, int record, size_t b, int value)
{
    PutU16(f.data(), BlockByte(sceneOffset, block, record, b), static_cast<uint16_t>(value));
}

// Sets both bytes together because the valid slopes depend on the type: a shelf takes 0 or 1, a
// crossover band goes up to 8, and a peaking band already fails with 2. Changing the type alone
// could leave an old slope that is out of range for another reason than the row's name says.
void SetBandType(Bytes& f, size_t sceneOffset, int block, int record, int type, int slope)
{
    f[BlockByte(sceneOffset, block, record, kBandRecType)] = static_cast<uint8_t>(type);
    f[BlockByte(sceneOffset, block, record, kBandRecSlope)] = static_cast<uint8_t>(slope);
}

constexpr size_t kLive = 19;  // the scene of a preset file
constexpr size_t kAllLive = 22822;  // the live scene of an all-presets file
// The third stored scene follows the tag and two scenes: 22 + 7600 = 7622.
constexpr size_t kBank3 = 22 + 2 * 3800;
constexpr int kEffect = -1;
constexpr int kMic = -2;
constexpr int kMusic = 10;

// Ties a change to its kind, since the byte offsets hold for that kind of file only.
struct KindDamage {
    const FileKind* kind;
    Damage damage;
};

// Tag and size stay intact in these rows, so the refusal has to come from the value. Many values
// lie one step past the end: speaker type 25 after 24, family 3 after 2, slope 9 after 8,
// bandwidth code 296 after 295, and -1 before 0. In the output map, types start at 14 and
// crossovers at 22 with 8 bytes each, so 22 + 8 * 1 + 3 is the HPF family of output 1. The last
// two rows use types that are valid alone and fail only in combination with the other outputs.
const KindDamage kRangeDamage[] = {
    {&kPresetKind, {"speaker type 25", [](Bytes& f) { SetOutputType(f, 19, 3, 25); }}},
    {&kPresetKind, {"output HPF family 3", [](Bytes& f) { OutputCrossover(f, 19, 0, kXoHpfFamily) = 3; }}},
    {&kPresetKind, {"output LPF slope 9", [](Bytes& f) { OutputCrossover(f, 19, 5, kXoLpfSlope) = 9; }}},
    {&kPresetKind,
     {"music HPF slope 9", [](Bytes& f) { f[19 + MusicBlockOffset(2) + 32 * kRecordSize + kXoHpfSlope] = 9; }}},
    {&kPresetKind,
     {"microphone LPF family 3", [](Bytes& f) { f[19 + kMicBlockOffset + 10 * kRecordSize + kXoLpfFamily] = 3; }}},
    {&kAllPresetsKind, {"input mode 3", [](Bytes& f) { f[26626] = 3; }}},
    {&kAllPresetsKind, {"selected input 6", [](Bytes& f) { f[26628] = 6; }}},
    {&kAllPresetsKind, {"input source 6", [](Bytes& f) { f[26630] = 6; }}},
    {&kAllPresetsKind, {"channel type 25", [](Bytes& f) { f[26637 + 5] = 25; }}},
    {&kAllPresetsKind, {"speaker type 25 in stored scene 6", [](Bytes& f) { SetOutputType(f, 22 + 5 * 3800, 0, 25); }}},
    {&kAllPresetsKind, {"speaker type 25 in the live scene", [](Bytes& f) { SetOutputType(f, 22822, 4, 25); }}},
    {&kAllPresetsKind,
     {"output family 3 in stored scene 1", [](Bytes& f) { OutputCrossover(f, 22, 1, kXoLpfFamily) = 3; }}},
    {&kPresetKind,
     {"output bandwidth code 296", [](Bytes& f) { SetBandCode(f, kLive, 2, 4, kBandRecBandwidth, 296); }}},
    {&kPresetKind, {"output bandwidth code -1", [](Bytes& f) { SetBandCode(f, kLive, 5, 30, kBandRecBandwidth, -1); }}},
    {&kPresetKind, {"output band type 5", [](Bytes& f) { SetBandType(f, kLive, 3, 7, 5, 0); }}},
    {&kPresetKind, {"output shelf variant 2", [](Bytes& f) { SetBandType(f, kLive, 4, 9, FILTER_HIGH_SHELF, 2); }}},
    {&kPresetKind, {"music low shelf variant 2", [](Bytes& f) { SetBandType(f, kLive, kMusic + 1, 0, 1, 2); }}},
    {&kPresetKind, {"music peaking band slope 2", [](Bytes& f) { SetBandType(f, kLive, kMusic + 5, 30, 0, 2); }}},
    {&kPresetKind,
     {"music bandwidth code 296", [](Bytes& f) { SetBandCode(f, kLive, kMusic, 12, kBandRecBandwidth, 296); }}},
    {&kPresetKind, {"microphone band type 5", [](Bytes& f) { SetBandType(f, kLive, kMic, 8, 5, 0); }}},
    {&kPresetKind,
     {"microphone bandwidth code -1", [](Bytes& f) { SetBandCode(f, kLive, kMic, 0, kBandRecBandwidth, -1); }}},
    {&kPresetKind, {"microphone crossover band slope 9", [](Bytes& f) { SetBandType(f, kLive, kMic, 2, 3, 9); }}},
    {&kPresetKind, {"effect LPF slope 12", [](Bytes& f) { f[BlockByte(kLive, kEffect, 15, kXoLpfSlope)] = 12; }}},
    {&kPresetKind, {"effect HPF family 3", [](Bytes& f) { f[BlockByte(kLive, kEffect, 15, kXoHpfFamily)] = 3; }}},
    {&kPresetKind,
     {"effect bandwidth code 296", [](Bytes& f) { SetBandCode(f, kLive, kEffect, 2, kBandRecBandwidth, 296); }}},
    {&kPresetKind, {"effect shelf variant 2", [](Bytes& f) { SetBandType(f, kLive, kEffect, 1, 2, 2); }}},
    {&kAllPresetsKind,
     {"bandwidth code 400 in stored scene 3", [](Bytes& f) { SetBandCode(f, kBank3, 0, 3, kBandRecBandwidth, 400); }}},
    {&kAllPresetsKind,
     {"music variant 2 in stored scene 3", [](Bytes& f) { SetBandType(f, kBank3, kMusic + 2, 30, 2, 2); }}},
    {&kAllPresetsKind,
     {"effect LPF slope 12 in stored scene 3", [](Bytes& f) { f[BlockByte(kBank3, kEffect, 15, kXoLpfSlope)] = 12; }}},
    {&kAllPresetsKind,
     {"output bandwidth code -1 in the live scene",
      [](Bytes& f) { SetBandCode(f, kAllLive, 2, 0, kBandRecBandwidth, -1); }}},
    {&kAllPresetsKind,
     {"effect band type 5 in the live scene", [](Bytes& f) { SetBandType(f, kAllLive, kEffect, 0, 5, 0); }}},
    {&kOutputMapKind, {"speaker type 25", [](Bytes& f) { f[14 + 2] = 25; }}},
    {&kOutputMapKind, {"HPF family 3", [](Bytes& f) { f[22 + 8 * 1 + 3] = 3; }}},
    {&kOutputMapKind, {"LPF slope 9", [](Bytes& f) { f[22 + 8 * 5 + 6] = 9; }}},
    // The file's map: types 5, 11, 14, 17, 21 and none.
    {&kOutputMapKind, {"one speaker type on two outputs", [](Bytes& f) { f[14 + 5] = 11; }}},
    {&kOutputMapKind, {"a midrange beside the midrange-woofer", [](Bytes& f) { f[14 + 5] = 2; }}},
};

class PresetFileDamageTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }

    // A good file written from a model full of distinct values; then the model goes back to its
    // start state, with a change pending, so that any byte a refused file applied would show.
    static Bytes GoodFile(const FileKind& kind)
    {
        // The loops call this many times within one test, so a file loaded in the previous round
        // must not reach this one.
        ResetModelState();
        FillAllScenes(40);
        // Every checked value here has to be in range; otherwise a damaged file could be refused
        // for something other than its damage.
        g_InputSettings = {2, 1, 3, 1, 3, 10, 20, 30};
        g_DeviceSettings = {50, 0, 7, 8, 1, 0, 1, 8};
        g_DeviceChannelTypes = {5, 11, 14, 17, 21, 0, 0, 0};
        for (int c = 0; c < kChannelCount; ++c) g_OutputMapCrossovers[c] = CrossoverRecord{0x0320, 1, 2, 0x2710, 2, 1};
        const Bytes file = kind.encode();
        ResetModelState();
        // A load that succeeds clears this flag, so a refused file that got as far as clearing it
        // would show in the snapshots.
        g_bChangeSent = 1;
        g_CurInput = 1;
        return file;
    }

    static void ExpectRefused(const FileKind& kind, const Damage& damage)
    {
        Bytes file = GoodFile(kind);
        damage.apply(file);
        // Taken after GoodFile, which itself changes the model, and right before the load, so that
        // a difference can only come from the load.
        const ModelSnapshot before;
        EXPECT_FALSE(kind.load(file)) << kind.name << ": " << damage.name;
        EXPECT_TRUE(ModelSnapshot() == before) << kind.name << ": " << damage.name;
        EXPECT_STREQ(kind.readError->en, kind.english) << kind.name;
        EXPECT_STREQ(kind.readError->cn, kind.chinese) << kind.name;
    }
};

// The counterpart to the refusal tests: a load that refused everything would pass them all, and so
// would a snapshot that saw no difference. Here the same files, undamaged, must load and must show
// up in the snapshot.
TEST_F(PresetFileDamageTest, GoodFilesLoadAndChangeTheModel)
{
    for (const FileKind* kind : {&kPresetKind, &kAllPresetsKind, &kOutputMapKind}) {
        const Bytes file = GoodFile(*kind);
        const ModelSnapshot before;
        EXPECT_TRUE(kind->load(file)) << kind->name;
        EXPECT_FALSE(ModelSnapshot() == before) << kind->name;
    }
}

TEST_F(PresetFileDamageTest, DamagedFramingIsRefusedAndChangesNothing)
{
    // Three kinds with nine damages each make 27 loads, each from a freshly written file.
    for (const FileKind* kind : {&kPresetKind, &kAllPresetsKind, &kOutputMapKind}) {
        for (const Damage& damage : kAnyFileDamage) ExpectRefused(*kind, damage);
    }
}

TEST_F(PresetFileDamageTest, ValuesOutOfRangeAreRefusedAndChangeNothing)
{
    for (const KindDamage& row : kRangeDamage) ExpectRefused(*row.kind, row.damage);
}

TEST_F(PresetFileDamageTest, EdgesOfTheRangesLoad)
{
    const KindDamage kEdges[] = {
        {&kPresetKind,
         {"speaker type 24, family 2, slope 8",
          [](Bytes& f) {
              SetOutputType(f, 19, 3, 24);
              OutputCrossover(f, 19, 0, kXoHpfFamily) = 2;
              OutputCrossover(f, 19, 0, kXoHpfSlope) = 8;
          }}},
        {&kPresetKind,
         {"band codes at their ends in every block kind",
          [](Bytes& f) {
              // One block of each kind: effect, microphone, music input 5 and output 0. Band 0
              // takes the lower ends and band 1 the upper ones, such as bandwidth codes 0 and 295,
              // whose neighbours -1 and 296 are refused above.
              for (int block : {kEffect, kMic, kMusic + 5, 0}) {
                  SetBandCode(f, kLive, block, 0, kBandRecGain, kBandGainFieldOffset);
                  SetBandCode(f, kLive, block, 1, kBandRecGain, kBandGainFieldOffset + 400);
                  SetBandCode(f, kLive, block, 0, kBandRecBandwidth, 0);
                  SetBandCode(f, kLive, block, 1, kBandRecBandwidth, 295);
                  SetBandType(f, kLive, block, 0, FILTER_HIGH_SHELF, 1);
                  SetBandType(f, kLive, block, 1, FILTER_LPF, 8);
              }
              // Bytes that index nothing: a frequency, gain codes, unused effect records, names
              // without a zero.
              SetBandCode(f, kLive, 0, 2, kBandRecFrequency, -1);
              SetBandCode(f, kLive, 1, 2, kBandRecGain, 0);
              SetBandCode(f, kLive, kMic, 2, kBandRecGain, 801);
              for (size_t b = 0; b < 8; ++b) f[BlockByte(kLive, kEffect, 5, b)] = 0xEE;
              for (size_t b = 0; b < 16; ++b) f[kLive + b] = 'A';
              for (size_t b = 0; b < 8; ++b) f[BlockByte(kLive, 3, 36, b)] = 'B';
          }}},
        {&kAllPresetsKind,
         {"input 5, mode 2, source off, first input copy 200",
          [](Bytes& f) {
              f[26628] = 5;
              f[26626] = 2;
              // The source has a gap in its range: 6 is refused above, yet 255 loads because it
              // stands for off.
              f[26630] = 255;
              // The input is stored again at 26628 and that copy is the one checked, so 200 does
              // no harm here.
              f[26622] = 200;
          }}},
        {&kAllPresetsKind,
         {"unchecked bytes: channel types 6 and 7, way, master volume",
          [](Bytes& f) {
              f[26637 + 6] = 0xEE;
              f[26637 + 7] = 0xEE;
              f[26629] = 0xEE;
              f[26624] = 0xEE;
              f[26625] = 0xEE;
          }}},
        {&kOutputMapKind,
         {"speaker type 24, slope 8, family 2",
          [](Bytes& f) {
              // Type 24 must not repeat a type of another output, or the file would be refused for
              // that; the map holds 5, 11, 14, 17 and 21 besides.
              f[14 + 5] = 24;
              f[22 + 2] = 8;
              f[22 + 3] = 2;
          }}},
    };
    for (const KindDamage& row : kEdges) {
        Bytes file = GoodFile(*row.kind);
        row.damage.apply(file);
        EXPECT_TRUE(row.kind->load(file)) << row.kind->name << ": " << row.damage.name;
    }
    EXPECT_EQ(g_DeviceChannelTypes[6], 0);
    EXPECT_EQ(g_DeviceChannelTypes[7], 0);
}

}  // namespace
