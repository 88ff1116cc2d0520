// Files saved from a device whose memory holds table indexes out of their tables (the simulator's
// pattern) load again, with every index as its field shows it.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

#include "app/LinkControl.h"
#include "model/AllPresetsFile.h"
#include "model/DataDefine.h"
#include "model/OutputMapFile.h"
#include "model/PresetArchive.h"
#include "model/PresetFile.h"
#include "ui/LinkedProgram.h"

namespace {

using Bytes = std::vector<uint8_t>;
using PresetFilesDeviceTest = LinkedProgramTest;

Bytes ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return Bytes(bytes.begin(), bytes.end());
}

SceneImage SceneAt(const Bytes& file, size_t offset)
{
    SceneImage scene{};
    if (file.size() >= offset + kSceneSize)
        std::copy_n(file.begin() + static_cast<long>(offset), kSceneSize, scene.begin());
    return scene;
}

// The music and output blocks, which a read fills, of a device scene with every index clamped.
void ExpectBlocksAreTheClampedDevice(const SceneImage& saved, const DeviceSimulator::Scene& device, int bank)
{
    SceneImage clamped;
    std::copy(device.begin(), device.end(), clamped.begin());
    ClampSceneToRange(clamped);
    EXPECT_EQ(0, std::memcmp(saved.data() + kMusicBlockOffset, clamped.data() + kMusicBlockOffset,
                             kSceneSize - kMusicBlockOffset))
        << "bank " << bank;
}

TEST_F(PresetFilesDeviceTest, ABackupOfADeviceWithCodesOutOfRangeLoadsBack)
{
    // A speaker map the rules allow, so that the output map's types fit as well.
    m_Device.SetChannelTypes({6, 12, 15, 18, 22, 23, 0, 0});
    m_Device.FillPattern();
    for (int bank = 0; bank <= kBankCount; ++bank) {
        const DeviceSimulator::Scene scene = m_Device.GetScene(bank);
        SceneImage image;
        std::copy(scene.begin(), scene.end(), image.begin());
        ASSERT_FALSE(IsSceneInRange(image)) << bank;
    }
    m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Online());
    QTemporaryDir folder;

    // "Save All" reads the stored presets back and writes them with the live scene.
    const QString all = folder.filePath("pattern.qvba");
    m_pDialogs->names.push_back(all);
    ASSERT_TRUE(View().ReadAllPresets());
    ASSERT_TRUE(RunUntil([&] { return QFileInfo(all).size() == static_cast<qint64>(kAllPresetsFileSize); }));
    ASSERT_TRUE(RunUntil([&] { return !g_bTransferActive; }));
    const Bytes allBytes = ReadBytes(all);
    for (int bank = 1; bank <= kBankCount; ++bank) {
        const SceneImage saved = SceneAt(allBytes, kAllPresetsBanksOffset + kSceneSize * (bank - 1));
        EXPECT_TRUE(IsSceneInRange(saved)) << bank;
        ExpectBlocksAreTheClampedDevice(saved, m_Device.GetScene(bank), bank);
    }
    EXPECT_TRUE(IsSceneInRange(SceneAt(allBytes, kAllPresetsLiveOffset)));

    const QString preset = folder.filePath("pattern.qvbs");
    m_pDialogs->names.push_back(preset);
    ASSERT_EQ(View().FileOps().SavePresetFile(), SaveResult::Saved);
    EXPECT_TRUE(IsSceneInRange(SceneAt(ReadBytes(preset), kPresetSceneOffset)));
    const QString map = folder.filePath("pattern.qvbc");
    m_pDialogs->names.push_back(map);
    ASSERT_TRUE(View().SaveOutputMapFile());

    // "Load All" of the same file, and the other two, are taken without a word.
    m_pDialogs->names.push_back(all);
    EXPECT_TRUE(View().FileOps().LoadAllPresetsFile());
    ASSERT_TRUE(RunUntil([&] { return !g_bTransferActive; }));
    m_pDialogs->names.push_back(preset);
    EXPECT_TRUE(View().FileOps().LoadPresetFile());
    ASSERT_TRUE(RunUntil([&] { return !g_bTransferActive; }));
    m_pDialogs->names.push_back(map);
    EXPECT_TRUE(View().LoadOutputMapFile());
    EXPECT_TRUE(m_Boxes.texts.empty()) << m_Boxes.texts.front().toStdString();

    // The device now holds the saved stored scenes, in range.
    for (int bank = 1; bank <= kBankCount; ++bank) {
        const DeviceSimulator::Scene scene = m_Device.GetScene(bank);
        const SceneImage saved = SceneAt(allBytes, kAllPresetsBanksOffset + kSceneSize * (bank - 1));
        EXPECT_EQ(0, std::memcmp(scene.data() + kMusicBlockOffset, saved.data() + kMusicBlockOffset,
                                 kSceneSize - kMusicBlockOffset))
            << bank;
    }
}

}  // namespace
