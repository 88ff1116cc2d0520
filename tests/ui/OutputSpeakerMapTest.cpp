#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

#include "../LayoutRelations.h"
#include "OutputPageSetup.h"
#include "RecordingViewActions.h"
#include "app/UiState.h"
#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "link/LinkReset.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/ModelState.h"
#include "model/SpeakerGroupTable.h"
#include "model/SpeakerMap.h"
#include "pages/OutputDlg.h"
#include "pages/OutputPageLayout.h"
#include "pages/OutputPageTexts.h"
#include "res/SkinStore.h"

namespace {

using OutputPageTexts::kTypeCaptions;

// Where each speaker type stands on the car: its button, its delay field and its slider panel
// slot (0: none).
struct Place {
    int type, button, field, slot;
};
const Place kPlaces[] = {
    {1, 4605, 6000, 0},  {2, 4604, 6001, 1},  {3, 4603, 6002, 0},  {4, 4606, 6001, 1},  {5, 4607, 6001, 1},
    {6, 4608, 6001, 1},  {7, 4611, 6003, 0},  {8, 4610, 6004, 4},  {9, 4609, 6005, 0},  {10, 4612, 6004, 4},
    {11, 4613, 6004, 4}, {12, 4614, 6004, 4}, {13, 4616, 6008, 0}, {14, 4615, 6009, 2}, {15, 4619, 6009, 2},
    {16, 4618, 6010, 0}, {17, 4617, 6011, 5}, {18, 4620, 6011, 5}, {19, 4601, 6006, 0}, {20, 4600, 6007, 0},
    {21, 4602, 6007, 0}, {22, 4621, 6012, 3}, {23, 4622, 6013, 6}, {24, 4623, 6014, 0},
};
const Place& PlaceOf(int type)
{
    return kPlaces[type - 1];
}

// A page over its own model with a recorder in the view's place, as the view holds it.
class OutputSpeakerMapTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        ResetUiState();
        m_pPage = OpenOutputPage(m_Model, &m_View);
    }
    void TearDown() override
    {
        m_pPage.reset();
        g_bChinese = 0;
    }

    COutputDlg& Page() { return *m_pPage; }
    CBtnPng* Button(int id) { return dynamic_cast<CBtnPng*>(Page().Control(id)); }
    CNumEdit* Field(int id) { return dynamic_cast<CNumEdit*>(Page().Control(id)); }
    CNumSpin* Spin(int fieldId) { return dynamic_cast<CNumSpin*>(Page().Control(fieldId + 20)); }
    bool Shown(int id) { return !Page().Control(id)->isHidden(); }

    // Every channel of the map, typed as given (0 for the rest), placed by a full refresh.
    void SetMap(std::vector<std::pair<int, int>> channelTypes)
    {
        for (int c = 0; c < kChannelCount; ++c) g_SpeakerMap.channelType[c] = SPK_NONE;
        for (auto [c, type] : channelTypes) g_SpeakerMap.channelType[c] = static_cast<uint8_t>(type);
        RecalcSpeakerStates();
        g_SpeakerGroups.Rebuild();
        Page().RefreshAllChannels();
    }
    void SetType(int channel, int type)
    {
        SendMessage(Page().Port(), WM_SET_OUTPUT_TYPE, static_cast<uintptr_t>(channel), type);
    }

    // The picture shows exactly the typed channels: each one's button, field and panel, nothing
    // else; and m_DelayFields says the same.
    void ExpectPlaced()
    {
        std::vector<int> buttons, fields, panels;
        for (int c = 0; c < kChannelCount; ++c) {
            SCOPED_TRACE(testing::Message() << "channel " << c);
            const int type = g_SpeakerMap.channelType[c];
            const DelayField& entry = Page().DelayFieldOf(c);
            if (type == SPK_NONE) {
                EXPECT_EQ(entry.pEdit, nullptr);
                EXPECT_EQ(entry.pSpin, nullptr);
                EXPECT_EQ(entry.pSliderPanel, nullptr);
                EXPECT_EQ(entry.pPositionButton, nullptr);
                continue;
            }
            const Place& p = PlaceOf(type);
            buttons.push_back(p.button);
            fields.push_back(p.field);
            panels.push_back(p.slot);
            EXPECT_EQ(entry.pPositionButton, Button(p.button));
            EXPECT_EQ(entry.pEdit, Field(p.field));
            EXPECT_EQ(entry.pSpin, Spin(p.field));
            EXPECT_EQ(entry.pSliderPanel, p.slot ? &Page().SliderPanel(p.slot) : nullptr);
            EXPECT_EQ(Button(p.button)->GetChannelTag(), c);
            EXPECT_EQ(Spin(p.field)->GetChannelTag(), c);
            EXPECT_EQ(Button(p.button)->GetCheck(), c == g_CurOutput);
        }
        const auto has = [](const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); };
        for (int id = 4600; id <= 4623; ++id) EXPECT_EQ(Shown(id), has(buttons, id)) << "button " << id;
        for (int id = 6000; id <= 6014; ++id) EXPECT_EQ(Shown(id), has(fields, id)) << "field " << id;
        // A panel works only while a channel stands at its position with it.
        for (int slot = 1; slot <= 6; ++slot)
            EXPECT_EQ(Page().SliderPanel(slot).isEnabled(), has(panels, slot)) << "panel " << slot;
    }

    RecordingViewActions m_View;
    CKTV_Data m_Model;
    std::unique_ptr<COutputDlg> m_pPage;
};

TEST_F(OutputSpeakerMapTest, EveryTypeStandsAtItsPositionWithItsFieldAndPanel)
{
    for (int type = 1; type <= 24; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        // The current output and another one, by the full refresh and by the type change.
        for (int channel : {0, 3}) {
            SetMap({{channel, type}});
            ExpectPlaced();
            SetMap({});
            ExpectPlaced();
            SetType(channel, type);
            ExpectPlaced();
        }
    }
}

TEST_F(OutputSpeakerMapTest, TheCentreButtonsStandPairedTogetherAndAtTheirSinglePlaceAlone)
{
    QWidget* tweeter = Page().Control(4601);
    QWidget* woofer = Page().Control(4600);
    const std::array<QRect, 4>& places = Page().CentrePlaces();
    SetMap({{0, SPK_CENTER_TWEETER}, {1, SPK_CENTER_WOOFER}});
    ExpectPlaced();
    EXPECT_EQ(tweeter->geometry(), places[0]);
    EXPECT_EQ(woofer->geometry(), places[2]);
    EXPECT_FALSE(tweeter->geometry().intersects(woofer->geometry()));

    // Without the woofer the tweeter stands alone; with it again both are paired.
    SetType(1, SPK_NONE);
    ExpectPlaced();
    EXPECT_EQ(tweeter->geometry(), places[1]);
    SetType(1, SPK_CENTER_WOOFER);
    ExpectPlaced();
    EXPECT_EQ(tweeter->geometry(), places[0]);
    EXPECT_EQ(woofer->geometry(), places[2]);

    SetMap({{2, SPK_CENTER_WOOFER}});
    ExpectPlaced();
    EXPECT_EQ(woofer->geometry(), places[3]);
    // The centre full range stands where the woofer would.
    SetMap({{2, SPK_CENTER_FULL}});
    ExpectPlaced();
    EXPECT_EQ(Page().Control(4602)->geometry().topLeft(), places[2].topLeft());
}

TEST_F(OutputSpeakerMapTest, ATypeChangeMovesTheChannelAndItsDelayFieldEntry)
{
    // The default map: FL-Full, FR-Full, RL-Full, RR-Full, L-Sub, R-Sub, each with its panel.
    ExpectPlaced();
    struct Case {
        int channel, from, to;
    };
    const Case cases[] = {
        {2, SPK_REAR_L_FULL, SPK_REAR_L_WOOFER},  // keeps field 6009 and panel 2
        {1, SPK_FRONT_R_FULL, SPK_FRONT_R_MID_WOOFER},  // keeps field 6004 and panel 4
        {0, SPK_FRONT_L_FULL, SPK_FRONT_L_TWEETER},  // from field 6001 to 6000
        {4, SPK_SUB_L, SPK_CENTER_FULL},  // from field 6012 and panel 3 to 6007
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        ASSERT_EQ(g_SpeakerMap.channelType[c.channel], c.from);
        m_View.m_Calls.clear();
        SetType(c.channel, c.to);
        EXPECT_EQ(g_SpeakerMap.channelType[c.channel], c.to);
        EXPECT_EQ(g_DeviceChannelTypes[static_cast<size_t>(c.channel)], c.to);
        EXPECT_EQ(g_SpeakerMap.state[c.to], SPK_STATE_USED);
        EXPECT_EQ(Page().OldType(), c.from);
        EXPECT_EQ(Page().NewType(), c.to);
        EXPECT_EQ(Page().Strip(c.channel).Button(2636)->text(), QString::fromUtf8(kTypeCaptions[c.to].en));
        ExpectPlaced();
        EXPECT_FALSE(Shown(PlaceOf(c.from).button));
        EXPECT_EQ(m_View.m_Calls, std::vector<std::string>{"SendChannelType " + std::to_string(c.channel) + " 0"});
    }
    // Slider panels go with their position, not with the type that stood there first.
    EXPECT_EQ(Page().DelayFieldOf(2).pEdit, Field(6009));
    EXPECT_EQ(Page().DelayFieldOf(2).pSliderPanel, &Page().SliderPanel(2));
    EXPECT_TRUE(Page().SliderPanel(2).isEnabled());
    EXPECT_EQ(Page().DelayFieldOf(1).pEdit, Field(6004));
    EXPECT_EQ(Page().DelayFieldOf(1).pSliderPanel, &Page().SliderPanel(4));
    EXPECT_FALSE(Page().SliderPanel(3).isEnabled()) << "position 6012 is empty now";
}

TEST_F(OutputSpeakerMapTest, EveryPositionShowsItsChannelsDelayAlsoAfterATypeChange)
{
    const int delays[6] = {10, 30, 0, 259, 120, 7};
    for (int c = 0; c < kChannelCount; ++c) m_Model.GetOutput(c)->SetDelay(delays[c]);
    Page().RefreshAllChannels();
    for (int c = 0; c < kChannelCount; ++c) {
        EXPECT_EQ(Page().DelayFieldOf(c).pSpin->GetPos(), delays[c]) << c;
        EXPECT_EQ(Page().DelayFieldOf(c).pSliderPanel->GetValue(), delays[c]) << c;
    }
    // Field 6000 last showed nothing; moved there, output 1 starts its steps from its own delay.
    SetType(0, SPK_FRONT_L_TWEETER);
    EXPECT_EQ(Spin(6000)->GetPos(), 10);
    SetType(3, SPK_REAR_R_WOOFER);  // onto field 6011, with panel 5
    EXPECT_EQ(Spin(6011)->GetPos(), 259);
    SetType(0, SPK_FRONT_L_FULL);
    EXPECT_EQ(Page().SliderPanel(1).GetValue(), 10);
}

TEST_F(OutputSpeakerMapTest, TypeNoneHidesTheChannelAndAnotherPositionStillSelectsItsChannel)
{
    SetType(0, SPK_NONE);
    ExpectPlaced();
    EXPECT_FALSE(Shown(4608));
    EXPECT_FALSE(Shown(6001));
    EXPECT_FALSE(Page().SliderPanel(1).isEnabled());
    QTest::mouseClick(Button(4614), Qt::LeftButton);
    EXPECT_EQ(g_CurOutput, 1);
    EXPECT_TRUE(Button(4614)->GetCheck());
    EXPECT_TRUE(Page().Strip(1).IsSelected());
}

TEST_F(OutputSpeakerMapTest, APositionClickMakesItsChannelCurrentAndTheCurrentOnesChangesNothing)
{
    ASSERT_EQ(g_CurOutput, 0);
    ASSERT_TRUE(Button(4608)->GetCheck());
    // A stale look on another strip shows whether the page was refreshed.
    Page().Strip(3).SetSelected(true);
    QTest::mouseClick(Button(4608), Qt::LeftButton);
    EXPECT_EQ(g_CurOutput, 0);
    EXPECT_TRUE(Page().Strip(3).IsSelected()) << "no refresh";

    QTest::mouseClick(Button(4620), Qt::LeftButton);  // RR-Full, output 4
    EXPECT_EQ(g_CurOutput, 3);
    EXPECT_FALSE(Button(4608)->GetCheck());
    EXPECT_TRUE(Button(4620)->GetCheck());
    EXPECT_TRUE(Page().Strip(3).IsSelected());
    EXPECT_FALSE(Page().Strip(0).IsSelected());
    ExpectPlaced();
}

TEST_F(OutputSpeakerMapTest, ATypeOrChannelOutsideTheTablesChangesNothing)
{
    const SpeakerMap before = g_SpeakerMap;
    for (auto [channel, type] : {std::pair{0, 25}, {0, -1}, {6, 3}, {-1, 3}}) {
        SetType(channel, type);
        EXPECT_EQ(std::memcmp(&before, &g_SpeakerMap, sizeof before), 0) << channel << " " << type;
    }
    EXPECT_TRUE(m_View.m_Calls.empty());
    ExpectPlaced();
}

TEST_F(OutputSpeakerMapTest, ATypeChangeRebuildsTheGroupsAndRemovingAllEmptiesThePicture)
{
    SetMap({{0, SPK_FRONT_L_TWEETER}, {1, SPK_FRONT_L_WOOFER}, {4, SPK_SUB_L}, {5, SPK_SUB_R}});
    g_SpeakerGroups.sub.state = 1;
    Page().Control(OutputPageIds::IDC_MAP_PICTURE)->show();
    SetType(2, SPK_FRONT_R_FULL);
    EXPECT_EQ(g_SpeakerGroups.sub.state, 0) << "every group unlinked";
    EXPECT_EQ(g_SpeakerGroups.frontLeft.state, 0);
    EXPECT_TRUE(Page().Control(OutputPageIds::IDC_MAP_PICTURE)->isHidden());

    Page().RemoveAllPositions();
    for (int id = 4600; id <= 4623; ++id) EXPECT_FALSE(Shown(id)) << id;
    for (int id = 6000; id <= 6014; ++id) EXPECT_FALSE(Shown(id)) << id;
    for (int c = 0; c < kChannelCount; ++c) EXPECT_EQ(Page().DelayFieldOf(c).pEdit, nullptr) << c;
    for (int slot = 1; slot <= 6; ++slot) EXPECT_FALSE(Page().SliderPanel(slot).isEnabled()) << slot;
    // The types are free again for the map that the caller places next.
    EXPECT_EQ(g_SpeakerMap.state[SPK_FRONT_L_TWEETER], SPK_STATE_FREE);
    EXPECT_EQ(g_SpeakerMap.state[SPK_SUB_L], SPK_STATE_FREE);
}

// Pictures of the speaker map for review, in both languages: the default map and one with both
// centre types (and a three-way front left).
TEST_F(OutputSpeakerMapTest, ScreensOfTheMapInBothLanguages)
{
    SkinStore::Instance().SetSource(nullptr);
    const std::pair<const char*, std::vector<std::pair<int, int>>> maps[] = {
        {"default", {{0, 6}, {1, 12}, {2, 15}, {3, 18}, {4, 22}, {5, 23}}},
        {"centre", {{0, 1}, {1, 2}, {2, 3}, {3, 12}, {4, 19}, {5, 20}}},
    };
    for (int cn = 0; cn < 2; ++cn) {
        g_bChinese = cn;
        Page().ApplyLanguage();
        for (const auto& [name, map] : maps) {
            SetMap(map);
            ExpectPlaced();
            ExpectLayoutRelations(Page(), LayoutControls(Page().Controls().begin(), Page().Controls().end()),
                                  {{OutputPageIds::IDC_POLARITY_NORMAL, OutputPageIds::IDC_POLARITY_INVERTED}});
            const QImage image = Page().grab(QRect(0, 0, 330, Page().height())).toImage();
            EXPECT_TRUE(image.save(QStringLiteral("output-map-%1-%2.png")
                                       .arg(QLatin1String(name), cn ? QStringLiteral("cn") : QStringLiteral("en"))));
        }
    }
}

}  // namespace
