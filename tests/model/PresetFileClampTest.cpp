// A device may report table indexes out of their tables; whatever the program saves from such
// memory must load again, with each index as its field shows it.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <random>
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

// The encoders and the Apply methods work on global model state, so scenes and settings left by an
// earlier test would otherwise end up in the next one's files.
class PresetFileClampTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
};

SceneImage RandomScene(unsigned seed)
{
    // The standard fixes the output of mt19937 for a given seed, so a seed printed by a failing
    // assertion brings back the same scene.
    std::mt19937 random(seed);
    SceneImage scene;
    for (uint8_t& b : scene) b = static_cast<uint8_t>(random());
    return scene;
}

TEST_F(PresetFileClampTest, TheClampBringsAnySceneIntoTheRangesTheLoadChecks)
{
    for (unsigned seed = 0; seed < 300; ++seed) {
        SceneImage scene = RandomScene(seed);
        ClampSceneToRange(scene);
        ASSERT_TRUE(IsSceneInRange(scene)) << seed;
        // A second clamp must change nothing: a value the clamp writes has to count as in range
        // for the clamp itself, not just for IsSceneInRange.
        const SceneImage once = scene;
        ClampSceneToRange(scene);
        ASSERT_EQ(scene, once) << seed;
    }
    // A scene already in range stays byte for byte.
    for (int seed = 0; seed < 20; ++seed) {
        SceneImage good;
        FillScene(good, seed);
        ASSERT_TRUE(IsSceneInRange(good));
        SceneImage clamped = good;
        ClampSceneToRange(clamped);
        EXPECT_EQ(clamped, good) << seed;
    }
}

// Block -1 the effect, -2 the microphone, 10 + c music input c, c output c.
size_t BlockStart(int block)
{
    // Outputs use the plain numbers below 10, so in the table below 13 means music input 3 and 4
    // means output 4.
    return block == -1   ? kEffectBlockOffset
           : block == -2 ? kMicBlockOffset
           : block >= 10 ? MusicBlockOffset(block - 10)
                         : OutputBlockOffset(block);
}

TEST_F(PresetFileClampTest, EachCodeOutOfRangeBecomesTheValueItsFieldShowsAndNothingElseChanges)
{
    struct Case {
        const char* name;
        int block;
        int record;
        size_t byte;
        bool wide;
        int reported;
        int saved;
        int typeFirst = -1;  // the band's type, set in range before
    };
    // Bandwidth indexes go to the nearer end of the table: -6199 to 0, 400 to kQTableSize - 1.
    // Types, families and crossover slopes take one fixed value instead, so slope 12 becomes
    // kSlopeOff, not the highest valid slope. What a band's slope byte may hold depends on the
    // band's type: 200 on a FILTER_LPF band turns it off, while 7 on a shelf becomes 1.
    const Case kCases[] = {
        {"output bandwidth code -6199", 2, 4, kBandRecBandwidth, true, -6199, 0},
        {"music bandwidth code 400", 13, 20, kBandRecBandwidth, true, 400, kQTableSize - 1},
        {"effect bandwidth code -1", -1, 1, kBandRecBandwidth, true, -1, 0},
        {"output band type 252 is a peaking band", 0, 7, kBandRecType, false, 252, FILTER_PEQ},
        {"microphone band type 5", -2, 3, kBandRecType, false, 5, FILTER_PEQ},
        {"crossover band slope 200 is off", 4, 9, kBandRecSlope, false, 200, kSlopeOff, FILTER_LPF},
        {"shelf variant 7", 11, 0, kBandRecSlope, false, 7, 1, FILTER_LOW_SHELF},
        {"output HPF family 5", 3, 32, kXoHpfFamily, false, 5, FAMILY_BUTTERWORTH},
        {"music LPF slope 12 is off", 15, 32, kXoLpfSlope, false, 12, kSlopeOff},
        {"microphone LPF family 3", -2, 10, kXoLpfFamily, false, 3, FAMILY_BUTTERWORTH},
        {"effect HPF slope 255 is off", -1, 15, kXoHpfSlope, false, 255, kSlopeOff},
        {"speaker type 30 is none", 5, 31, 7, false, 30, SPK_NONE},
    };
    for (const Case& c : kCases) {
        SceneImage good;
        FillScene(good, 3);
        const size_t record = BlockStart(c.block) + kRecordSize * c.record;
        // The type goes into the good scene, not only into the damaged copy, so that the final
        // comparison finds it on both sides. The slope is zeroed with it because one left over
        // from the old type could be a second code out of range.
        if (c.typeFirst >= 0) {
            good[record + kBandRecType] = static_cast<uint8_t>(c.typeFirst);
            good[record + kBandRecSlope] = 0;
        }
        const size_t at = record + c.byte;
        SceneImage scene = good;
        if (c.wide)
            PutU16(scene.data(), at, static_cast<uint16_t>(c.reported));
        else
            scene[at] = static_cast<uint8_t>(c.reported);
        // Without this, a row whose code is in range after all would pass without testing the
        // clamp.
        ASSERT_FALSE(IsSceneInRange(scene)) << c.name;

        ClampSceneToRange(scene);
        EXPECT_EQ(c.wide ? GetS16(scene.data(), at) : scene[at], c.saved) << c.name;
        // Apart from that code the scene is the good one.
        std::copy_n(good.begin() + static_cast<long>(at), c.wide ? 2 : 1, scene.begin() + static_cast<long>(at));
        EXPECT_EQ(scene, good) << c.name << ": another byte changed";
    }
}

TEST_F(PresetFileClampTest, FilesSavedFromMemoryOutOfRangeLoadBackWithTheClampedCodes)
{
    g_LiveScene = RandomScene(1);
    for (int b = 0; b < kBankCount; ++b) g_SceneBanks[b] = RandomScene(10 + b);
    g_InputSettings = {9, 7, 0, 0, 40, 0, 0, 0};  // selected input 9, mode 7, source 40
    g_DeviceChannelTypes = {5, 40, 14, 255, 21, 25, 0, 0};
    for (int c = 0; c < kChannelCount; ++c) g_OutputMapCrossovers[c] = CrossoverRecord{100, 9, 12, 8000, 3, 200};
    SceneImage live = g_LiveScene;
    ClampSceneToRange(live);
    std::array<SceneImage, kBankCount> banks = g_SceneBanks;
    for (SceneImage& bank : banks) ClampSceneToRange(bank);

    // The three files are written before the reset, so what the checks find in the model
    // afterwards comes from the files and not from the values set above.
    const Bytes preset = PresetFile::Encode();
    const Bytes all = AllPresetsFile::Encode();
    const Bytes map = OutputMapFile::Encode();
    ResetModelState();

    // The clamped bytes already stand in the file, so codes are brought into range on saving;
    // Decode refuses such codes rather than mending them.
    EXPECT_EQ(0, std::memcmp(preset.data() + kPresetSceneOffset, live.data(), kSceneSize));
    EXPECT_TRUE(PresetFile::Decode(preset.data(), preset.size()));

    const std::optional<AllPresetsFile> allFile = AllPresetsFile::Decode(all.data(), all.size());
    ASSERT_TRUE(allFile);
    allFile->Apply();
    EXPECT_EQ(g_SceneBanks, banks);
    EXPECT_EQ(g_LiveScene, live);
    EXPECT_EQ(g_InputSettings[kInputMode], 2);
    EXPECT_EQ(g_InputSettings[kInputSource], 255);
    // Just the output channels are compared, since loading clears entries 6 and 7. Types 40, 255
    // and 25 lie above 24, the last valid one, and become SPK_NONE.
    EXPECT_EQ(std::vector<uint8_t>(g_DeviceChannelTypes.begin(), g_DeviceChannelTypes.begin() + kChannelCount),
              (std::vector<uint8_t>{5, SPK_NONE, 14, SPK_NONE, 21, SPK_NONE}));

    const std::optional<OutputMapFile> mapFile = OutputMapFile::Decode(map.data(), map.size());
    ASSERT_TRUE(mapFile);
    mapFile->Apply();
    for (int c = 0; c < kChannelCount; ++c)
        EXPECT_EQ(g_OutputMapCrossovers[c],
                  (CrossoverRecord{100, FAMILY_BUTTERWORTH, kSlopeOff, 8000, FAMILY_BUTTERWORTH, kSlopeOff}))
            << c;
}

}  // namespace
