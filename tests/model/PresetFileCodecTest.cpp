/*
 * Pins the exact bytes of the four saved file kinds and what loading each of them does to the
 * model. The tests fill the global model state, let Encode turn it into bytes and compare these
 * with hex written out by hand. For the way back they reset the model, so that nothing left over
 * can pass for loaded data, then call Decode and Apply and look at the same globals. Decode yields
 * an empty optional for a file it refuses, and Apply is what writes the model. Values that a file
 * does not store must be set after the reset.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ChannelTypes.h"
#include "HexText.h"
#include "PresetFileFixtures.h"
#include "model/AllPresetsFile.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/ModeFile.h"
#include "model/ModelState.h"
#include "model/OutputMapFile.h"
#include "model/PresetFile.h"

namespace {

class PresetFileCodecTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
};

// Does not check its range, so the callers assert the file's size before they read from it.
std::string HexAt(const std::vector<uint8_t>& file, size_t offset, size_t count)
{
    return ToHex(file.data() + offset, count);
}

std::string SceneHex(const SceneImage& scene)
{
    return ToHex(scene.data(), scene.size());
}

// A tag is a length byte followed by that many characters: 0x12 is 18, so the preset tag takes 19
// bytes. The sizes follow from the parts: 19 + 3800 = 3819 for a preset, 22 + 7 * 3800 + 23 =
// 26645 for all presets, 14 + 8 + 6 * 8 = 70 for the output map, 15 + 1 + 12 = 28 for a mode.
TEST_F(PresetFileCodecTest, SizesAndTags)
{
    struct Case {
        const char* name;
        size_t size;
        const char* tag;
        size_t tagSize;
        const char* tagHex;
    };
    const Case kCases[] = {
        {"preset", kPresetFileSize, g_PresetTag, 19, "12 56 4B 2D 4F 52 4D 35 31 37 5F 46 69 6C 65 5F 31 2E 30"},
        {"all presets", kAllPresetsFileSize, g_AllPresetsTag, 22,
         "15 56 4B 2D 4F 52 4D 35 31 37 5F 41 4C 4C 46 69 6C 65 5F 31 2E 30"},
        {"output map", kOutputMapFileSize, g_OutputMapTag, 14, "0D 56 4B 2D 4F 52 4D 35 31 37 5F 4D 61 70"},
        {"mode", kModeFileSize, g_ModeTag, 15, "0E 56 4B 2D 4F 52 4D 35 31 37 5F 46 69 6C 65"},
    };
    // Matched to kCases by position, so a new row needs its size at the same index.
    const size_t kSizes[] = {3819, 26645, 70, 28};
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        EXPECT_EQ(c.size, kSizes[i]) << c.name;
        EXPECT_EQ(ArchiveTagSize(c.tag), c.tagSize) << c.name;
        std::vector<uint8_t> tag;
        PutArchiveTag(tag, c.tag);
        EXPECT_EQ(ToHex(tag.data(), tag.size()), CompactHex(c.tagHex)) << c.name;
    }
}

TEST_F(PresetFileCodecTest, PresetFileIsTagAndLiveScene)
{
    FillScene(g_LiveScene, 3);
    const SceneImage saved = g_LiveScene;
    const std::vector<uint8_t> file = PresetFile::Encode();
    ASSERT_EQ(file.size(), 3819u);
    EXPECT_EQ(HexAt(file, 0, 19), CompactHex("12 56 4B 2D 4F 52 4D 35 31 37 5F 46 69 6C 65 5F 31 2E 30"));
    EXPECT_EQ(HexAt(file, 19, kSceneSize), SceneHex(saved));

    ResetModelState();
    // Set after the reset so that the check below can see Apply clear it.
    g_bChangeSent = 1;
    std::optional<PresetFile> loaded = PresetFile::Decode(file.data(), file.size());
    ASSERT_TRUE(loaded);
    loaded->Apply();
    // The default speaker map has no tweeter, so the scene comes back byte for byte, the reserved
    // bytes and the effect block included.
    EXPECT_EQ(SceneHex(g_LiveScene), SceneHex(saved));
    EXPECT_EQ(g_bChangeSent, 0);
    EXPECT_EQ(g_SceneBanks[0][0], ' ');
}

TEST_F(PresetFileCodecTest, PresetFileForcesTweeterCrossovers)
{
    FillScene(g_LiveScene, 1);
    uint8_t* crossover = g_LiveScene.data() + OutputBlockOffset(2) + 32 * kRecordSize;
    PutU16(crossover, 0, 500);
    PutU16(crossover, 4, 800);
    crossover[kXoHpfSlope] = 8;
    const std::vector<uint8_t> file = PresetFile::Encode();

    ResetModelState();
    // The tweeter is found through the model's channel types at load time, so they must be set
    // after the reset, which would wipe them, and before Apply. Output 2 is the tweeter here, the
    // one whose crossover was changed above.
    SetChannelTypes({6, 12, SPK_REAR_L_TWEETER, 18, 22, 23});
    PresetFile::Decode(file.data(), file.size())->Apply();
    EXPECT_EQ(GetU16(crossover, 0), 1000);
    EXPECT_EQ(GetU16(crossover, 4), 20000);
    EXPECT_EQ(crossover[kXoHpfSlope], 1);
}

// Records with distinct bytes that keep the checked ranges: selected input 4, mode 2, way 1,
// source 5; channel types 6 and 7 hold 9 so that loading can be seen to clear them.
void SetRecordsForFile()
{
    g_InputSettings = {4, 2, 3, 1, 5, 0x55, 0x66, 0x77};
    g_DeviceSettings = {0x34, 0x12, 0x21, 0x22, 0x23, 0x24, 0x01, 0x27};
    g_DeviceChannelTypes = {6, 12, 15, 18, 22, 23, 9, 9};
}

TEST_F(PresetFileCodecTest, AllPresetsFileLayout)
{
    FillAllScenes(10);
    SetRecordsForFile();
    const std::vector<uint8_t> file = AllPresetsFile::Encode();
    ASSERT_EQ(file.size(), 26645u);
    EXPECT_EQ(HexAt(file, 0, 22), CompactHex("15 56 4B 2D 4F 52 4D 35 31 37 5F 41 4C 4C 46 69 6C 65 5F 31 2E 30"));
    for (int b = 1; b <= 6; ++b) EXPECT_EQ(HexAt(file, 22 + 3800 * (b - 1), 3800), SceneHex(g_SceneBanks[b - 1])) << b;
    EXPECT_EQ(HexAt(file, 22822, 3800), SceneHex(g_LiveScene));
    // 26622 input 0 | 26623 device 2 | 26624 volume | 26626 input 1 | 26627 device 3 | 26628 input 0
    // | 26629 input 3..7 | 26634 device 4..6 | 26637 channel types 0..7
    EXPECT_EQ(HexAt(file, 26622, 23), CompactHex("04 21 3412 02 22 04 0105556677 232401 060C0F1216170909"));
}

TEST_F(PresetFileCodecTest, AllPresetsFileRoundTripAndBytesNotStored)
{
    FillAllScenes(20);
    SetRecordsForFile();
    const SceneImage live = g_LiveScene;
    const auto banks = g_SceneBanks;
    const std::vector<uint8_t> file = AllPresetsFile::Encode();

    ResetModelState();
    g_InputSettings[2] = 3;  // a layout code that leaves the selected input alone
    // Not stored in the file either, but Apply overwrites it with the loaded device byte 3, so
    // 0x99 must turn into 0x22.
    g_DeviceSettings[7] = 0x99;
    g_bChangeSent = 1;
    std::optional<AllPresetsFile> loaded = AllPresetsFile::Decode(file.data(), file.size());
    ASSERT_TRUE(loaded);
    loaded->Apply();

    EXPECT_EQ(SceneHex(g_LiveScene), SceneHex(live));
    for (int b = 0; b < kBankCount; ++b) EXPECT_EQ(SceneHex(g_SceneBanks[b]), SceneHex(banks[b])) << b + 1;
    const std::array<uint8_t, 8> input = {4, 2, 3, 1, 5, 0x55, 0x66, 0x77};  // byte 2 kept as it was
    const std::array<uint8_t, 8> device = {0x34, 0x12, 0x21, 0x22, 0x23, 0x24, 0x01, 0x22};  // 7 := loaded 3
    const std::array<uint8_t, 8> types = {6, 12, 15, 18, 22, 23, 0, 0};
    EXPECT_EQ(g_InputSettings, input);
    EXPECT_EQ(g_DeviceSettings, device);
    EXPECT_EQ(g_DeviceChannelTypes, types);
    EXPECT_EQ(g_bChangeSent, 0);
}

TEST_F(PresetFileCodecTest, AllPresetsFileSelectedInputFollowsLayoutCode)
{
    // The layout code is the one in force when the file is loaded; the current input is 4.
    struct Case {
        uint8_t layout;
        uint8_t fileInput;
        uint8_t result;
    };
    // Layout 0 does not accept inputs 0 and 2, layout 1 not 0, layout 2 not 2, and layout 3 takes
    // both. An input that is not accepted gives way to the current one: {1, 0} ends as 4, while
    // {1, 2} keeps 2.
    const Case kCases[] = {
        {0, 0, 4}, {0, 2, 4}, {0, 1, 1}, {0, 3, 3}, {1, 0, 4}, {1, 2, 2}, {2, 2, 4}, {2, 0, 0}, {3, 0, 0}, {3, 2, 2},
    };
    for (const Case& c : kCases) {
        ResetModelState();
        FillAllScenes(3);  // stored scenes as a device holds them, not the zeros of the start state
        g_InputSettings[0] = c.fileInput;
        std::vector<uint8_t> file = AllPresetsFile::Encode();
        // No row expects 5, so a load that used this copy would fail in each of them.
        file[26622] = 5;  // the first copy is overwritten by the second
        g_InputSettings[2] = c.layout;
        g_CurInput = 4;
        AllPresetsFile::Decode(file.data(), file.size())->Apply();
        EXPECT_EQ(g_InputSettings[0], c.result) << int(c.layout) << "/" << int(c.fileInput);
    }
}

TEST_F(PresetFileCodecTest, OutputMapFileLayoutPutsSlopeBeforeFamily)
{
    g_DeviceChannelTypes = {1, 7, 15, 18, 22, 23, 5, 5};
    for (int c = 0; c < kChannelCount; ++c) {
        // The record holds family before slope, the file slope before family. Output 5 has HPF
        // slope 5 and family 2, so a swap would show at offset 22 + 8 * 5 = 62.
        g_OutputMapCrossovers[c] = CrossoverRecord{80 + c, 2, static_cast<uint8_t>(c), 20000 - c, 1, 8};
    }
    const auto crossovers = g_OutputMapCrossovers;
    const std::vector<uint8_t> file = OutputMapFile::Encode();
    ASSERT_EQ(file.size(), 70u);
    EXPECT_EQ(HexAt(file, 0, 22), CompactHex("0D 56 4B 2D 4F 52 4D 35 31 37 5F 4D 61 70  01 07 0F 12 16 17 05 05"));
    // HPF Hz, HPF slope, HPF family, LPF Hz, LPF slope, LPF family
    EXPECT_EQ(HexAt(file, 22, 8), CompactHex("5000 00 02 204E 08 01"));
    EXPECT_EQ(HexAt(file, 62, 8), CompactHex("5500 05 02 1B4E 08 01"));

    ResetModelState();
    std::optional<OutputMapFile> loaded = OutputMapFile::Decode(file.data(), file.size());
    ASSERT_TRUE(loaded);
    loaded->Apply();
    const std::array<uint8_t, 8> types = {1, 7, 15, 18, 22, 23, 0, 0};
    EXPECT_EQ(g_DeviceChannelTypes, types);
    EXPECT_EQ(g_OutputMapCrossovers, crossovers);
}

TEST_F(PresetFileCodecTest, ModeFileCarriesTheCurrentRow)
{
    for (size_t i = 0; i < 48; ++i) g_ModeTable[i] = static_cast<uint8_t>(0xA0 + i);
    // Must come after the fill, which would overwrite it. Row m takes the 12 bytes from 12 * m, so
    // mode 2 saves bytes 24 to 35, holding B8 to C3.
    g_ModeTable[kModeCurrent] = 2;
    const std::optional<std::vector<uint8_t>> file = ModeFile::Encode();
    ASSERT_TRUE(file);
    ASSERT_EQ(file->size(), 28u);
    EXPECT_EQ(HexAt(*file, 0, 28),
              CompactHex("0E 56 4B 2D 4F 52 4D 35 31 37 5F 46 69 6C 65  02  B8 B9 BA BB BC BD BE BF C0 C1 C2 C3"));

    ResetModelState();
    // Differs from the file's mode 2, to show that the row written is the one the file names and
    // that the current mode stays.
    g_ModeTable[kModeCurrent] = 1;
    ModeFile::Decode(file->data(), file->size())->Apply();
    EXPECT_EQ(g_ModeTable[kModeLoaded], 2);
    EXPECT_EQ(g_ModeTable[kModeCurrent], 1);
    EXPECT_EQ(ToHex(g_ModeTable.data() + 24, 12), CompactHex("B8 B9 BA BB BC BD BE BF C0 C1 C2 C3"));
    // The neighbours on both sides of row 2 stay zero, so the copy did not run over its 12 bytes.
    EXPECT_EQ(g_ModeTable[23], 0);
    EXPECT_EQ(g_ModeTable[36], 0);
}

TEST_F(PresetFileCodecTest, ModeFileNeedsAModeThatNamesARow)
{
    g_ModeTable[kModeCurrent] = 4;
    EXPECT_FALSE(ModeFile::Encode());

    g_ModeTable[kModeCurrent] = 3;
    std::vector<uint8_t> file = *ModeFile::Encode();
    EXPECT_TRUE(ModeFile::Decode(file.data(), file.size()));
    file[15] = 4;
    EXPECT_FALSE(ModeFile::Decode(file.data(), file.size()));
    // The preset tag is no mode tag, though it starts with it.
    std::vector<uint8_t> preset = PresetFile::Encode();
    // Cut to the size of a mode file, so that the length cannot be the reason for the refusal; the
    // tag's length byte, 0x12 against 0x0E, already differs.
    preset.resize(28);
    EXPECT_FALSE(ModeFile::Decode(preset.data(), preset.size()));
}

}  // namespace
