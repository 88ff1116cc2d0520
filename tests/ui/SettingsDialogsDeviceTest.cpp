/*
 * Checks the path of a setting from a key press in a dialog, through the model and the link
 * worker, to the simulated processor. A view command opens each dialog and the script's callback
 * does the editing while it is open. Transfers start only after the edits, and PumpUntil then
 * waits for the device or the model to reach the expected state. Expected values are relative to
 * those read before the keys, so the tests do not depend on particular defaults.
 */
#include <QTest>

#include "DialogScript.h"
#include "ViewWorkerFixture.h"
#include "app/TavrinView.h"
#include "controls/BitButton.h"
#include "controls/NumEdit.h"
#include "dialogs/Adv_Seting.h"
#include "dialogs/CurSYSDlg.h"
#include "model/Bytes.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"

namespace {

using A = CAdv_Seting;

// The two settings dialogs opened by their view commands, edited with keys, and their changes
// carried by the link worker to the simulated processor.
class SettingsDialogsDeviceTest : public ViewWorkerFixture {
protected:
    // Output n's record of the device's live scene (8 bytes each).
    uint16_t DeviceRecordU16(int n, int record, int offset) const
    {
        // Works on a copy of the scene. The address is the output's block, plus 8 bytes for each
        // record before the wanted one, plus the offset inside it: offset 4 reads bytes 4 and 5 of
        // the record.
        const DeviceSimulator::Scene live = m_Device.GetScene(0);
        return GetU16(live.data(), OutputBlockOffset(n) + 8 * record + offset);
    }
};

TEST_F(SettingsDialogsDeviceTest, AdvancedSettingsArriveAtTheDevice)
{
    // Set before the dialog opens, so the edits are made in the online state.
    g_bOnline = 1;
    bool done = false;
    ScriptedDialogs script([&](QDialog& dialog) {
        auto& adv = static_cast<CAdv_Seting&>(dialog);
        ASSERT_EQ(g_pAdvSetingDlg, &adv);
        const int delay = g_DeviceSettings[kDevGroupDelay];
        const int attenuation = g_InputSettings[6];
        QTest::keyClick(adv.Edit(A::IDC_GROUP_DELAY), Qt::Key_Up);
        QTest::keyClick(adv.Edit(A::IDC_ATTENUATION), Qt::Key_Up);
        // Picks the channel before its threshold is read and edited, so the change is looked for
        // in output 2's limiter record.
        adv.OnChannelListClick(2);
        const int threshold = View().Data()->GetOutput(2)->GetLimiterThreshold();
        QTest::keyClick(adv.Edit(A::IDC_LIM_THRESHOLD), Qt::Key_Down);
        m_pWorker->StartTransfers();
        done = PumpUntil([&] {
            // The three edits live in different blocks (device settings, input settings, scene),
            // and the wait ends only when all of them have arrived.
            return m_Device.GetDeviceSettings()[kDevGroupDelay] == delay + 1 &&
                   m_Device.GetInputSettings()[6] == attenuation + 1 &&
                   DeviceRecordU16(2, CKTV_OutData::kLimiterRecord, 0) == threshold - 1;
        });
        // The network module's factory defaults: the request is answered by the device.
        QTest::mouseClick(adv.Button(A::IDC_WIFI_DEFAULTS), Qt::LeftButton);
        // If the first wait failed, this one is skipped and done stays false.
        done = done && PumpUntil([&] { return m_pServices->Count("OnWifiDefaultsDone") >= 1; });
        adv.reject();
    });
    View().OnCommand(ID_ADVANCED);
    EXPECT_EQ(script.m_nShown, 1);
    EXPECT_TRUE(done);
    EXPECT_EQ(g_pAdvSetingDlg, nullptr);
}

TEST_F(SettingsDialogsDeviceTest, DynamicsArriveAtTheDeviceWithTheirLinkGroupCopies)
{
    g_bOnline = 1;
    // Gives output 1 the same link group as output 0, so edits made on output 0 must show up on
    // both.
    g_LinkGroups[1] = g_LinkGroups[0];
    bool done = false;
    ScriptedDialogs script([&](QDialog& dialog) {
        auto& dyn = static_cast<CCurSYSDlg&>(dialog);
        const int ratio = View().Data()->GetOutput(0)->GetCompRatio();
        const int release = View().Data()->GetOutput(0)->GetLimiterRelease();
        QTest::keyClick(dyn.Edit(CCurSYSDlg::COMP_RATIO, 0), Qt::Key_Up);
        QTest::keyClick(dyn.Edit(CCurSYSDlg::LIM_RELEASE, 0), Qt::Key_Up);
        const int ratioAfter = View().Data()->GetOutput(0)->GetCompRatio();
        // Without a real change the comparison of output 1 with ratioAfter could hold although
        // nothing was copied.
        ASSERT_NE(ratioAfter, ratio);
        m_pWorker->StartTransfers();
        done = PumpUntil([&] {
            // The limiter release is checked in the device's scene for both outputs. The
            // compressor ratio is checked in the model, together with both change marks having
            // gone back to 0.
            for (int n : {0, 1})
                if (DeviceRecordU16(n, CKTV_OutData::kLimiterRecord, 4) != release + 1) return false;
            return View().Data()->GetOutput(1)->GetCompRatio() == ratioAfter &&
                   View().Data()->GetOutput(0)->GetCompChanged() == 0 &&
                   View().Data()->GetOutput(1)->GetCompChanged() == 0;
        });
        dyn.reject();
    });
    View().OnSystemButton();
    EXPECT_EQ(script.m_nShown, 1);
    EXPECT_TRUE(done);
}

}  // namespace
