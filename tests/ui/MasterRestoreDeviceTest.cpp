// A recall or a preset-file load mutes the master around its frames. When the link is lost after
// the mute went out and before the restore did, the restore goes out after the next full read, if
// the device is still as the transfer left it; otherwise the master stays as the device has it.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <mutex>
#include <ostream>
#include <vector>

#include "app/LinkControl.h"
#include "model/AllPresetsFile.h"
#include "model/DataDefine.h"
#include "model/KTV_OutData.h"
#include "model/PresetFile.h"
#include "ui/LinkedProgram.h"

namespace {

constexpr uint8_t kWrite = 0xA1, kRequest = 0xA2;
constexpr int kSystemBlock = 9, kDeviceSettingsId = 5;
constexpr int kRecalledBank = 2;

class MasterRestoreDeviceTest : public LinkedProgramTest {
protected:
    MasterRestoreDeviceTest() { m_Timings = ScaledLinkTimings(25); }  // the lost link under test

    bool DeviceMasterOn() const { return m_Device.GetDeviceSettings()[kDevMasterOn] != 0; }

    // The link is taken up again the way the user does it, and the full read is over; then a few
    // polls, after which an owed restore would have reached the device.
    bool ReconnectAndSettle()
    {
        View().OnCommand(IDC_CONNECT);
        if (!Online()) return false;
        const int polls = m_Device.PollCount();
        return RunUntil([&] { return m_Device.PollCount() > polls + 2; });
    }

    // A file of the live scene with output 3 two steps quieter, and its load started.
    bool LoadQuieterFile(bool allPresets)
    {
        std::vector<uint8_t> bytes;
        {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            const SceneImage live = g_LiveScene;
            g_LiveScene[OutputBlockOffset(3) + kRecordSize * CKTV_OutData::kBasicRecord + 2] -= 2;
            bytes = allPresets ? AllPresetsFile::Encode() : PresetFile::Encode();
            g_LiveScene = live;
        }
        const QString path = m_Folder.filePath(allPresets ? "quieter.qvba" : "quieter.qvbs");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();
        m_pDialogs->names.push_back(path);
        return allPresets ? View().FileOps().LoadAllPresetsFile() : View().FileOps().LoadPresetFile();
    }

    QTemporaryDir m_Folder;
};

enum class Cut { RefusedTwice, SilentAfterMute };
enum class Transfer { Recall, PresetFile, AllPresetsFile };

struct CutCase {
    const char* name;
    bool usb;
    Cut cut;
    Transfer transfer;  // a recall of bank 2, or a file load
    bool deviceEdited;  // the device's live scene changes while the link is down
    bool restored;
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

const CutCase kCutCases[] = {
    {"RecallRefusedTwiceOverTcp", false, Cut::RefusedTwice, Transfer::Recall, false, true},
    {"RecallSilentOverUsb", true, Cut::SilentAfterMute, Transfer::Recall, false, true},
    {"PresetFileLoadSilentOverUsb", true, Cut::SilentAfterMute, Transfer::PresetFile, false, true},
    {"PresetFileLoadRefusedTwiceOverTcp", false, Cut::RefusedTwice, Transfer::PresetFile, false, true},
    {"AllPresetsLoadSilentOverUsb", true, Cut::SilentAfterMute, Transfer::AllPresetsFile, false, true},
    {"RecallOfADeviceEditedMeanwhile", true, Cut::SilentAfterMute, Transfer::Recall, true, false},
    {"PresetFileLoadOfADeviceEditedMeanwhile", false, Cut::RefusedTwice, Transfer::PresetFile, true, false},
};

class MasterRestoreCuts : public MasterRestoreDeviceTest, public testing::WithParamInterface<CutCase> {};

TEST_P(MasterRestoreCuts, TheRestoreFollowsTheNextFullReadOnlyWhenTheDeviceIsAsLeft)
{
    const CutCase& c = GetParam();
    if (c.usb) m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start(!c.usb));
    ASSERT_TRUE(Online());
    ASSERT_TRUE(DeviceMasterOn());

    // The mute is taken; the first block frame after it is refused, or nothing more is answered.
    const bool recall = c.transfer == Transfer::Recall;
    if (c.cut == Cut::RefusedTwice)
        m_Device.RefuseMatching({recall ? kRequest : kWrite, recall ? kRecalledBank : 0, BLOCK_MUSIC, -1});
    else
        m_Device.SilenceAfterMatching({kWrite, 0, kSystemBlock, kDeviceSettingsId});
    if (recall)
        View().ReadPreset(kRecalledBank, 1);
    else
        ASSERT_TRUE(LoadQuieterFile(c.transfer == Transfer::AllPresetsFile));
    ASSERT_TRUE(Disconnected());
    ASSERT_FALSE(m_Boxes.texts.empty());
    EXPECT_EQ(m_Boxes.texts.back(), QString("Connection failure!"));
    EXPECT_FALSE(DeviceMasterOn()) << "the cut came after the mute";

    m_Device.StopRefusingMatching();
    m_Device.SetSilent(false);
    if (c.deviceEdited) {
        DeviceSimulator::Scene live = m_Device.GetScene(0);
        live[OutputBlockOffset(1) + kRecordSize * CKTV_OutData::kBasicRecord + 2] ^= 1;
        m_Device.SetScene(0, live);
    }
    ASSERT_TRUE(ReconnectAndSettle());
    EXPECT_EQ(DeviceMasterOn(), c.restored);
    // The page shows the master as the device now has it.
    EXPECT_EQ(g_DeviceSettings[kDevMasterOn] != 0, c.restored);

    // Owed once: a later loss and full read send nothing.
    if (c.restored) return;
    View().OnCommand(IDC_CONNECT);
    ASSERT_TRUE(Disconnected());
    ASSERT_TRUE(ReconnectAndSettle());
    EXPECT_FALSE(DeviceMasterOn());
}

INSTANTIATE_TEST_SUITE_P(Cuts, MasterRestoreCuts, testing::ValuesIn(kCutCases),
                         [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST_F(MasterRestoreDeviceTest, ARecallThatEndedOwesNothingWhenTheUserMutesAndTheLinkIsLost)
{
    m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Online());
    View().ReadPreset(kRecalledBank, 1);
    ASSERT_TRUE(RunUntil([&] { return g_CurrentBank == kRecalledBank && g_bOnline && !g_bTransferActive; }));
    ASSERT_TRUE(RunUntil([&] { return DeviceMasterOn(); }));

    // The user mutes; then the device stops answering.
    g_DeviceSettings[kDevMasterOn] = 0;
    View().MarkDeviceSettingsChanged(1);
    ASSERT_TRUE(RunUntil([&] { return !DeviceMasterOn(); }));
    m_Device.SetSilent(true);
    ASSERT_TRUE(Disconnected());

    m_Device.SetSilent(false);
    ASSERT_TRUE(ReconnectAndSettle());
    EXPECT_FALSE(DeviceMasterOn());
}

}  // namespace
