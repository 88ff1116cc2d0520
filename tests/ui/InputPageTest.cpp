// The input page on the real view: against the simulated processor over the fake HID bus for what
// reaches the device, and with a recorded link for the order of the view's messages.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QTest>

#include <deque>
#include <map>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/CFStatic.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "link/LinkNotify.h"
#include "model/Filter.h"
#include "model/InputSourceTable.h"
#include "model/Music_InData.h"
#include "pages/InPutDlg.h"
#include "res/InputPageFaces.h"
#include "ui/LinkedProgram.h"
#include "ui/MessageBox.h"
#include "ui/ScriptedAnswers.h"

namespace {

class InputPageTest : public LinkedProgramTest {
protected:
    void StartOnline()
    {
        // Music bands of a gentle curve in the graphic mode, not the factory's flat ones.
        m_Device.SetReadableMusicBands(true);
        m_Bus.Plug(&m_Device);
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Online());
        View().ShowPage(0, 1);
        ASSERT_TRUE(RunUntil([&] { return Page().isEnabled(); }));
    }
    CInPutDlg& Page() { return View().InputPage(); }
    CMusic_InData& Input() { return *View().Data()->GetMusic(g_CurInput); }
    // A click once the view is usable again: the progress window holds it during transfers.
    void Click(int id)
    {
        ASSERT_TRUE(RunUntil([&] { return Page().isEnabled() && !g_bTransferActive; }));
        QTest::mouseClick(Page().Control(id), Qt::LeftButton);
    }

    // The device holds what the program holds of the selected input's block.
    bool BlockArrived()
    {
        return RunUntil([&] {
            const DeviceSimulator::Scene live = m_Device.GetScene(0);
            const size_t at = MusicBlockOffset(g_CurInput);
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            return std::memcmp(live.data() + at, g_LiveScene.data() + at, kMusicBlockSize) == 0;
        });
    }
    bool InputSettingsArrived()
    {
        return RunUntil([&] {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            const DeviceSimulator::Record device = m_Device.GetInputSettings();
            return std::equal(device.begin(), device.end(), g_InputSettings.begin());
        });
    }
    // Where every control of the page is and whether it shows.
    std::map<int, std::pair<QRect, bool>> Places()
    {
        std::map<int, std::pair<QRect, bool>> places;
        for (int id = IDC_BAND_LABEL; id <= IDC_HIGH_LEVEL_0 + 1; ++id)
            if (QWidget* c = Page().Control(id)) places[id] = {c->geometry(), c->isVisibleTo(&Page())};
        return places;
    }
    void ExpectRowsShowModel()
    {
        for (int r = 0; r < CInPutDlg::kShownRows; ++r) {
            const CFilter* band = Input().GetBand(r);
            EXPECT_EQ(Page().Spin(IDC_BAND_FREQ_SPIN + r)->GetPos(), band->GetFrequency()) << r;
            EXPECT_EQ(Page().Spin(IDC_BAND_Q_SPIN + r)->GetPos(), band->GetBandwidthCode()) << r;
            EXPECT_EQ(Page().Spin(IDC_BAND_GAIN_SPIN + r)->GetPos(),
                      band->IsBypassed() ? kGainCodeFlat : band->GetGainCode())
                << r;
            EXPECT_EQ(Page().Lamp(r)->IsOn(), band->IsBypassed()) << r;
        }
    }
    // The page in PEQ mode with the given answer for the question.
    void SwitchToPeq()
    {
        if (!Page().Button(IDC_EQ_MODE)->GetCheck()) return;
        m_Answers.answers = {true};
        Click(IDC_EQ_MODE);
        ASSERT_FALSE(Page().Button(IDC_EQ_MODE)->GetCheck());
    }
    void TypeInto(int id, const char* text)
    {
        ASSERT_TRUE(RunUntil([&] { return Page().isEnabled() && !g_bTransferActive; }));
        CNumEdit* edit = Page().Edit(id);
        Page().window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Page().window()));
        edit->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
        edit->clearFocus();  // the field commits as it loses the focus
        QCoreApplication::processEvents();
    }

    ScriptedAnswers m_Answers;
};

TEST_F(InputPageTest, TheReadInputsBandsShowAndEditsByFieldAndGraphReachTheDevice)
{
    StartOnline();
    ExpectRowsShowModel();
    EXPECT_EQ(Page().Button(IDC_EQ_MODE)->GetCheck(), Input().GetGeqMode() != 0);
    for (int k = 0; k < kChannelCount; ++k) EXPECT_EQ(Page().Button(IDC_INPUT_0 + k)->GetCheck(), k == g_CurInput);

    SwitchToPeq();
    ASSERT_TRUE(BlockArrived());
    EXPECT_EQ(m_Answers.texts.back(), QString("Whether the GEQ Mode convert to PEQ Mode?"));
    EXPECT_EQ(m_Answers.captions.back(), QString("Prompting"));

    // Frequency and gain typed into band 4's fields.
    TypeInto(IDC_BAND_FREQ + 3, "1234");
    EXPECT_EQ(Input().GetBand(3)->GetFrequency(), 1234);
    TypeInto(IDC_BAND_GAIN + 3, "3.5");
    EXPECT_EQ(Input().GetBand(3)->GetGainCode(), 235);
    EXPECT_FALSE(Page().Lamp(3)->IsOn());
    EXPECT_EQ(Page().HighlightedLabel(), 3);
    EXPECT_TRUE(BlockArrived());
    // 0.0 dB bypasses the band: its lamp lights.
    TypeInto(IDC_BAND_GAIN + 3, "0");
    EXPECT_TRUE(Input().GetBand(3)->IsBypassed());
    EXPECT_TRUE(Page().Lamp(3)->IsOn());

    // A key on band 5's slider moves its gain one step.
    CBitmapSlider* slider = Page().Slider(4);
    const int before = Input().GetBand(4)->GetGainCode();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Up);
    QCoreApplication::processEvents();
    const int after = Input().GetBand(4)->GetGainCode();
    EXPECT_NE(after, before);
    EXPECT_EQ(after, slider->GetValue());
    EXPECT_EQ(Page().Spin(IDC_BAND_GAIN_SPIN + 4)->GetPos(), after);
    EXPECT_EQ(Page().HighlightedLabel(), 4);
    EXPECT_TRUE(Page().Edit(IDC_BAND_GAIN + 4)->hasFocus());  // the field takes the focus back
    EXPECT_TRUE(BlockArrived());

    // A drag on the graph changes the band in the model and reports it; the page shows it.
    Input().GetBand(6)->SetGainCode(260);
    PostMessage(Page().Port(), WM_GRAPH_CHANGED, 6, g_CurInput);
    QCoreApplication::processEvents();
    EXPECT_EQ(Page().Spin(IDC_BAND_GAIN_SPIN + 6)->GetPos(), 260);
    EXPECT_EQ(Page().Slider(6)->GetValue(), 260);
    EXPECT_EQ(Page().HighlightedLabel(), 6);
    EXPECT_EQ(Page().HighlightedEdit(), Page().Edit(IDC_BAND_GAIN + 6));
    EXPECT_TRUE(BlockArrived());
    // Another input's report changes nothing.
    Input().GetBand(7)->SetGainCode(150);
    PostMessage(Page().Port(), WM_GRAPH_CHANGED, 7, (g_CurInput + 1) % kChannelCount);
    QCoreApplication::processEvents();
    EXPECT_NE(Page().Spin(IDC_BAND_GAIN_SPIN + 7)->GetPos(), 150);
    EXPECT_EQ(Page().HighlightedLabel(), 6);
}

TEST_F(InputPageTest, GeqAndBackRestoresEveryControlsPlace)
{
    StartOnline();
    SwitchToPeq();
    const auto peq = Places();

    m_Answers.answers = {false};
    Click(IDC_EQ_MODE);
    EXPECT_FALSE(Page().Button(IDC_EQ_MODE)->GetCheck());
    EXPECT_EQ(Input().GetGeqMode(), 0);

    m_Answers.answers = {true};
    Click(IDC_EQ_MODE);
    EXPECT_EQ(m_Answers.texts.back(), QString("Whether the PEQ Mode convert to GEQ Mode?"));
    EXPECT_EQ(Input().GetGeqMode(), 1);
    int hidden = 0, moved = 0;
    for (const auto& [id, place] : Places()) {
        if (peq.at(id).second && !place.second) ++hidden;
        if (place.second && peq.at(id).first.topLeft() != place.first.topLeft()) ++moved;
    }
    EXPECT_EQ(hidden, 30);  // frequency and Q fields of the 15 rows
    EXPECT_EQ(moved, 30);  // gain fields and sliders of the 15 rows
    EXPECT_TRUE(Page().Control(IDC_GAIN_AXIS)->isVisibleTo(&Page()));

    m_Answers.answers = {true};
    Click(IDC_EQ_MODE);
    EXPECT_EQ(Places(), peq);
}

TEST_F(InputPageTest, BypassAllAndResetFollowTheAnswers)
{
    StartOnline();
    SwitchToPeq();
    TypeInto(IDC_BAND_GAIN + 2, "4.0");
    ASSERT_EQ(Input().GetBand(2)->GetGainCode(), 240);
    ASSERT_FALSE(Page().Button(IDC_BYPASS_ALL)->GetCheck());

    m_Answers.answers = {false};
    Click(IDC_BYPASS_ALL);
    EXPECT_EQ(m_Answers.texts.back(), QString("Whether ByPass All EQ?"));
    EXPECT_FALSE(Input().GetBand(2)->IsBypassed());
    EXPECT_FALSE(Page().Button(IDC_BYPASS_ALL)->GetCheck());

    m_Answers.answers = {true};
    Click(IDC_BYPASS_ALL);
    EXPECT_TRUE(Input().GetBand(2)->IsBypassed());
    EXPECT_TRUE(Page().Button(IDC_BYPASS_ALL)->GetCheck());
    EXPECT_TRUE(Page().Lamp(2)->IsOn());
    EXPECT_TRUE(BlockArrived());

    m_Answers.answers = {true};
    Click(IDC_BYPASS_ALL);
    EXPECT_EQ(m_Answers.texts.back(), QString("Whether Restore All EQ?"));
    EXPECT_FALSE(Input().GetBand(2)->IsBypassed());
    EXPECT_EQ(Page().Spin(IDC_BAND_GAIN_SPIN + 2)->GetPos(), 240);
    EXPECT_FALSE(Page().Button(IDC_BYPASS_ALL)->GetCheck());

    // The band's lamp alone, then a restore with every band bypassed by itself: no question.
    Click(IDC_BAND_BYPASS + 2);
    EXPECT_TRUE(Input().GetBand(2)->IsBypassed());
    ASSERT_TRUE(Page().Button(IDC_BYPASS_ALL)->GetCheck());
    const size_t asked = m_Answers.texts.size();
    Click(IDC_BYPASS_ALL);
    EXPECT_EQ(m_Answers.texts.size(), asked);
    EXPECT_TRUE(Page().Button(IDC_BYPASS_ALL)->GetCheck());

    // Reset: No keeps the band, Yes resets the input's equaliser.
    Click(IDC_BAND_BYPASS + 2);
    ASSERT_FALSE(Input().GetBand(2)->IsBypassed());
    m_Answers.answers = {false};
    Click(IDC_RESET_EQ);
    EXPECT_EQ(m_Answers.texts.back(), QString("Whether the reset All EQ?"));
    EXPECT_EQ(Input().GetBand(2)->GetGainCode(), 240);
    m_Answers.answers = {true};
    Click(IDC_RESET_EQ);
    EXPECT_EQ(Input().GetBand(2)->GetGainCode(), kGainCodeFlat);
    EXPECT_TRUE(BlockArrived());
}

struct ChoiceCase {
    const char* name;
    int mode, input, source;  // before; source 0..5 or 6 for OFF
    std::function<void(CInPutDlg&)> choose;
    int wantInput, wantMode, wantSourceByte;
};

void ClickControl(CInPutDlg& page, int id)
{
    QTest::mouseClick(page.Control(id), Qt::LeftButton);
}
void ClickSelector(CInPutDlg& page, int id)
{
    QTest::mouseClick(page.Selector().Button(id), Qt::LeftButton);
    QCoreApplication::processEvents();  // the selector posts its choice
}

const ChoiceCase kChoices[] = {
    {"Aux3ToSixChannelsSelectsAux1", 0, 5, 6, [](CInPutDlg& p) { ClickControl(p, IDC_INPUT_MODE_0 + 2); }, 3, 2, 255},
    {"PhoneStaysInSixChannels", 0, 2, 6, [](CInPutDlg& p) { ClickControl(p, IDC_INPUT_MODE_0 + 2); }, 2, 2, 255},
    {"Aux3ToFourChannelsSelectsAux1", 0, 5, 0, [](CInPutDlg& p) { ClickControl(p, IDC_INPUT_MODE_0 + 1); }, 3, 1, 0},
    {"HiLevelForbidsAux1AsSource", 1, 0, 3, [](CInPutDlg& p) { ClickControl(p, IDC_INPUT_0 + 1); }, 1, 1, 255},
    {"HiLevelKeepsPhoneAsSource", 1, 0, 2, [](CInPutDlg& p) { ClickControl(p, IDC_INPUT_0 + 1); }, 1, 1, 2},
    {"SelectorPicksAux2", 0, 0, 6, [](CInPutDlg& p) { ClickSelector(p, 2707); }, 4, 0, 255},
    {"SelectorPicksSpdifDroppingItsOwnSource", 0, 3, 0, [](CInPutDlg& p) { ClickSelector(p, 2705); }, 0, 0, 255},
    {"MenuPicksPhone", 0, 0, 6, [](CInPutDlg& p) { p.SourceMenu().actions()[2]->trigger(); }, 0, 0, 2},
    {"MenuPicksOff", 0, 0, 2, [](CInPutDlg& p) { p.SourceMenu().actions()[6]->trigger(); }, 0, 0, 255},
};

class InputPageChoices : public InputPageTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(InputPageChoices, FollowTheMatricesAndReachTheDevice)
{
    const ChoiceCase& c = GetParam();
    StartOnline();
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        g_InputMode = c.mode;
        g_InputSettings[kInputMode] = static_cast<uint8_t>(c.mode);
        g_CurInput = c.input;
        g_InputSettings[kInputSelected] = static_cast<uint8_t>(c.input);
        g_InputSettings[kInputSource] = static_cast<uint8_t>(c.source == kInputSourceOff ? 255 : c.source);
    }
    g_InputSources.SelectRow(c.input, c.mode);
    g_InputSources.current = c.source;
    // The device reports this state from now on, so its status does not take the page elsewhere.
    View().SendSystemRecord(SYS_INPUT_SETTINGS, 0);
    ASSERT_TRUE(InputSettingsArrived());
    Page().ShowSelectedInput();
    ASSERT_TRUE(RunUntil([&] { return Page().isEnabled(); }));
    c.choose(Page());

    // Statuses the device read before it had the choice leave the page on it.
    EXPECT_TRUE(RunUntil([&] { return g_CurInput == c.wantInput && InputSettingsArrived(); }));
    EXPECT_EQ(g_CurInput, c.wantInput);
    EXPECT_EQ(g_InputMode, c.wantMode);
    EXPECT_EQ(g_InputSettings[kInputSource], c.wantSourceByte);
    EXPECT_TRUE(Page().Button(IDC_INPUT_0 + c.wantInput)->GetCheck());
    EXPECT_TRUE(Page().Button(IDC_INPUT_MODE_0 + c.wantMode)->GetCheck());
    const int selector = CInMode_Dlg::CheckedButtonOfInput(c.wantInput, c.wantMode);
    EXPECT_TRUE(Page().Selector().Button(selector)->GetCheck());
    EXPECT_TRUE(InputSettingsArrived());

    // The menu offers what the new row allows; an input is never its own source.
    Page().OnSourceButton();
    const QList<QAction*> items = Page().SourceMenu().actions();
    for (int s = 0; s < kInputSourceCount; ++s) EXPECT_EQ(items[s]->isEnabled(), g_InputSources.allowed[s] != 0) << s;
    EXPECT_FALSE(items[c.wantInput]->isEnabled());
    EXPECT_TRUE(items[kInputSourceOff]->isEnabled());
    Page().SourceMenu().hide();
}

INSTANTIATE_TEST_SUITE_P(Cases, InputPageChoices, testing::ValuesIn(kChoices),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST_F(InputPageTest, TheHighLevelModeAndTheFourChannelSelectorReachTheDevice)
{
    StartOnline();
    Click(IDC_HIGH_LEVEL_0 + 1);
    EXPECT_EQ(g_InputSettings[kInputWay], 1);
    EXPECT_TRUE(Page().Button(IDC_HIGH_LEVEL_0 + 1)->GetCheck());
    EXPECT_FALSE(Page().Button(IDC_HIGH_LEVEL_0)->GetCheck());
    EXPECT_TRUE(InputSettingsArrived());

    // Input 5 in mode 1, as an all-presets file may leave it: the four-channel button shows it.
    g_InputMode = 1;
    g_CurInput = 5;
    Page().ShowSelectedInput();
    EXPECT_TRUE(Page().Selector().Button(2710)->GetCheck());
    EXPECT_FALSE(Page().Control(IDC_INPUT_0 + 5)->isVisibleTo(&Page()));
}

TEST_F(InputPageTest, TheDeviceInputFlagLocksTheEqualiserUntilAnInputIsChosen)
{
    StartOnline();
    {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        g_DeviceSettings[kDevAltInputLook] = 1;
        g_DeviceSettings[kDevGroupDelay] = static_cast<uint8_t>(m_Device.GetDeviceSettings()[kDevGroupDelay] + 1);
    }
    Page().ApplyDeviceFlag();
    for (int id : {IDC_BYPASS_ALL, IDC_EQ_MODE, IDC_RESET_EQ}) EXPECT_FALSE(Page().Control(id)->isEnabled()) << id;
    EXPECT_TRUE(Page().Edit(IDC_BAND_GAIN + 30)->isReadOnly());
    EXPECT_FALSE(Page().Lamp(0)->isEnabled());
    EXPECT_EQ(Page().Button(IDC_INPUT_0 + g_CurInput)->CurrentImageId(), InputPageFaces::kInputFlagEn + g_CurInput);

    // The selected input's own button: no input settings, but the flag is cleared and sent.
    const int input = g_CurInput;
    const DeviceSimulator::Record before = m_Device.GetInputSettings();
    Click(IDC_INPUT_0 + input);
    EXPECT_EQ(g_DeviceSettings[kDevAltInputLook], 0);
    EXPECT_TRUE(
        RunUntil([&] { return m_Device.GetDeviceSettings()[kDevGroupDelay] == g_DeviceSettings[kDevGroupDelay]; }));
    EXPECT_EQ(m_Device.GetInputSettings(), before);
    for (int id : {IDC_BYPASS_ALL, IDC_EQ_MODE, IDC_RESET_EQ}) EXPECT_TRUE(Page().Control(id)->isEnabled()) << id;
    EXPECT_FALSE(Page().Edit(IDC_BAND_GAIN + 30)->isReadOnly());
    EXPECT_TRUE(Page().Lamp(0)->isEnabled());
    EXPECT_EQ(Page().Button(IDC_INPUT_0 + input)->CurrentImageId(), InputPageFaces::kInputPressedEn + input);
}

TEST_F(InputPageTest, AReportedInputOutsideTheSixChangesNothing)
{
    StartOnline();
    const int input = g_CurInput;
    const auto settings = g_InputSettings;
    const auto places = Places();
    m_Device.SetStatusReport({9, 4, std::nullopt});
    const int polls = m_Device.PollCount();
    ASSERT_TRUE(RunUntil([&] { return m_Device.PollCount() > polls + 3; }));
    RunFor(std::chrono::milliseconds(50));
    EXPECT_EQ(g_CurInput, input);
    EXPECT_EQ(g_InputSettings, settings);
    EXPECT_EQ(Places(), places);

    // A report of another of the six switches the page.
    const int other = input == 3 ? 4 : 3;
    m_Device.SetStatusReport({static_cast<uint8_t>(other), std::nullopt, std::nullopt});
    EXPECT_TRUE(RunUntil([&] { return g_CurInput == other; }));
    EXPECT_TRUE(RunUntil([&] { return Page().Button(IDC_INPUT_0 + other)->GetCheck(); }));
}

// A status the device read before it took the page's own choice reports the input it had: the
// worker waits for such an answer, held by the device, while an input is chosen; the page does
// not go back to the old input when the answer comes.
TEST_F(InputPageTest, AStatusReadBeforeTheChoiceArrivedLeavesThePageOnTheChoice)
{
    StartOnline();
    const int chosen = g_CurInput == 3 ? 4 : 3;
    const std::string path = m_pControl->HidLink().GetHidPath();
    m_Bus.HoldAnswers(true);
    ASSERT_TRUE(RunUntil([&] { return m_Bus.ReportsUnread(path) > 0; }));
    QTest::mouseClick(Page().Control(IDC_INPUT_0 + chosen), Qt::LeftButton);
    ASSERT_EQ(g_CurInput, chosen);
    m_Bus.HoldAnswers(false);

    bool wentBack = false;
    const int polls = m_Device.PollCount();
    EXPECT_TRUE(RunUntil([&] {
        wentBack = wentBack || g_CurInput != chosen;
        return m_Device.GetInputSettings()[kInputSelected] == chosen && m_Device.PollCount() > polls + 3;
    }));
    EXPECT_FALSE(wentBack);
    EXPECT_TRUE(InputSettingsArrived());
}

// The view's messages with the link recorded: a status that waits when an input is chosen.
class InputPageQueueTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(Start());
        m_pServices->connected = true;
        View().ShowPage(0, 1);
        QCoreApplication::processEvents();
    }
    void PostStatus(int input)
    {
        {
            std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
            g_DeviceStatus[14] = input;
            g_DeviceStatus[15] = 255;
        }
        g_bDeviceStatusQueued = 1;
        View().PostLinkMessage(WM_DEVICE_STATUS, 0, 16);
    }
};

TEST_F(InputPageQueueTest, AStatusWaitingWhenAnInputIsChosenIsWithdrawn)
{
    ASSERT_EQ(g_CurInput, 0);
    PostStatus(1);
    QTest::mouseClick(View().InputPage().Control(IDC_INPUT_0 + 3), Qt::LeftButton);
    for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    EXPECT_EQ(g_CurInput, 3);
    EXPECT_EQ(g_bDeviceStatusQueued, 0);  // the worker may post the next one

    // A status that arrives after the choice is taken: the device switched the input itself.
    PostStatus(1);
    for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    EXPECT_EQ(g_CurInput, 1);
    EXPECT_TRUE(View().InputPage().Button(IDC_INPUT_0 + 1)->GetCheck());
    EXPECT_FALSE(View().InputPage().Button(IDC_INPUT_0 + 3)->GetCheck());

    // The same input again, and one outside the six: nothing.
    PostStatus(1);
    PostStatus(6);
    for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    EXPECT_EQ(g_CurInput, 1);
}

// The page on the view, without a device.
class InputPageKeysTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(Start());
        View().ShowPage(0, 1);
    }
};

// The page's keys as the user presses them in its fields, with the pointer resting over the graph.
TEST_F(InputPageKeysTest, KeysWalkTheFieldsAndNeverMoveThePointer)
{
    CInPutDlg& page = View().InputPage();
    page.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.window()));
    const QPoint over = page.Graph()->mapToGlobal(page.Graph()->rect().center());
    QCursor::setPos(over);
    if (QCursor::pos() != over) GTEST_SKIP() << "the platform does not place the pointer";
    struct Case {
        Qt::Key key;
        int to;  // the field with the focus after the key in band 3's gain
    };
    const Case cases[] = {
        {Qt::Key_Right, IDC_BAND_GAIN + 3},  // the next field
        {Qt::Key_Left, IDC_BAND_GAIN + 1},  // the one before
        {Qt::Key_Up, IDC_BAND_GAIN + 2},  // a step of the gain
        {Qt::Key_Down, IDC_BAND_GAIN + 2},  // and back
        {Qt::Key_5, IDC_BAND_GAIN + 2},  // typing
    };
    for (const Case& c : cases) {
        CNumEdit* field = page.Edit(IDC_BAND_GAIN + 2);
        field->setFocus();
        QTest::keyClick(field, c.key);
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();  // the field posts to its page
        EXPECT_EQ(QCursor::pos(), over) << c.key;
        EXPECT_EQ(QApplication::focusWidget(), page.Edit(c.to)) << c.key;
    }
}

}  // namespace
