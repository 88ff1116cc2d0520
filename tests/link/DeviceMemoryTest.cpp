// The check after a lost connection is taken up again, on the command channel against the
// simulated processor: what the link knows the device to hold against what the unit that answers
// holds.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "LinkWorkerRig.h"
#include "RecordingLink.h"
#include "link/Frames.h"
#include "link/KTVCommand.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/KTV_OutData.h"
#include "model/ModelState.h"

namespace {

using Check = CKTVCommand::DeviceCheck;
using Lock = std::lock_guard<std::recursive_mutex>;

constexpr int kCheckRequests = 18;  // the version, five system records, twelve live blocks
constexpr int kRecordFrames = 12;  // music and output blocks of a recall

class DeviceCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        m_Command.SetNotifyWnd(&m_Notify);
        m_Other.TuneAsUnit(2);
    }
    void TearDown() override { g_pLinkNotifyWnd = nullptr; }

    // The head goes to unit count times; its answers come back unless the reply is lost.
    void Exchange(DeviceSimulator& unit, int count, bool replyLost = false)
    {
        for (int i = 0; i < count; ++i) {
            std::vector<uint8_t> frame;
            {
                Lock lock(g_LinkLock);
                const CSendData* head = m_Command.GetHeadCommand();
                if (!head) return;
                frame.assign(head->GetData(), head->GetData() + head->GetLength());
            }
            const auto replies = unit.OnHostBytes(frame.data(), frame.size());
            if (replyLost) continue;
            for (const auto& reply : replies) {
                std::memcpy(g_NetRxBuffer, reply.data(), reply.size());
                m_Command.ParseNetBytes(static_cast<int>(reply.size()));
            }
        }
    }
    void Queue(std::unique_ptr<CSendData> packet)
    {
        Lock lock(g_LinkLock);
        m_Command.AddCommand(std::move(packet));
    }
    int Queued()
    {
        Lock lock(g_LinkLock);
        return m_Command.GetCommandCount();
    }
    // The live scene read, as after a connect.
    void Read()
    {
        QueueLiveRead(m_Command);
        Exchange(m_Device, kCheckRequests);
        ASSERT_EQ(Queued(), 0);
    }
    // Output 2's level changed in the live scene and its record queued.
    void QueueLevelEdit(int level)
    {
        Lock lock(g_LinkLock);
        PutU16(g_LiveScene.data() + OutputBlockOffset(2) + kRecordSize * CKTV_OutData::kBasicRecord, 2,
               static_cast<uint16_t>(level));
        m_Command.AddCommand(BuildRecordFrame(BLOCK_OUTPUT, 2, CKTV_OutData::kBasicRecord));
    }
    // The check run to its end against unit.
    Check RunCheck(DeviceSimulator& unit)
    {
        {
            Lock lock(g_LinkLock);
            m_Command.BeginDeviceCheck();
        }
        Exchange(unit, kCheckRequests);
        Lock lock(g_LinkLock);
        return m_Command.TakeDeviceCheck();
    }

    CKTVCommand m_Command;
    RecordingNotify m_Notify;
    DeviceSimulator m_Device;
    DeviceSimulator m_Other;  // another unit on the same address
};

class DeviceCheckCases;

struct CheckCase {
    const char* name;
    // What happened since the read; returns the unit that answers the check.
    std::function<DeviceSimulator&(DeviceCheckCases&)> between;
    Check expect;
};

class DeviceCheckCases : public DeviceCheckTest, public testing::WithParamInterface<CheckCase> {
public:
    // For the cases: the fixture's parts.
    DeviceSimulator& Device() { return m_Device; }
    DeviceSimulator& Other() { return m_Other; }
    using DeviceCheckTest::Exchange;
    using DeviceCheckTest::Queue;
    using DeviceCheckTest::QueueLevelEdit;
};

// A byte of the unit's input settings changed from elsewhere than the program.
void ChangeInputOnTheUnit(DeviceSimulator& unit, size_t byte, uint8_t value)
{
    Lock lock(g_LinkLock);
    const auto saved = g_InputSettings;
    g_InputSettings[byte] = value;
    const std::unique_ptr<CSendData> frame = BuildSystemFrame(SYS_INPUT_SETTINGS, 0);
    g_InputSettings = saved;
    unit.OnHostBytes(frame->GetData(), frame->GetLength());
}

const CheckCase kCheckCases[] = {
    {"TheSameUnit", [](DeviceCheckCases& t) -> DeviceSimulator& { return t.Device(); }, Check::Same},
    {"AnotherUnit", [](DeviceCheckCases& t) -> DeviceSimulator& { return t.Other(); }, Check::Other},
    {"AnAcceptedEditIsKnown",
     [](DeviceCheckCases& t) -> DeviceSimulator& {
         t.QueueLevelEdit(321);
         t.Exchange(t.Device(), 1);
         return t.Device();
     },
     Check::Same},
    {"AUnitWithoutTheAcceptedEdit",
     [](DeviceCheckCases& t) -> DeviceSimulator& {
         const DeviceSimulator::Scene read = t.Device().GetScene(0);
         t.QueueLevelEdit(321);
         t.Exchange(t.Device(), 1);
         t.Device().SetScene(0, read);
         return t.Device();
     },
     Check::Other},
    {"TheFrameOnItsWayReachedTheUnit",
     [](DeviceCheckCases& t) -> DeviceSimulator& {
         t.QueueLevelEdit(321);
         t.Exchange(t.Device(), 1, true);
         return t.Device();
     },
     Check::Same},
    {"TheUnitPickedItsInputAndSource",
     [](DeviceCheckCases& t) -> DeviceSimulator& {
         ChangeInputOnTheUnit(t.Device(), kInputSelected, 3);
         ChangeInputOnTheUnit(t.Device(), kInputSource, 2);
         return t.Device();
     },
     Check::Same},
    {"AUnitInAnotherInputMode",
     [](DeviceCheckCases& t) -> DeviceSimulator& {
         ChangeInputOnTheUnit(t.Device(), kInputMode, 2);
         return t.Device();
     },
     Check::Other},
    {"ARecallAnsweredWhole",
     [](DeviceCheckCases& t) -> DeviceSimulator& {
         for (int type : {BLOCK_MUSIC, BLOCK_OUTPUT})
             for (int c = 0; c < kChannelCount; ++c) t.Queue(BuildRequestFrame(3, type, c, true, true));
         t.Queue(BuildSystemFrame(SYS_NAME, 0));
         t.Exchange(t.Device(), kRecordFrames + 1);
         return t.Device();
     },
     Check::Same},
    // The unit made the whole stored scene live at the first request: blocks nobody read since.
    {"ARecallCutShort",
     [](DeviceCheckCases& t) -> DeviceSimulator& {
         t.Queue(BuildRequestFrame(3, BLOCK_MUSIC, 0, true, true));
         t.Queue(BuildRequestFrame(3, BLOCK_MUSIC, 1, true, true));
         t.Exchange(t.Device(), 1);
         return t.Device();
     },
     Check::Other},
    {"AUnitThatAnswersWithoutData",
     [](DeviceCheckCases& t) -> DeviceSimulator& {
         t.Device().SetEmptyDataReplies(true);
         return t.Device();
     },
     Check::Other},
};

INSTANTIATE_TEST_SUITE_P(Cases, DeviceCheckCases, testing::ValuesIn(kCheckCases),
                         [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST_P(DeviceCheckCases, TheUnitThatAnswersIsComparedWithWhatWasRead)
{
    Read();
    DeviceSimulator& unit = GetParam().between(*this);
    const int waiting = Queued();
    EXPECT_EQ(RunCheck(unit), GetParam().expect);
    // The same unit: what waited goes on. Another: nothing meant for the first is left.
    EXPECT_EQ(Queued(), GetParam().expect == Check::Same ? waiting : 0);
}

// Before anything was read nothing is known: any unit goes on to be read.
TEST_F(DeviceCheckTest, BeforeTheReadAnyUnitGoesOn)
{
    EXPECT_EQ(RunCheck(m_Other), Check::Same);
    Lock lock(g_LinkLock);
    EXPECT_EQ(m_Command.TakeDeviceCheck(), Check::None);
}

// The check goes out ahead of the frame on its way and of what waits behind it, the version first;
// its answers change nothing in the program and tell the view nothing.
TEST_F(DeviceCheckTest, TheCheckAsksFirstAndItsAnswersChangeNothing)
{
    Read();
    QueueLevelEdit(321);
    Queue(BuildSystemFrame(SYS_DEVICE_SETTINGS, 0));
    const SceneImage live = g_LiveScene;
    const auto settings = g_DeviceSettings;
    const size_t told = m_Notify.posted.size();
    {
        Lock lock(g_LinkLock);
        m_Command.BeginDeviceCheck();
        m_Command.BeginDeviceCheck();  // taken up again while it runs: it goes on
        ASSERT_EQ(m_Command.GetCommandCount(), kCheckRequests + 2);
        const uint8_t* first = m_Command.GetHeadCommand()->GetData();
        EXPECT_EQ(first[kFrameCommand], CMD_REQUEST);
        EXPECT_EQ(first[kFrameBlockType], BLOCK_SYSTEM);
        EXPECT_EQ(first[kFrameChannel], SYS_VERSION);
        EXPECT_EQ(m_Command.TakeDeviceCheck(), Check::Running);
    }
    Exchange(m_Other, kCheckRequests);
    EXPECT_EQ(g_LiveScene, live);
    EXPECT_EQ(g_DeviceSettings, settings);
    EXPECT_EQ(m_Notify.posted.size(), told);
    Lock lock(g_LinkLock);
    EXPECT_EQ(m_Command.TakeDeviceCheck(), Check::Other);
}

// The check stands in for the resend of the frame on its way: it counts that frame's attempts,
// so a module that stays silent ends the link as soon as before.
TEST_F(DeviceCheckTest, TheCheckCarriesTheAttemptsOfTheFrameOnItsWay)
{
    Read();
    QueueLevelEdit(321);
    Lock lock(g_LinkLock);
    m_Command.GetHeadCommand()->SetAttempts(1);
    m_Command.BeginDeviceCheck();
    EXPECT_EQ(m_Command.GetHeadCommand()->GetAttempts(), 1);
}

}  // namespace
