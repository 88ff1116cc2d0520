// The level and delay page of the whole program, headless, linked to the simulated processor over
// the fake HID bus: what the full read shows, edits made with Qt Test events arriving at the
// device, and the lamps following the device's moving meters.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <array>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "app/LinkControl.h"
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SLamp.h"
#include "controls/SpinBtn.h"
#include "link/LinkWorkerRig.h"
#include "model/KTV_Data.h"
#include "model/Music_InData.h"
#include "pages/rules/DelayLinks.h"
#include "ui/LinkedProgram.h"
#include "ui/ReadableDevice.h"
#include "ui/ShellTestSupport.h"

namespace {

using namespace std::chrono_literals;
using Ctl = CLevel_Delay_Dlg;

// Whether a lamp shows a level byte; segments 0..8 count only when the byte sets them (0..9).
bool LampShows(const CSLamp& lamp, int level)
{
    for (int s = 9; s < 12; ++s)
        if (lamp.IsLit(s) != ((level & (0x10 << (11 - s))) != 0)) return false;
    const int n = level & 0x0F;
    for (int s = 0; n <= 9 && s < 9; ++s)
        if (lamp.IsLit(s) != (s < n)) return false;
    return true;
}

class LevelDelayDeviceTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        ResetUiState();
        // Values that differ from output to output, some beyond their fields' ranges.
        m_Device.FillPattern();
        MakeDeviceReadable(m_Device, 0);
        // Front left and right midrange and woofer, rear left and right woofer: no tweeters.
        m_Device.SetChannelTypes({2, 3, 8, 9, 14, 17, 0, 0});
        ResetModelState();
        m_Bus.Plug(&m_Device);
        m_pHid = std::make_unique<FakeHid>(m_Bus);
        m_pApp = std::make_unique<CTavrinApp>(std::make_unique<CLinkControl>(HidOnlyLinkParts(*m_pHid)),
                                              std::make_unique<ScriptedExitQuestion>(),
                                              std::make_unique<ScriptedFileDialogs>());
        for (std::string& arg : m_Args) m_Argv.push_back(arg.data());
        m_nArgc = static_cast<int>(m_Argv.size());
        ASSERT_TRUE(m_pApp->InitInstance(m_nArgc, m_Argv.data()));
        // Online, and the transfer window that held the view disabled during the read is gone.
        ASSERT_TRUE(RunUntil([&] {
            return View().IsConnected() && g_bOnline && !g_bTransferActive && m_Device.PollCount() > 2 &&
                   View().isEnabled();
        }));
        // Fields commit as they lose the focus, which needs an active window.
        QApplication::setActiveWindow(View().window());
    }
    void TearDown() override { m_pApp.reset(); }

    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    CTavrinView& View() { return *m_pApp->View(); }
    Ctl& Page() { return View().LevelPage(); }
    CKTV_OutData& Out(int c) { return *View().Data()->GetOutput(c); }
    void Type(int id, const char* text)
    {
        CNumEdit* edit = Page().Edit(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Escape);
    }
    void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5)); }
    // The device's live scene, from the music inputs on, is the program's.
    bool DeviceHasTheProgramsScene()
    {
        const DeviceSimulator::Scene live = m_Device.GetScene(0);
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        return std::memcmp(live.data() + kMusicBlockOffset, g_LiveScene.data() + kMusicBlockOffset,
                           kSceneSize - kMusicBlockOffset) == 0;
    }

    DeviceSimulator m_Device;
    FakeHidBus m_Bus;
    std::unique_ptr<FakeHid> m_pHid;
    std::unique_ptr<CTavrinApp> m_pApp;
    // The page is shown while the device is read, so the read itself must reach it.
    std::vector<std::string> m_Args{"sorv", "--lang", "en", "--page", "2"};
    std::vector<char*> m_Argv;
    int m_nArgc = 0;
};

TEST_F(LevelDelayDeviceTest, AfterTheFullReadThePageShowsEveryValueOfTheDevice)
{
    ASSERT_TRUE(DeviceHasTheProgramsScene());
    ASSERT_TRUE(Page().isVisible());
    const DeviceSimulator::Record settings = m_Device.GetDeviceSettings();
    EXPECT_EQ(Page().Spin(Ctl::IDC_MASTER_SPIN)->GetPos(), settings[0] | settings[1] << 8);
    EXPECT_EQ(Page().Button(Ctl::IDC_MASTER_ON)->GetCheck(), settings[kDevMasterOn] != 0);
    EXPECT_TRUE(Page().Button(Ctl::IDC_INPUT_BUTTON + m_Device.GetInputSettings()[0])->GetCheck());
    const int delayPositions[6] = {1, 2, 4, 5, 9, 11};  // of the device's types 2, 3, 8, 9, 14, 17
    for (int i = 0; i < 6; ++i) {
        // Values beyond a field's range are shown at its end.
        const int level = std::clamp(Out(i).GetLevel(), 0, 600);
        const int input = std::clamp(View().Data()->GetMusic(i)->GetLevel(), 0, 600);
        EXPECT_EQ(Page().Spin(Ctl::IDC_OUTPUT_SPIN + i)->GetPos(), level) << i;
        EXPECT_EQ(Page().Slider(Ctl::IDC_OUTPUT_SLIDER + i)->GetValue(), level) << i;
        EXPECT_EQ(Page().Button(Ctl::IDC_OUTPUT_ON + i)->GetCheck(), Out(i).GetOn() != 0) << i;
        EXPECT_EQ(Page().Button(Ctl::IDC_OUTPUT_POLARITY + i)->GetCheck(), Out(i).GetPolarity() != 0) << i;
        EXPECT_EQ(Page().Spin(Ctl::IDC_DELAY_SPIN + delayPositions[i])->GetPos(), std::clamp(Out(i).GetDelay(), 0, 259))
            << i;
        EXPECT_EQ(Page().DelayFieldOf(i).pSpin, Page().Spin(Ctl::IDC_DELAY_SPIN + delayPositions[i])) << i;
        EXPECT_EQ(Page().Spin(Ctl::IDC_INPUT_SPIN + i)->GetPos(), input) << i;
    }
    // The device's pattern differs from output to output, so the table above is not one value.
    EXPECT_NE(Out(0).GetDelay(), Out(1).GetDelay());
    EXPECT_NE(Out(0).GetLevel(), Out(3).GetLevel());
}

TEST_F(LevelDelayDeviceTest, EditsMadeOnThePageArriveAtTheDevice)
{
    Type(Ctl::IDC_OUTPUT_EDIT + 2, "-12.5");
    Click(Page().Button(Ctl::IDC_OUTPUT_ON + 3));
    const bool inverted = Page().Button(Ctl::IDC_OUTPUT_POLARITY + 4)->GetCheck();
    Click(Page().Button(Ctl::IDC_OUTPUT_POLARITY + 4));
    Type(Ctl::IDC_MASTER_EDIT, "-7");
    // Front left linked, then one step of its woofer's overlay steps the midrange too.
    const DelayLinkLook look = DelayLinkLookOf(SPK_GROUP_FRONT_LEFT);
    ASSERT_NE(look.button, 0);
    Click(Page().PngButton(look.button));
    ASSERT_EQ(DelayGroupState(SPK_GROUP_FRONT_LEFT), 1);
    const int mid = Out(0).GetDelay(), woofer = Out(1).GetDelay();
    CNumEdit* field = Page().DelayFieldOf(1).pEdit;
    field->setFocus();
    QTest::mouseClick(field->StepButton(), Qt::LeftButton, {}, QPoint(60, 9));
    Click(Page().Button(Ctl::IDC_INPUT_BUTTON + 3));

    EXPECT_EQ(Out(2).GetLevel(), 475);
    EXPECT_EQ(Out(3).GetOn(), Page().Button(Ctl::IDC_OUTPUT_ON + 3)->GetCheck() ? 1 : 0);
    EXPECT_EQ(Out(4).GetPolarity(), inverted ? 0 : 1);
    EXPECT_NE(Out(1).GetDelay(), woofer);
    EXPECT_TRUE(RunUntil([&] { return Out(0).GetDelay() != mid; }));
    EXPECT_TRUE(RunUntil([&] {
        const DeviceSimulator::Record settings = m_Device.GetDeviceSettings();
        return DeviceHasTheProgramsScene() && settings[0] == 53 && settings[1] == 0 &&
               m_Device.GetInputSettings()[0] == 3;
    }));
}

TEST_F(LevelDelayDeviceTest, TheLampsFollowTheDevicesMetersAndGoDarkWithTheLink)
{
    // The device reports one set of meters after another; each shows once the view has taken it.
    const std::array<uint8_t, 6> kMeters[] = {
        {0, 0, 0, 0, 0, 0},
        {1, 2, 3, 4, 5, 6},
        {9, 8, 7, 0, 9, 1},
        {0x19, 0x29, 0x49, 0x79, 0x10, 0x60},  // the three top segments
    };
    for (const auto& meters : kMeters) {
        m_Device.SetStatusReport({std::nullopt, std::nullopt, meters});
        EXPECT_TRUE(RunUntil([&] {
            for (int i = 0; i < 6; ++i)
                if (!LampShows(*Page().Lamp(i), meters[static_cast<size_t>(i)])) return false;
            return true;
        })) << int(meters[0]);
    }

    View().OnCommand(IDC_CONNECT);
    ASSERT_FALSE(View().IsConnected());
    for (int i = 0; i < 6; ++i)
        for (int s = 0; s < 12; ++s) EXPECT_FALSE(Page().Lamp(i)->IsLit(s)) << i << " " << s;
}

}  // namespace
