/*
 * Runs the store of a preset and the read of all presets through the worker instead of feeding
 * frames by hand. Results arrive while the test waits, so it pumps until a condition holds before
 * it checks the device, the stored scenes and the file.
 */
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>

#include "ViewWorkerFixture.h"

namespace {

using PresetOpsWorkerTest = ViewWorkerFixture;

TEST_F(PresetOpsWorkerTest, StoringAPresetAndReadingAllOfThemRunThroughTheWorker)
{
    View().Data()->GetOutput(1)->SetLevel(333);
    View().PresetOps().SendPreset(3, 1);
    m_pWorker->StartTransfers();
    ASSERT_TRUE(PumpUntil([&] { return m_pServices->Count("OnTransferDone") >= 1; }));
    ASSERT_TRUE(PumpUntil([&] { return g_pProgressBar->GetPos() == 14; }));
    // Three system frames and twelve blocks, numbered 0 to 14, which is why the bar ends at 14.
    EXPECT_EQ(BatchFramesTaken(), 15);
    EXPECT_EQ(m_Device.GetCurrentBank(), 3);
    const DeviceSimulator::Scene stored = m_Device.GetScene(3);
    {
        // The worker is still running, so the shared scene is compared under the link lock.
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        EXPECT_EQ(std::memcmp(stored.data() + kMusicBlockOffset, g_LiveScene.data() + kMusicBlockOffset,
                              kSceneSize - kMusicBlockOffset),
                  0);
    }

    // All six stored presets come back into the stored scenes, and the file is written.
    QTemporaryDir folder;
    const QString path = folder.filePath("whole car.qvba");
    m_pDialogs->names.push_back(path);
    // The count runs on from the store, so the read is measured as a difference: 6 * 12 = 72.
    const int before = BatchFramesTaken();
    EXPECT_TRUE(View().PresetOps().ReadAllPresets());
    ASSERT_TRUE(PumpUntil([&] { return QFileInfo(path).size() == 26645; }));
    EXPECT_EQ(BatchFramesTaken() - before, 72);
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    for (int bank = 1; bank <= kBankCount; ++bank) {
        const DeviceSimulator::Scene scene = m_Device.GetScene(bank);
        EXPECT_EQ(std::memcmp(scene.data() + kMusicBlockOffset, g_SceneBanks[bank - 1].data() + kMusicBlockOffset,
                              kSceneSize - kMusicBlockOffset),
                  0)
            << bank;
    }
}

}  // namespace
