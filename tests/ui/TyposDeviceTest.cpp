// Typos in the output page's fields, linked to the simulated processor: text without a number,
// committed with Enter, leaves every value as it was, shows it again and sends nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <array>
#include <cstring>
#include <functional>

#include "controls/NumEdit.h"
#include "model/DataDefine.h"
#include "pages/OutRoute_Dlg.h"
#include "pages/OutputDlg.h"
#include "pages/OutputPageLayout.h"
#include "ui/LinkedProgram.h"

namespace {

using namespace OutputPageIds;

class TyposDeviceTest : public LinkedProgramTest {
protected:
    void SetUp() override
    {
        LinkedProgramTest::SetUp();
        m_Bus.Plug(&m_Device);
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Online());
        View().ShowPage(1, 1);
        ASSERT_TRUE(RunUntil([&] { return Page().isEnabled() && !g_bTransferActive; }));
        QApplication::setActiveWindow(View().window());
    }
    COutputDlg& Page() { return View().OutputPage(); }
    // Types into the field as a user does and ends with Enter, which moves the focus on.
    void TypeAndEnter(CNumEdit* field, const char* text)
    {
        field->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(field->hasFocus()) << field->ControlId();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);  // an empty text is typed too
        QTest::keyClicks(field, QString::fromUtf8(text));
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(RunUntil([&] { return !field->hasFocus(); })) << field->ControlId();
    }
    // The link polls only while nothing waits to be sent. The poll under way may have been asked
    // for before the last edit; the one after it was not.
    bool NothingLeftToSend()
    {
        const int polls = m_Device.PollCount();
        return RunUntil([&] { return m_Device.PollCount() >= polls + 2; });
    }
    int FramesTaken() const { return m_Device.FramesReceived() - m_Device.PollCount(); }
    // The live scene from the music inputs on, and the master volume, as the device holds them.
    bool DeviceHolds(const SceneImage& scene, uint8_t masterLow, uint8_t masterHigh)
    {
        const DeviceSimulator::Scene live = m_Device.GetScene(0);
        const DeviceSimulator::Record settings = m_Device.GetDeviceSettings();
        return std::memcmp(live.data() + kMusicBlockOffset, scene.data() + kMusicBlockOffset,
                           kSceneSize - kMusicBlockOffset) == 0 &&
               settings[0] == masterLow && settings[1] == masterHigh;
    }
};

TEST_F(TyposDeviceTest, TextWithoutANumberInThePageFieldsChangesAndSendsNothing)
{
    struct Case {
        const char* name;
        CNumEdit* field;
        const char* value;  // typed first, so that a reading of 0 would show
        const char* typo;
    };
    const Case kCases[] = {
        {"master volume", dynamic_cast<CNumEdit*>(Page().Control(IDC_MASTER)), "-40", ""},
        {"band frequency", dynamic_cast<CNumEdit*>(Page().Control(5200)), "1000", "abc"},
        {"high-pass frequency", dynamic_cast<CNumEdit*>(Page().Control(IDC_HPF_FREQ)), "80", "xyz"},
        {"output level", Page().Strip(0).LevelEdit(), "-10", "level"},
        {"delay", Page().DelayFieldOf(0).pEdit, "1", "   "},
    };
    for (const Case& c : kCases) {
        ASSERT_NE(c.field, nullptr) << c.name;
        TypeAndEnter(c.field, c.value);
    }
    ASSERT_TRUE(NothingLeftToSend());
    SceneImage scene;
    std::array<uint8_t, 2> master{};
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        scene = g_LiveScene;
        master = {g_DeviceSettings[0], g_DeviceSettings[1]};
    }
    ASSERT_EQ(master[0] | master[1] << 8, 20) << "-40 dB";
    ASSERT_TRUE(DeviceHolds(scene, master[0], master[1]));
    const int framesBefore = FramesTaken();

    for (const Case& c : kCases) {
        const QString shown = c.field->text();
        TypeAndEnter(c.field, c.typo);
        EXPECT_EQ(c.field->text(), shown) << c.name;
    }
    ASSERT_TRUE(NothingLeftToSend());
    EXPECT_EQ(FramesTaken(), framesBefore);
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        EXPECT_EQ(0, std::memcmp(g_LiveScene.data(), scene.data(), kSceneSize));
        EXPECT_EQ(g_DeviceSettings[0], master[0]);
        EXPECT_EQ(g_DeviceSettings[1], master[1]);
    }
    EXPECT_TRUE(DeviceHolds(scene, master[0], master[1]));
}

}  // namespace
