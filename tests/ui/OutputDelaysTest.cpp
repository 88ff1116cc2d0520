// The output page's delays through its own widgets: steps of linked groups by the shown unit,
// typed values, the read-only look of linked fields, the unit buttons, the link toggles, the slider
// panels, and a linked step arriving at the simulated processor.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

#include "OutputPageSetup.h"
#include "app/TavrinView.h"
#include "app/UiState.h"
#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SpinBtn.h"
#include "link/LinkReset.h"
#include "model/DelaySteps.h"
#include "model/KTV_Data.h"
#include "model/ModelState.h"
#include "model/ProgramResources.h"
#include "model/SpeakerMap.h"
#include "pages/OutputDlg.h"
#include "pages/OutputPageLayout.h"
#include "pages/rules/DelayLinks.h"
#include "ui/LinkedProgram.h"

namespace {

using namespace OutputPageIds;
using Delays = std::vector<int>;

// Centre tweeter and woofer (positions 6, 7), the front right tweeter alone (3), the front right
// full range beside slider panel 4 (position 4), left and right subwoofer beside panels 3 and 6
// (positions 12, 13).
const std::vector<int> kMap = {19, 20, 7, 12, 22, 23};
const int kPositionOf[6] = {6, 7, 3, 4, 12, 13};

class OutputDelaysTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        ResetUiState();
        m_pModel = std::make_unique<CKTV_Data>();
        m_pPage = OpenOutputPage(*m_pModel);
        SetTypes(kMap);
    }
    void TearDown() override { m_pPage.reset(); }

    // The types of outputs 0..5 with the group table rebuilt, and the page fully refreshed.
    void SetTypes(const std::vector<int>& types)
    {
        for (int c = 0; c < 6; ++c) g_SpeakerMap.channelType[c] = static_cast<uint8_t>(types[c]);
        g_SpeakerGroups.Rebuild();
        m_pPage->RefreshAllChannels();
    }
    void SetDelays(const Delays& delays)
    {
        for (int c = 0; c < 6; ++c) m_pModel->GetOutput(c)->SetDelay(delays[c]);
        m_pPage->RefreshAllChannels();
    }
    Delays ModelDelays() const
    {
        Delays delays;
        for (int c = 0; c < 6; ++c) delays.push_back(m_pModel->GetOutput(c)->GetDelay());
        return delays;
    }
    CNumEdit* Field(int k) { return dynamic_cast<CNumEdit*>(m_pPage->Control(6000 + k)); }
    CNumSpin* Spin(int k) { return dynamic_cast<CNumSpin*>(m_pPage->Control(6020 + k)); }
    CBtnPng* Toggle(int id) { return dynamic_cast<CBtnPng*>(m_pPage->Control(id)); }
    CBitButton* UnitButton(int id) { return dynamic_cast<CBitButton*>(m_pPage->Control(id)); }
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
    static void Pump()
    {
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    }
    // One press of the Up or Down key in the field of output c.
    void KeyStep(int c, int delta)
    {
        CNumEdit* field = Field(kPositionOf[c]);
        field->setFocus();
        QTest::keyClick(field, delta > 0 ? Qt::Key_Up : Qt::Key_Down);
        Pump();
    }
    // One click on an end of the step overlay over the (read-only) field of output c.
    void OverlayStep(int c, int delta)
    {
        CNumEdit* field = Field(kPositionOf[c]);
        field->setFocus();
        CSpinBtn* overlay = field->StepButton();
        const int x = delta > 0 ? overlay->width() - 3 : 3;
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(x, overlay->height() / 2));
        Pump();
    }
    void TypeDelay(int c, const char* text)
    {
        CNumEdit* field = Field(kPositionOf[c]);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Escape);
        Pump();
    }
    // Every typed output's spin and slider panel shows its delay.
    void ExpectShownDelays()
    {
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(Spin(kPositionOf[c])->GetPos(), m_pModel->GetOutput(c)->GetDelay()) << c;
            if (const int slot = SliderSlotOfDelayPosition(kPositionOf[c])) {
                EXPECT_EQ(m_pPage->SliderPanel(slot).GetValue(), m_pModel->GetOutput(c)->GetDelay()) << c;
            }
        }
    }

    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<COutputDlg> m_pPage;
};

TEST_F(OutputDelaysTest, AStepMovesTheLinkedMembersBySameShownUnitEachWithinItsRange)
{
    struct Case {
        const char* name;
        int unitButton;
        int linkButton;  // 0: none clicked
        Delays before;
        int channel;
        int delta;
        bool overlay;  // the step overlay, else the Up or Down key
        Delays after;
    };
    const Delays start = {10, 30, 50, 70, 90, 110};
    const Case kCases[] = {
        {"ms 10 and 30, +1", IDC_UNIT_MS, 6810, start, 0, 1, false, {11, 31, 50, 70, 90, 110}},
        {"ms down from the woofer's overlay", IDC_UNIT_MS, 6810, start, 1, -1, true, {9, 29, 50, 70, 90, 110}},
        {"cm: each to its own next centimetre",
         IDC_UNIT_CM,
         6810,
         start,
         0,
         1,
         true,
         {StepDelayCm(10, 1), StepDelayCm(30, 1), 50, 70, 90, 110}},
        {"inch down",
         IDC_UNIT_INCH,
         6810,
         start,
         1,
         -1,
         false,
         {StepDelayInch(10, -1), StepDelayInch(30, -1), 50, 70, 90, 110}},
        {"259 stays", IDC_UNIT_MS, 6810, {100, 259, 0, 0, 0, 0}, 0, 1, false, {101, 259, 0, 0, 0, 0}},
        {"259 stays in cm",
         IDC_UNIT_CM,
         6810,
         {100, 259, 0, 0, 0, 0},
         0,
         1,
         true,
         {StepDelayCm(100, 1), 259, 0, 0, 0, 0}},
        {"0 stays", IDC_UNIT_MS, 6811, {0, 0, 0, 0, 5, 0}, 4, -1, true, {0, 0, 0, 0, 4, 0}},
        {"the subwoofers with their panels",
         IDC_UNIT_CM,
         6811,
         start,
         5,
         1,
         true,
         {10, 30, 50, 70, StepDelayCm(90, 1), StepDelayCm(110, 1)}},
        {"unlinked: its own output only", IDC_UNIT_MS, 0, start, 0, 1, false, {11, 30, 50, 70, 90, 110}},
        {"a group of one steps only itself", IDC_UNIT_MS, 0, start, 2, 1, false, {10, 30, 51, 70, 90, 110}},
        {"in no group", IDC_UNIT_CM, 0, start, 3, 1, false, {10, 30, 50, StepDelayCm(70, 1), 90, 110}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetTypes(kMap);  // every group unlinked
        SetDelays(c.before);
        Click(UnitButton(c.unitButton));
        EXPECT_EQ(ModelDelays(), c.before) << "a unit changes no value";
        if (c.linkButton) Click(Toggle(c.linkButton));
        const int k = kPositionOf[c.channel];
        const QString shown = Field(k)->text();
        if (c.overlay)
            OverlayStep(c.channel, c.delta);
        else
            KeyStep(c.channel, c.delta);
        EXPECT_EQ(ModelDelays(), c.after);
        ExpectShownDelays();
        if (c.after[c.channel] != c.before[c.channel]) {
            EXPECT_NE(Field(k)->text(), shown);
        }
    }
    // Every member's text moved by one whole centimetre, whatever its samples moved by.
    SetTypes(kMap);
    SetDelays(start);
    Click(UnitButton(IDC_UNIT_CM));
    Click(Toggle(6810));
    const double tweeter = Field(6)->text().toDouble(), woofer = Field(7)->text().toDouble();
    OverlayStep(0, 1);
    EXPECT_EQ(Field(6)->text().toDouble(), tweeter + 1);
    EXPECT_EQ(Field(7)->text().toDouble(), woofer + 1);
}

TEST_F(OutputDelaysTest, ATypedDelayChangesOnlyItsOwnOutputAndLinkedFieldsTakeNoTyping)
{
    SetDelays({10, 30, 50, 70, 90, 110});
    Click(UnitButton(IDC_UNIT_MS));
    TypeDelay(0, "1");
    EXPECT_EQ(ModelDelays(), (Delays{48, 30, 50, 70, 90, 110}));
    TypeDelay(4, "2");
    EXPECT_EQ(ModelDelays(), (Delays{48, 30, 50, 70, 96, 110}));
    EXPECT_EQ(m_pPage->SliderPanel(3).GetValue(), 96) << "the panel beside the field follows";
    EXPECT_EQ(m_pPage->SliderPanel(6).GetValue(), 110);

    Click(Toggle(6810));
    EXPECT_EQ(DelayGroupState(SPK_GROUP_CENTER), 1);
    EXPECT_TRUE(Field(6)->isReadOnly());
    EXPECT_TRUE(Field(7)->isReadOnly());
    EXPECT_TRUE(Field(6)->StepButton()->isVisible());
    for (int k : {3, 4, 12, 13}) EXPECT_FALSE(Field(k)->isReadOnly()) << k;
    const QString text = Field(6)->text();
    TypeDelay(0, "3");
    EXPECT_EQ(Field(6)->text(), text);
    EXPECT_EQ(ModelDelays(), (Delays{48, 30, 50, 70, 96, 110}));

    Click(Toggle(6810));
    EXPECT_FALSE(Field(6)->isReadOnly());
    EXPECT_FALSE(Field(6)->StepButton()->isVisible());
    TypeDelay(1, "3");
    EXPECT_EQ(ModelDelays(), (Delays{48, 144, 50, 70, 96, 110}));
}

TEST_F(OutputDelaysTest, TogglesShowOnlyForGroupsOfTwoOrMoreAndTheFrontGroupsByTheirKind)
{
    const auto shownToggles = [&] {
        std::vector<int> shown;
        for (int id = 6800; id <= 6811; ++id)
            if (Toggle(id)->isVisible()) shown.push_back(id);
        return shown;
    };
    EXPECT_EQ(shownToggles(), (std::vector<int>{6810, 6811})) << "centre and subwoofers";
    // Front left tweeter with midrange (kind 1), front right tweeter with woofer (kind 2), three ways
    // on the rear left is not possible: tweeter and woofer.
    SetTypes({1, 2, 7, 9, 13, 14});
    EXPECT_EQ(shownToggles(), (std::vector<int>{6801, 6806, 6808}));
    Click(Toggle(6806));
    EXPECT_TRUE(Toggle(6806)->GetCheck());
    EXPECT_EQ(DelayGroupState(SPK_GROUP_FRONT_RIGHT), 1);
    EXPECT_TRUE(Field(3)->isReadOnly());
    EXPECT_TRUE(Field(5)->isReadOnly());
    EXPECT_FALSE(Field(0)->isReadOnly());
    // Three ways on the front left: the kind 4 toggle.
    SetTypes({1, 2, 3, 7, 9, 0});
    EXPECT_EQ(shownToggles(), (std::vector<int>{6800, 6806}));
    EXPECT_FALSE(Toggle(6806)->GetCheck()) << "the new map unlinked every group";
    Click(Toggle(6800));
    for (int k : {0, 1, 2}) EXPECT_TRUE(Field(k)->isReadOnly()) << k;
    for (int k : {3, 5}) EXPECT_FALSE(Field(k)->isReadOnly()) << k;
}

TEST_F(OutputDelaysTest, AfterARebuildOfTheGroupsEveryFieldIsEditableAndEveryToggleShowsIt)
{
    Click(Toggle(6810));
    Click(Toggle(6811));
    ASSERT_TRUE(Field(7)->isReadOnly());
    ASSERT_TRUE(Field(13)->isReadOnly());
    // The centre woofer becomes a centre full range: no centre group is left, and the subwoofers
    // are unlinked too.
    m_pPage->OnMessage(WM_SET_OUTPUT_TYPE, 1, SPK_CENTER_FULL);
    ASSERT_EQ(m_pPage->DelayFieldOf(1).pEdit, Field(7));
    for (int k = 0; k < 15; ++k) EXPECT_FALSE(Field(k)->isReadOnly()) << k;
    EXPECT_FALSE(Toggle(6810)->isVisible());
    EXPECT_TRUE(Toggle(6811)->isVisible());
    EXPECT_FALSE(Toggle(6811)->GetCheck());

    // A full refresh keeps a link that no rebuild undid.
    Click(Toggle(6811));
    m_pPage->RefreshAllChannels();
    EXPECT_TRUE(Toggle(6811)->GetCheck());
    EXPECT_TRUE(Field(12)->isReadOnly());
    EXPECT_TRUE(Field(13)->isReadOnly());
}

TEST_F(OutputDelaysTest, ThePageShowsTheDelaysUnitAndLinksTheLevelPageChanged)
{
    SetDelays({48, 30, 50, 70, 90, 110});
    // Delays edited on the other page show, and step from there, when this page is shown again.
    m_pPage->ShowPage(SW_HIDE);
    m_pModel->GetOutput(3)->SetDelay(200);
    m_pModel->GetOutput(4)->SetDelay(100);
    m_pPage->ShowPage(SW_SHOW);
    m_pPage->RefreshPage();
    EXPECT_EQ(Spin(4)->GetPos(), 200);
    EXPECT_EQ(m_pPage->SliderPanel(4).GetValue(), 200);
    EXPECT_EQ(m_pPage->SliderPanel(3).GetValue(), 100);
    Click(UnitButton(IDC_UNIT_MS));
    KeyStep(3, 1);
    EXPECT_EQ(ModelDelays(), (Delays{48, 30, 50, 201, 100, 110}));
    Click(UnitButton(IDC_UNIT_CM));
    ASSERT_TRUE(UnitButton(IDC_UNIT_CM)->GetCheck());
    g_DelayUnit = DELAY_UNIT_MS;
    g_SpeakerGroups.sub.state = 1;
    m_pPage->RefreshPage();
    EXPECT_TRUE(UnitButton(IDC_UNIT_MS)->GetCheck());
    EXPECT_FALSE(UnitButton(IDC_UNIT_CM)->GetCheck());
    EXPECT_EQ(Field(6)->text(), QStringLiteral("1.000"));
    EXPECT_TRUE(Toggle(6811)->GetCheck());
    EXPECT_TRUE(Field(12)->isReadOnly());
    g_SpeakerGroups.sub.state = 0;
    m_pPage->RefreshPage();
    EXPECT_FALSE(Toggle(6811)->GetCheck());
    EXPECT_FALSE(Field(12)->isReadOnly());
    // The inch button applies its unit; milliseconds again keep it.
    Click(UnitButton(IDC_UNIT_INCH));
    EXPECT_EQ(g_DelayUnit, DELAY_UNIT_INCH);
    EXPECT_EQ(Field(6)->GetMode(), NEM_DELAY_INCH);
    Click(UnitButton(IDC_UNIT_MS));
    Click(UnitButton(IDC_UNIT_MS));
    EXPECT_TRUE(UnitButton(IDC_UNIT_MS)->GetCheck());
    EXPECT_FALSE(UnitButton(IDC_UNIT_INCH)->GetCheck());
    EXPECT_EQ(Field(13)->GetMode(), NEM_DELAY_MS);
}

TEST_F(OutputDelaysTest, ASliderPanelSetsTheChannelAtItsPositionOnly)
{
    SetDelays({10, 30, 50, 70, 90, 110});
    // Panel 4 stands beside position 4, where output 4 (index 3) shows its full range.
    CSliderDlg& panel = m_pPage->SliderPanel(4);
    EXPECT_EQ(panel.GetValue(), 70);
    Click(panel.UpButton());
    Pump();
    EXPECT_EQ(ModelDelays(), (Delays{10, 30, 50, 71, 90, 110}));
    EXPECT_EQ(Spin(4)->GetPos(), 71);
    panel.SetValue(199);
    Pump();
    EXPECT_EQ(ModelDelays(), (Delays{10, 30, 50, 71, 90, 110})) << "the page's own setting reports nothing";
    Click(panel.UpButton());
    Pump();
    EXPECT_EQ(ModelDelays(), (Delays{10, 30, 50, 200, 90, 110}));
    EXPECT_EQ(Spin(4)->GetPos(), 200);

    // A linked pair: the panel moves its own subwoofer only.
    Click(Toggle(6811));
    Click(m_pPage->SliderPanel(3).DownButton());
    Pump();
    EXPECT_EQ(ModelDelays(), (Delays{10, 30, 50, 200, 89, 110}));
    ExpectShownDelays();

    // A panel whose position has no channel, and a position whose channel moved away, change
    // nothing; neither does a slot outside 1..6.
    g_SpeakerMap.channelType[3] = 0;
    m_pPage->RefreshAllChannels();
    m_pPage->OnDelaySliderChanged(4, 5);
    m_pPage->OnDelaySliderChanged(1, 5);
    m_pPage->OnDelaySliderChanged(7, 5);
    Spin(4)->SetPos(9);
    m_pPage->OnDelayPosition(4);
    EXPECT_EQ(ModelDelays(), (Delays{10, 30, 50, 200, 89, 110}));
}

// A step of a linked group goes out as each member's own record and arrives at the processor.
class OutputDelaysDeviceTest : public LinkedProgramTest {};

TEST_F(OutputDelaysDeviceTest, ALinkedStepArrivesAtTheDeviceForEveryMember)
{
    // Front left and right midrange and woofer, left and right subwoofer: no tweeters to correct.
    m_Device.SetChannelTypes({2, 3, 8, 9, 22, 23, 0, 0});
    m_Bus.Plug(&m_Device);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Online());
    QApplication::setActiveWindow(View().window());
    COutputDlg& page = View().OutputPage();
    CKTV_Data& data = *View().Data();
    const auto deviceDelays = [&] {
        const DeviceSimulator::Scene scene = m_Device.GetScene(0);
        SceneImage image;
        std::copy(scene.begin(), scene.end(), image.begin());
        CKTV_Data device;
        device.LoadFromScene(image, 0);
        Delays delays;
        for (int c = 0; c < 6; ++c) delays.push_back(device.GetOutput(c)->GetDelay());
        return delays;
    };
    const Delays start = {10, 20, 30, 40, 50, 60};
    for (int c = 0; c < 6; ++c) data.GetOutput(c)->SetDelay(start[c]);
    page.RefreshAllChannels();
    ASSERT_TRUE(RunUntil([&] { return deviceDelays() == start && page.isEnabled() && !g_bTransferActive; }));

    QTest::mouseClick(page.Control(6811), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(DelayGroupState(SPK_GROUP_SUB), 1);
    CNumEdit* left = page.DelayFieldOf(4).pEdit;
    ASSERT_EQ(left, page.Control(6012));
    left->setFocus();
    CSpinBtn* overlay = left->StepButton();
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(overlay->width() - 3, overlay->height() / 2));

    const Delays after = {10, 20, 30, 40, StepDelayCm(50, 1), StepDelayCm(60, 1)};
    EXPECT_TRUE(RunUntil([&] { return deviceDelays() == after; }));
    EXPECT_EQ(page.SliderPanel(3).GetValue(), after[4]);
    EXPECT_EQ(page.SliderPanel(6).GetValue(), after[5]);
    // The rest of both outputs' blocks is the program's as well.
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    const DeviceSimulator::Scene live = m_Device.GetScene(0);
    for (int c : {4, 5})
        EXPECT_EQ(0, std::memcmp(live.data() + OutputBlockOffset(c), g_LiveScene.data() + OutputBlockOffset(c),
                                 kOutputBlockSize))
            << c;
}

}  // namespace
