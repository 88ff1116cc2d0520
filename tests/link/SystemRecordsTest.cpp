/*
 * Checks the setters of the device and input setting records, first by the bytes they leave, then
 * against a thread that builds system frames from the same records. Both sides meet at g_LinkLock:
 * a frame copied under it must show whole writes. The records are globals, so the fixture resets
 * them before each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "link/Frames.h"
#include "link/LinkReset.h"
#include "link/LinkState.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/ModelState.h"
#include "model/SystemRecords.h"

namespace {

constexpr size_t kFramePayload = 14;  // header bytes before a system record's data

class SystemRecordsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
    }
};

TEST_F(SystemRecordsTest, ANewMasterVolumeSwitchesTheMasterOn)
{
    StoreMasterOn(false);
    EXPECT_EQ(g_DeviceSettings[kDevMasterOn], 0);
    // True means that the master was off and this call switched it on; the second call finds it on
    // and returns false. The volume is stored low byte first: -2 is 0xFFFE, giving FE FF.
    EXPECT_TRUE(StoreMasterVolume(-2));
    EXPECT_EQ(g_DeviceSettings[kDevMasterOn], 1);
    EXPECT_EQ(g_DeviceSettings[kDevMasterVolume], 0xFE);
    EXPECT_EQ(g_DeviceSettings[kDevMasterVolume + 1], 0xFF);
    EXPECT_FALSE(StoreMasterVolume(300));
    EXPECT_EQ(GetU16(g_DeviceSettings.data(), kDevMasterVolume), 300);
}

TEST_F(SystemRecordsTest, InputSelectionAndAltLook)
{
    StoreSelectedInput(4);
    StoreInputMode(2);
    EXPECT_EQ(g_CurInput, 4);
    EXPECT_EQ(g_InputSettings[kInputSelected], 4);
    EXPECT_EQ(g_InputMode, 2);
    EXPECT_EQ(g_InputSettings[kInputMode], 2);
    g_DeviceSettings[kDevAltInputLook] = 1;
    EXPECT_TRUE(ClearAltInputLook());
    EXPECT_EQ(g_DeviceSettings[kDevAltInputLook], 0);
    EXPECT_FALSE(ClearAltInputLook());
}

// The pages write the system records while the link worker copies them into frames: no frame may
// show half a write, and the last frames carry the last values.
TEST_F(SystemRecordsTest, SettersAndTheWorkersSystemFramesNeverRace)
{
    // Seeds values that already meet the worker's check, so its first frame cannot count as torn.
    StoreMasterVolume(0);
    StoreSelectedInput(0);
    StoreInputMode(0);
    std::atomic<bool> writing{true};
    std::atomic<int> torn{0};
    std::thread worker([&] {
        int frames = 0;
        // At least 100 frames are checked even if the writer finishes first.
        while (writing || frames < 100) {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            const auto device = BuildSystemFrame(SYS_DEVICE_SETTINGS, 0);
            const auto input = BuildSystemFrame(SYS_INPUT_SETTINGS, 0);
            const uint8_t* d = device->GetData() + kFramePayload;
            const uint8_t* in = input->GetData() + kFramePayload;
            // Every volume written has equal bytes; the selected input follows the mode.
            if (d[kDevMasterVolume] != d[kDevMasterVolume + 1] || in[kInputSelected] != in[kInputMode]) ++torn;
            ++frames;
        }
    });

    constexpr int kRounds = 3000;
    for (int round = 0; round < kRounds; ++round) {
        const int k = round % 256;
        StoreMasterOn(round % 2 == 0);
        // Multiplying by 0x101 puts k in both bytes, for example 37 gives 0x2525, so a volume
        // mixed from two rounds shows unequal bytes. The call also switches the master back on in
        // odd rounds, hence the 1 expected at the end.
        StoreMasterVolume(k * 0x101);
        const int input = round % 6;
        {
            // One lock around both calls: without it a frame could be built between them and show
            // the new input with the old mode.
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            StoreSelectedInput(input);
            StoreInputMode(input);
        }
        StoreSystemByte(g_DeviceSettings, kDevGroupDelay, k);
        StoreSystemByte(g_InputSettings, kInputWay, k);
        if (round % 2 == 0)
            StoreSystemByte(g_DeviceSettings, kDevAltInputLook, 1);
        else
            ClearAltInputLook();
    }
    writing = false;
    worker.join();

    EXPECT_EQ(torn, 0);
    // The last round is 2999, so kLast is 2999 % 256 = 183 and the last input is 2999 % 6 = 5.
    constexpr int kLast = (kRounds - 1) % 256;
    const auto device = BuildSystemFrame(SYS_DEVICE_SETTINGS, 0);
    const auto input = BuildSystemFrame(SYS_INPUT_SETTINGS, 0);
    EXPECT_EQ(GetU16(device->GetData() + kFramePayload, kDevMasterVolume), kLast * 0x101);
    EXPECT_EQ(device->GetData()[kFramePayload + kDevMasterOn], 1);
    EXPECT_EQ(device->GetData()[kFramePayload + kDevGroupDelay], kLast);
    EXPECT_EQ(input->GetData()[kFramePayload + kInputSelected], (kRounds - 1) % 6);
    EXPECT_EQ(input->GetData()[kFramePayload + kInputWay], kLast);
}

}  // namespace
