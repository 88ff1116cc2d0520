// The level and delay page on its own, over a model and a recorder in the view's place: its
// layout, its refresh from the model, and what its fields, buttons and keys change.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

#include "LayoutRelations.h"
#include "RecordingViewActions.h"
#include "ShellTestSupport.h"
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SLamp.h"
#include "controls/SpinBtn.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "model/ModelState.h"
#include "model/Music_InData.h"
#include "model/ProgramResources.h"
#include "model/SpeakerMap.h"
#include "pages/InPutDlg.h"
#include "pages/Level_Delay_Dlg.h"
#include "pages/rules/DelayLinks.h"

namespace {

using Ctl = CLevel_Delay_Dlg;
using Calls = std::vector<std::string>;

class LevelDelayDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        g_bChinese = 0;
        m_pData = std::make_unique<CKTV_Data>();
        // Front left midrange and woofer, centre tweeter and woofer, rear right woofer, output 3 none.
        SetTypes({2, 3, 0, 19, 20, 17});
        m_pPage = std::make_unique<CLevel_Delay_Dlg>();
        m_pPage->m_pData = m_pData.get();
        m_pPage->m_pView = &m_View;
        m_pPage->show();
        m_pPage->RefreshPage();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        m_pPage.reset();
        g_bChinese = 0;
    }
    void SetTypes(std::vector<int> types)
    {
        for (int c = 0; c < 6; ++c) g_SpeakerMap.channelType[c] = static_cast<uint8_t>(types[c]);
        g_SpeakerGroups.Rebuild();
    }
    Ctl& Page() { return *m_pPage; }
    CKTV_OutData& Out(int c) { return *m_pData->GetOutput(c); }
    CNumEdit* E(int id) { return Page().Edit(id); }
    // Types text into a field and leaves it with Escape, which commits it and moves nowhere.
    void Type(int id, const char* text)
    {
        E(id)->setFocus();
        E(id)->selectAll();
        QTest::keyClicks(E(id), text);
        QTest::keyClick(E(id), Qt::Key_Escape);
        Pump();
    }
    void Click(int id) { QTest::mouseClick(Page().Control(id), Qt::LeftButton, {}, QPoint(5, 5)); }
    static void Pump()
    {
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    }
    Calls TakeCalls()
    {
        Calls out;
        out.swap(m_View.m_Calls);
        return out;
    }
    bool Marked(int button) { return Page().PngButton(button)->GetCheck(); }

    std::unique_ptr<CKTV_Data> m_pData;
    RecordingViewActions m_View;
    std::unique_ptr<CLevel_Delay_Dlg> m_pPage;
};

TEST_F(LevelDelayDlgTest, EveryControlLiesInsideThePageAndOnlyPlacesSharedByTypesOverlap)
{
    for (const ControlPlace& place : Ctl::Layout()) Page().Control(place.id)->show();
    LayoutControls controls;
    for (const ControlPlace& place : Ctl::Layout()) controls[place.id] = Page().Control(place.id);
    LayoutOverlaps overlaps;
    const auto shared = [&overlaps](std::vector<int> ids) {
        for (size_t a = 0; a < ids.size(); ++a)
            for (size_t b = a + 1; b < ids.size(); ++b) overlaps.insert({ids[a], ids[b]});
    };
    // Types of one place, which the speaker rules never give two outputs at once.
    for (auto ids : std::vector<std::vector<int>>{{6041, 6043, 6044, 6045},
                                                  {6047, 6049, 6050, 6051},
                                                  {6056, 6057},
                                                  {6059, 6060},
                                                  {6053, 6054},
                                                  {6800, 6801, 6802},
                                                  {6804, 6805, 6806},
                                                  {6012, 6014},
                                                  {6013, 6014}})
        shared(ids);
    ExpectLayoutRelations(Page(), controls, overlaps);
    ExpectFacesHaveRecipes(Page());

    // Each level column is one column: slider, field and button share a centre.
    const auto centre = [&](int id) { return Page().Control(id)->geometry().center().x(); };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(centre(Ctl::IDC_INPUT_SLIDER + i), centre(Ctl::IDC_INPUT_EDIT + i)) << i;
        EXPECT_NEAR(centre(Ctl::IDC_INPUT_BUTTON + i), centre(Ctl::IDC_INPUT_EDIT + i), 1) << i;
        for (int id :
             {Ctl::IDC_OUTPUT_SLIDER, Ctl::IDC_OUTPUT_ON, Ctl::IDC_OUTPUT_POLARITY, Ctl::IDC_TYPE_LABEL, Ctl::IDC_LAMP})
            EXPECT_NEAR(centre(id + i), centre(Ctl::IDC_OUTPUT_EDIT + i), 1) << id + i;
    }
}

TEST_F(LevelDelayDlgTest, RefreshShowsEachColumnByItsSpeakerTypeAndEveryValue)
{
    for (int c = 0; c < 6; ++c) {
        Out(c).SetLevel(500 + 10 * c);
        Out(c).SetDelay(20 + c);
        m_pData->GetMusic(c)->SetLevel(300 + c);
    }
    Out(1).SetLevel(0);  // muted
    Out(4).SetPolarity(1);
    Out(5).SetOn(0);
    Page().RefreshPage();
    EXPECT_EQ(Page().CurrentChannel(), -1);

    struct Column {
        int channel;
        bool typed;
        int delayPosition;  // -1: none
        int positionButton;
    };
    const Column kColumns[] = {{0, true, 1, 6041}, {1, true, 2, 6042}, {2, false, -1, 0},
                               {3, true, 6, 6052}, {4, true, 7, 6053}, {5, true, 11, 6059}};
    for (const Column& c : kColumns) {
        const int i = c.channel;
        EXPECT_EQ(E(Ctl::IDC_OUTPUT_EDIT + i)->IsShown(), c.typed) << i;
        EXPECT_EQ(Page().Slider(Ctl::IDC_OUTPUT_SLIDER + i)->isVisible(), c.typed) << i;
        EXPECT_EQ(Page().Button(Ctl::IDC_OUTPUT_ON + i)->isVisible(), c.typed) << i;
        EXPECT_EQ(Page().Button(Ctl::IDC_OUTPUT_POLARITY + i)->isVisible(), c.typed) << i;
        EXPECT_EQ(Page().Lamp(i)->isVisible(), c.typed) << i;
        EXPECT_EQ(Page().Button(Ctl::IDC_NO_SPEAKER + i)->isVisible(), !c.typed) << i;
        const DelayField& field = Page().DelayFieldOf(i);
        if (!c.typed) {
            EXPECT_EQ(field.pEdit, nullptr);
            EXPECT_EQ(field.pSpin, nullptr);
            EXPECT_EQ(field.pPositionButton, nullptr);
            continue;
        }
        EXPECT_EQ(field.pEdit, E(Ctl::IDC_DELAY_EDIT + c.delayPosition)) << i;
        EXPECT_TRUE(field.pEdit->IsShown()) << i;
        EXPECT_EQ(field.pSpin->GetChannelTag(), i);
        EXPECT_EQ(field.pSpin->GetPos(), 20 + i);
        EXPECT_EQ(field.pPositionButton, Page().PngButton(c.positionButton)) << i;
        EXPECT_TRUE(field.pPositionButton->isVisible()) << i;
        EXPECT_EQ(Page().Spin(Ctl::IDC_OUTPUT_SPIN + i)->GetPos(), Out(i).GetLevel()) << i;
        EXPECT_EQ(Page().Slider(Ctl::IDC_OUTPUT_SLIDER + i)->GetValue(), Out(i).GetLevel()) << i;
        EXPECT_EQ(Page().Button(Ctl::IDC_OUTPUT_ON + i)->GetCheck(), Out(i).GetOn() != 0) << i;
        EXPECT_EQ(Page().Button(Ctl::IDC_OUTPUT_POLARITY + i)->GetCheck(), Out(i).GetPolarity() != 0) << i;
        EXPECT_EQ(Page().Button(Ctl::IDC_TYPE_LABEL + i)->CurrentImageId(), 4200u + g_SpeakerMap.channelType[i]);
    }
    EXPECT_EQ(E(Ctl::IDC_OUTPUT_EDIT + 1)->text(), QString("OFF"));
    // Only the places of the present types are shown: 15 fields, six of them used.
    int shown = 0;
    for (int k = 0; k < 15; ++k) shown += E(Ctl::IDC_DELAY_EDIT + k)->IsShown();
    EXPECT_EQ(shown, 5);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Page().Spin(Ctl::IDC_INPUT_SPIN + i)->GetPos(), 300 + i);
        EXPECT_EQ(Page().Slider(Ctl::IDC_INPUT_SLIDER + i)->GetValue(), 300 + i);
    }

    // The input mode hides the last input columns.
    const struct {
        int mode;
        bool fifth, sixth;
    } kModes[] = {{0, true, true}, {1, true, false}, {2, false, false}};
    for (const auto& m : kModes) {
        g_InputMode = m.mode;
        Page().RefreshPage();
        EXPECT_EQ(E(Ctl::IDC_INPUT_EDIT + 4)->IsShown(), m.fifth) << m.mode;
        EXPECT_EQ(Page().Button(Ctl::IDC_INPUT_BUTTON + 5)->isVisible(), m.sixth) << m.mode;
        EXPECT_EQ(Page().Slider(Ctl::IDC_INPUT_SLIDER + 5)->isVisible(), m.sixth) << m.mode;
        EXPECT_TRUE(E(Ctl::IDC_INPUT_EDIT + 3)->IsShown());
    }
}

TEST_F(LevelDelayDlgTest, OutputLevelsSwitchAnOutputOnAndReachItsLinkPartners)
{
    g_LinkGroups[1] = g_LinkGroups[0];
    Out(0).SetOn(0);
    Out(1).SetOn(0);
    Page().RefreshPage();
    Type(Ctl::IDC_OUTPUT_EDIT, "-10");
    EXPECT_EQ(Out(0).GetLevel(), 500);
    EXPECT_EQ(Out(0).GetOn(), 1);
    EXPECT_TRUE(Page().Button(Ctl::IDC_OUTPUT_ON)->GetCheck());
    EXPECT_EQ(Page().Slider(Ctl::IDC_OUTPUT_SLIDER)->GetValue(), 500);
    // The partner shows the level the model copied, and its place is marked; it stays off.
    EXPECT_EQ(Out(1).GetLevel(), 500);
    EXPECT_EQ(E(Ctl::IDC_OUTPUT_EDIT + 1)->text(), QString("-10.0dB"));
    EXPECT_EQ(Page().Slider(Ctl::IDC_OUTPUT_SLIDER + 1)->GetValue(), 500);
    EXPECT_FALSE(Page().Button(Ctl::IDC_OUTPUT_ON + 1)->GetCheck());
    EXPECT_EQ(Out(1).GetOn(), 0);
    EXPECT_TRUE(Marked(6041));
    EXPECT_TRUE(Marked(6042));
    EXPECT_EQ(Page().CurrentChannel(), 0);

    // Down to 0 shows OFF and leaves the on flag alone.
    Out(0).SetOn(1);
    Type(Ctl::IDC_OUTPUT_EDIT, "OFF");
    EXPECT_EQ(Out(0).GetLevel(), 0);
    EXPECT_EQ(E(Ctl::IDC_OUTPUT_EDIT)->text(), QString("OFF"));
    EXPECT_EQ(Out(0).GetOn(), 1);

    // Polarity stays with its own output; on and polarity mark their channel.
    Click(Ctl::IDC_OUTPUT_POLARITY);
    EXPECT_EQ(Out(0).GetPolarity(), 1);
    EXPECT_EQ(Out(1).GetPolarity(), 0);
    Click(Ctl::IDC_OUTPUT_ON + 3);
    EXPECT_EQ(Out(3).GetOn(), 0);
    EXPECT_FALSE(Page().Button(Ctl::IDC_OUTPUT_ON + 3)->GetCheck());
    EXPECT_EQ(Page().CurrentChannel(), 3);
    EXPECT_TRUE(Marked(6052));
    EXPECT_FALSE(Marked(6041));
    EXPECT_TRUE(TakeCalls().empty());
}

// value = maximum - position: Up raises a level. A slider edit follows the field's rules and then
// gives the field the focus.
TEST_F(LevelDelayDlgTest, SlidersSetTheirLevelAsTheirFieldsDo)
{
    Out(5).SetLevel(0);
    Out(5).SetOn(0);
    g_DeviceSettings[kDevMasterOn] = 0;
    Page().RefreshPage();
    CBitmapSlider* output = Page().Slider(Ctl::IDC_OUTPUT_SLIDER + 5);
    output->setFocus();
    QTest::keyClick(output, Qt::Key_Up);
    Pump();
    EXPECT_EQ(Out(5).GetLevel(), 1);
    EXPECT_EQ(Out(5).GetOn(), 1);
    EXPECT_TRUE(Page().Button(Ctl::IDC_OUTPUT_ON + 5)->GetCheck());
    EXPECT_EQ(Page().Spin(Ctl::IDC_OUTPUT_SPIN + 5)->GetPos(), 1);
    EXPECT_EQ(QApplication::focusWidget(), E(Ctl::IDC_OUTPUT_EDIT + 5));
    EXPECT_EQ(Page().CurrentChannel(), 5);

    CBitmapSlider* master = Page().Slider(Ctl::IDC_MASTER_SLIDER);
    master->setFocus();
    QTest::keyClick(master, Qt::Key_End);
    Pump();
    EXPECT_EQ(g_DeviceSettings[kDevMasterVolume], 0);
    QTest::keyClick(master, Qt::Key_Up);
    Pump();
    EXPECT_EQ(g_DeviceSettings[kDevMasterVolume], 1);
    EXPECT_EQ(g_DeviceSettings[kDevMasterOn], 1);
    EXPECT_EQ(Page().Spin(Ctl::IDC_MASTER_SPIN)->GetPos(), 1);
    EXPECT_EQ(QApplication::focusWidget(), E(Ctl::IDC_MASTER_EDIT));
}

TEST_F(LevelDelayDlgTest, MasterAndInputLevels)
{
    g_DeviceSettings[kDevMasterOn] = 0;
    Page().RefreshPage();
    Type(Ctl::IDC_MASTER_EDIT, "-20");
    EXPECT_EQ(g_DeviceSettings[kDevMasterVolume], 40);
    EXPECT_EQ(g_DeviceSettings[kDevMasterOn], 1);
    EXPECT_TRUE(Page().Button(Ctl::IDC_MASTER_ON)->GetCheck());
    EXPECT_EQ(Page().Slider(Ctl::IDC_MASTER_SLIDER)->GetValue(), 40);
    EXPECT_EQ(TakeCalls(), Calls{"MarkDeviceSettingsChanged 1"});
    Click(Ctl::IDC_MASTER_ON);
    EXPECT_EQ(g_DeviceSettings[kDevMasterOn], 0);
    EXPECT_EQ(TakeCalls(), Calls{"MarkDeviceSettingsChanged 1"});

    // An input level changes that input only.
    const int output = Out(0).GetLevel();
    Click(Ctl::IDC_OUTPUT_EDIT);  // marks output 1's place
    ASSERT_TRUE(Marked(6041));
    Type(Ctl::IDC_INPUT_EDIT + 2, "-6");
    EXPECT_EQ(m_pData->GetMusic(2)->GetLevel(), 540);
    EXPECT_EQ(Page().Slider(Ctl::IDC_INPUT_SLIDER + 2)->GetValue(), 540);
    EXPECT_EQ(m_pData->GetMusic(1)->GetLevel(), m_pData->GetMusic(3)->GetLevel());
    EXPECT_EQ(Out(0).GetLevel(), output);
    EXPECT_FALSE(Marked(6041));
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(LevelDelayDlgTest, ArrowKeysGoRoundTheShownFields)
{
    // Right from the last shown output field (output 6) goes to the master field; left back.
    E(Ctl::IDC_OUTPUT_EDIT + 5)->setFocus();
    QTest::keyClick(E(Ctl::IDC_OUTPUT_EDIT + 5), Qt::Key_Right);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), E(Ctl::IDC_MASTER_EDIT));
    QTest::keyClick(E(Ctl::IDC_MASTER_EDIT), Qt::Key_Left);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), E(Ctl::IDC_OUTPUT_EDIT + 5));
    // The column without a type is skipped, and a delay field marks its channel.
    E(Ctl::IDC_OUTPUT_EDIT + 1)->setFocus();
    QTest::keyClick(E(Ctl::IDC_OUTPUT_EDIT + 1), Qt::Key_Tab);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), E(Ctl::IDC_OUTPUT_EDIT + 3));
    EXPECT_EQ(Page().CurrentChannel(), 3);
    E(Ctl::IDC_DELAY_EDIT + 11)->setFocus();
    QTest::keyClick(E(Ctl::IDC_DELAY_EDIT + 11), Qt::Key_Left);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), E(Ctl::IDC_DELAY_EDIT + 7));
    EXPECT_EQ(Page().CurrentChannel(), 4);
    EXPECT_TRUE(Marked(6053));

    // The ring's rules alone: right from the end wraps to entry 0, left from 0 to the last usable.
    const int ring[] = {1, 2, 3, 4};
    const auto all = [](int) { return true; };
    const auto notFour = [](int id) { return id != 4; };
    EXPECT_EQ(RingIndexRight(ring, 3, all), 0);
    EXPECT_EQ(RingIndexLeft(ring, 0, notFour), 2);
    EXPECT_EQ(RingIndexLeft(ring, 1, all), 0);
    EXPECT_EQ(RingIndexRight(ring, 2, notFour), 0);
    EXPECT_EQ(RingIndexRight(ring, 0, [](int) { return false; }), -1);
}

TEST_F(LevelDelayDlgTest, ALinkedCentreStepsTogetherButTakesTypedDelaysOneByOne)
{
    Out(3).SetDelay(10);
    Out(4).SetDelay(30);
    Page().RefreshPage();
    ASSERT_TRUE(Page().PngButton(6810)->isVisible());
    EXPECT_FALSE(Page().PngButton(6810)->GetCheck());
    Click(6810);
    EXPECT_EQ(DelayGroupState(SPK_GROUP_CENTER), 1);
    EXPECT_TRUE(Page().PngButton(6810)->GetCheck());
    CNumEdit* tweeter = E(Ctl::IDC_DELAY_EDIT + 6);
    EXPECT_TRUE(tweeter->isReadOnly());
    EXPECT_TRUE(E(Ctl::IDC_DELAY_EDIT + 7)->isReadOnly());
    EXPECT_FALSE(E(Ctl::IDC_DELAY_EDIT + 1)->isReadOnly());

    // One step of the centre tweeter's overlay by a shown centimetre steps the woofer by one too.
    const QString before = E(Ctl::IDC_DELAY_EDIT + 7)->text();
    tweeter->setFocus();
    QTest::mouseClick(tweeter->StepButton(), Qt::LeftButton, {}, QPoint(60, 9));
    Pump();
    EXPECT_GT(Out(3).GetDelay(), 10);
    EXPECT_GT(Out(4).GetDelay(), 30);
    EXPECT_EQ(E(Ctl::IDC_DELAY_EDIT + 7)->text().toInt(), before.toInt() + 1);
    EXPECT_EQ(Page().Spin(Ctl::IDC_DELAY_SPIN + 7)->GetPos(), Out(4).GetDelay());

    // Unlinked again, a typed delay changes its own output only.
    Click(6810);
    EXPECT_FALSE(tweeter->isReadOnly());
    const int woofer = Out(4).GetDelay();
    Type(Ctl::IDC_DELAY_EDIT + 6, "50");
    EXPECT_EQ(E(Ctl::IDC_DELAY_EDIT + 6)->text(), QString("50"));
    EXPECT_EQ(Out(4).GetDelay(), woofer);
    EXPECT_EQ(Page().CurrentChannel(), 3);
}

TEST_F(LevelDelayDlgTest, TheUnitButtonsRewriteTheFieldsAndTheUnitIsShared)
{
    Out(0).SetDelay(48);
    Page().RefreshPage();
    CNumEdit* field = E(Ctl::IDC_DELAY_EDIT + 1);
    EXPECT_TRUE(Page().Button(Ctl::IDC_UNIT_CM)->GetCheck());
    const QString cm = field->text();
    Click(Ctl::IDC_UNIT_MS);
    EXPECT_EQ(g_DelayUnit, DELAY_UNIT_MS);
    EXPECT_EQ(field->text(), QString("1.000"));
    EXPECT_TRUE(Page().Button(Ctl::IDC_UNIT_MS)->GetCheck());
    EXPECT_FALSE(Page().Button(Ctl::IDC_UNIT_CM)->GetCheck());
    EXPECT_EQ(Out(0).GetDelay(), 48);
    Click(Ctl::IDC_UNIT_INCH);
    EXPECT_EQ(field->GetMode(), NEM_DELAY_INCH);
    // The output page's unit and group looks come back with the next refresh.
    g_DelayUnit = DELAY_UNIT_CM;
    g_SpeakerGroups.center.state = 1;
    Page().RefreshPage();
    EXPECT_EQ(field->text(), cm);
    EXPECT_TRUE(Page().Button(Ctl::IDC_UNIT_CM)->GetCheck());
    EXPECT_FALSE(Page().Button(Ctl::IDC_UNIT_INCH)->GetCheck());
    EXPECT_TRUE(Page().PngButton(6810)->GetCheck());
    EXPECT_TRUE(E(Ctl::IDC_DELAY_EDIT + 6)->isReadOnly());
    // After a rebuild of the groups every field is editable again.
    g_SpeakerGroups.Rebuild();
    Page().RefreshPage();
    EXPECT_FALSE(E(Ctl::IDC_DELAY_EDIT + 6)->isReadOnly());
    EXPECT_FALSE(Page().PngButton(6810)->GetCheck());
}

TEST_F(LevelDelayDlgTest, InputButtonsSelectTheInputAndClearTheDeviceLook)
{
    g_CurInput = 1;
    g_InputSettings[kInputMode] = 3;  // every column in its own place
    Page().RefreshInputLayout();
    EXPECT_TRUE(Page().Button(Ctl::IDC_INPUT_BUTTON + 1)->GetCheck());

    // The input already selected: only the device look is cleared and sent.
    g_DeviceSettings[kDevAltInputLook] = 1;
    Page().OnInputSelected(0, 1);  // the input page saw the flag clear before
    EXPECT_EQ(Page().Button(Ctl::IDC_INPUT_BUTTON + 1)->CurrentImageId(), 4841u);
    Click(Ctl::IDC_INPUT_BUTTON + 1);
    EXPECT_EQ(TakeCalls(), Calls{"SendSystemRecord 5 0"});
    EXPECT_EQ(g_DeviceSettings[kDevAltInputLook], 0);
    EXPECT_EQ(Page().Button(Ctl::IDC_INPUT_BUTTON + 1)->CurrentImageId(), 4831u);
    Click(Ctl::IDC_INPUT_BUTTON + 1);
    EXPECT_TRUE(TakeCalls().empty());

    Click(Ctl::IDC_INPUT_BUTTON + 3);
    EXPECT_EQ(g_CurInput, 3);
    EXPECT_EQ(g_InputSettings[kInputSelected], 3);
    EXPECT_EQ(TakeCalls(), Calls{"SendSystemRecord 2 0"});
    EXPECT_TRUE(Page().Button(Ctl::IDC_INPUT_BUTTON + 3)->GetCheck());
    EXPECT_FALSE(Page().Button(Ctl::IDC_INPUT_BUTTON + 1)->GetCheck());

    // The device reports an input the input page did not take: nothing changes; one it took: shown.
    Page().OnDeviceInputChanged(0, 4);
    EXPECT_TRUE(Page().Button(Ctl::IDC_INPUT_BUTTON + 3)->GetCheck());
    g_CurInput = 4;
    Page().OnDeviceInputChanged(0, 4);
    EXPECT_TRUE(Page().Button(Ctl::IDC_INPUT_BUTTON + 4)->GetCheck());
    EXPECT_FALSE(Page().Button(Ctl::IDC_INPUT_BUTTON + 3)->GetCheck());
    // The input page picked input 0 and tells the page so.
    g_CurInput = 0;
    PostMessage(Page().Port(), WM_INPUT_SELECTED, 0, 4);
    Pump();
    EXPECT_TRUE(Page().Button(Ctl::IDC_INPUT_BUTTON)->GetCheck());
    EXPECT_FALSE(Page().Button(Ctl::IDC_INPUT_BUTTON + 4)->GetCheck());
}

// Every click tells the input page first, with the flag and the input as they were; a new input
// then has the input page check its mix source before the input settings go out.
TEST_F(LevelDelayDlgTest, AnInputChoiceReachesTheInputPageThroughTheView)
{
    g_CurInput = 1;
    g_InputMode = 2;
    g_InputSettings[kInputMode] = 3;
    Page().RefreshInputLayout();
    g_DeviceSettings[kDevAltInputLook] = 1;
    Click(Ctl::IDC_INPUT_BUTTON + 1);
    EXPECT_EQ(m_View.m_PageCalls, Calls{"PostInputSelectedToInputPage 1 1"});

    m_View.m_PageCalls.clear();
    Click(Ctl::IDC_INPUT_BUTTON + 3);
    EXPECT_EQ(m_View.m_PageCalls, (Calls{"PostInputSelectedToInputPage 0 1", "ValidateInputSource 3 2"}));
    EXPECT_EQ(TakeCalls(), (Calls{"SendSystemRecord 5 0", "SendSystemRecord 2 0"}));
}

TEST_F(LevelDelayDlgTest, ALanguageSwitchChangesEverySkinAndOffText)
{
    Out(0).SetLevel(0);
    Page().RefreshPage();
    ASSERT_EQ(E(Ctl::IDC_OUTPUT_EDIT)->text(), QString("OFF"));
    const auto faces = [&] {
        return std::vector<unsigned>{Page().Button(Ctl::IDC_INPUT_BUTTON)->CurrentImageId(),
                                     Page().Button(Ctl::IDC_MASTER_ON)->CurrentImageId(),
                                     Page().Button(Ctl::IDC_TYPE_LABEL)->CurrentImageId(),
                                     Page().Button(Ctl::IDC_OUTPUT_POLARITY)->CurrentImageId(),
                                     Page().Button(Ctl::IDC_UNIT_MS)->CurrentImageId()};
    };
    const std::vector<unsigned> english = faces();
    g_bChinese = 1;
    Page().ApplyLanguage();
    const std::vector<unsigned> chinese = faces();
    for (size_t k = 0; k < english.size(); ++k) EXPECT_NE(english[k], chinese[k]) << k;
    EXPECT_NE(E(Ctl::IDC_OUTPUT_EDIT)->text(), QString("OFF"));
    ExpectFacesHaveRecipes(Page());
}

// The view feeds the lamps with each status record while the page is shown.
class LevelLampsTest : public ProgramFixture {};

TEST_F(LevelLampsTest, AScriptedStatusSequenceLightsTheLampsWhileThePageIsShown)
{
    ASSERT_TRUE(Start({"--lang", "en", "--page", "2"}));
    m_pServices->connected = true;
    CLevel_Delay_Dlg& page = View().LevelPage();
    const auto lit = [&](int lamp) {
        std::string segments;
        for (int s = 0; s < CSLamp::kSegments; ++s) segments += page.Lamp(lamp)->IsLit(s) ? '#' : '.';
        return segments;
    };
    const auto status = [&](int level) {
        for (int i = 0; i < 6; ++i) g_DeviceStatus[static_cast<size_t>(6 + i)] = i == 0 ? level : 0;
        View().OnMessage(WM_DEVICE_STATUS, 0, kDeviceStatusCount);
    };
    const struct {
        int level;
        const char* lamp;
    } kSequence[] = {
        {0x05, "#####......."}, {0x79, "############"},
        {0x03, "###........."}, {0x0C, "###........."},  // 10..15 keep the level segments
        {0x19, "#########..#"}, {0x80, "............"},
    };
    for (const auto& step : kSequence) {
        status(step.level);
        EXPECT_EQ(lit(0), step.lamp) << step.level;
        EXPECT_EQ(lit(1), "............");
    }
    // Hidden, the page keeps its last lamps; the next showing takes the next record.
    status(0x09);
    View().ShowPage(1, 1);
    status(0x02);
    EXPECT_EQ(lit(0), "#########...");
}

// The input selection follows the input page both ways, and a device-side change reaches both
// pages through the view, the input page first.
TEST_F(LevelLampsTest, TheInputSelectionFollowsTheInputPageAndTheDevice)
{
    ASSERT_TRUE(Start({"--lang", "en", "--page", "2"}));
    m_pServices->connected = true;
    CLevel_Delay_Dlg& page = View().LevelPage();
    CInPutDlg& inputs = View().InputPage();
    const auto pump = [] {
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    };
    const auto levelChecks = [&](int input) {
        for (int i = 0; i < 6; ++i)
            if (page.Button(Ctl::IDC_INPUT_BUTTON + i)->GetCheck() != (i == input)) return false;
        return true;
    };
    const auto inputPageChecks = [&](int input) { return inputs.Button(IDC_INPUT_0 + input)->GetCheck(); };
    g_CurInput = 1;
    page.RefreshPage();

    g_DeviceStatus[14] = 4;
    View().OnMessage(WM_DEVICE_STATUS, 0, kDeviceStatusCount);
    pump();
    EXPECT_EQ(g_CurInput, 4);
    EXPECT_TRUE(levelChecks(4));

    QTest::mouseClick(page.Button(Ctl::IDC_INPUT_BUTTON + 2), Qt::LeftButton, {}, QPoint(5, 5));
    pump();
    EXPECT_EQ(g_CurInput, 2);
    EXPECT_TRUE(inputPageChecks(2));
    EXPECT_FALSE(inputPageChecks(4));

    inputs.OnInputButton(0);
    pump();
    EXPECT_EQ(g_CurInput, 0);
    EXPECT_TRUE(levelChecks(0));
}

}  // namespace
