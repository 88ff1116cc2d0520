#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QTest>

#include <memory>

#include "../LayoutRelations.h"
#include "ViewWorkerFixture.h"
#include "app/MessageBox.h"
#include "app/UiState.h"
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ComBoxBtn.h"
#include "controls/NumEdit.h"
#include "link/LinkReset.h"
#include "model/ChannelClipboard.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/ModelState.h"
#include "pages/OutRoute_Dlg.h"
#include "pages/OutputDlg.h"
#include "pages/OutputPageLayout.h"
#include "res/OutputPageFaces.h"
#include "res/SkinCatalogue.h"

namespace {

using namespace OutputPageIds;

// Answers every box with its first button (Yes, OK) and keeps the texts.
class YesBoxes : public IMessageBoxPresenter {
public:
    YesBoxes() { SetMessageBoxPresenter(this); }
    ~YesBoxes() override { SetMessageBoxPresenter(nullptr); }
    void Present(CMessageBox& box) override
    {
        texts.push_back(box.TextStatic()->text());
        if (answerYes)
            box.OnOK();
        else
            box.OnCancel();
    }
    std::vector<QString> texts;
    bool answerYes = true;
};

// A page over a model of its own, as the view holds it, and what it is posted.
class OutputPageTest : public testing::Test, public MessageTarget {
protected:
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        ResetUiState();
        m_pPage = std::make_unique<COutputDlg>();
        m_pPage->AttachModel(&m_Model);
        m_pPage->ApplyLanguage();
        m_pPage->RefreshAllChannels();
        m_pPage->show();
    }
    void TearDown() override
    {
        m_pPage.reset();
        g_bChinese = 0;
    }
    intptr_t OnMessage(unsigned, uintptr_t, intptr_t) override { return 0; }

    COutRoute_Dlg& Strip(int i) { return m_pPage->Strip(i); }
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void Pump()
    {
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    }

    CKTV_Data m_Model;
    std::unique_ptr<COutputDlg> m_pPage;
};

LayoutControls PageControls(const COutputDlg& page)
{
    LayoutControls controls(page.Controls().begin(), page.Controls().end());
    for (QWidget* panel : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (dynamic_cast<COutRoute_Dlg*>(panel) || dynamic_cast<CSliderDlg*>(panel) ||
            dynamic_cast<CLoadSaveDlg*>(panel))
            controls[90000 + static_cast<int>(controls.size())] = panel;
    return controls;
}

// The current output picks the variant: outputs 5 and 6 have eight bands and their own art.
TEST_F(OutputPageTest, BothVariantsKeepEveryControlInsideWithoutOverlapsInBothLanguages)
{
    struct Case {
        int output;
        int chinese;
        int background;
        int shownBands;
    };
    const Case cases[] = {{0, 0, OutputPageFaces::kBackEn, 10},
                          {3, 1, OutputPageFaces::kBackCn, 10},
                          {4, 0, OutputPageFaces::kBackEn56, 8},
                          {5, 1, OutputPageFaces::kBackCn56, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        g_bChinese = c.chinese;
        m_pPage->ApplyLanguage();
        PostMessage(m_pPage->Port(), WM_SELECT_OUTPUT, c.output, 0);
        Pump();
        EXPECT_EQ(m_pPage->BackgroundId(), c.background);
        ExpectLayoutRelations(*m_pPage, PageControls(*m_pPage), {{IDC_POLARITY_NORMAL, IDC_POLARITY_INVERTED}});
        ExpectFacesHaveRecipes(*m_pPage);
        int shown = 0;
        for (int b = 0; b < 10; ++b) shown += m_pPage->Control(5000 + b)->isVisibleTo(m_pPage.get());
        EXPECT_EQ(shown, c.shownBands);
        for (int i = 0; i < 6; ++i) {
            ExpectLayoutRelations(Strip(i), {{2815, Strip(i).Button(2815)},
                                             {2845, Strip(i).Button(2845)},
                                             {4001, Strip(i).Button(4001)},
                                             {1001, Strip(i).Button(1001)},
                                             {4002, Strip(i).LevelEdit()},
                                             {2844, Strip(i).Button(2844)},
                                             {4005, Strip(i).LevelSlider()},
                                             {2843, Strip(i).Button(2843)},
                                             {2862, Strip(i).Button(2862)},
                                             {2863, Strip(i).Button(2863)}});
            // Only outputs 5 and 6 mix the inputs.
            EXPECT_EQ(Strip(i).Button(2862)->isVisibleTo(&Strip(i)), i >= 4);
            EXPECT_EQ(Strip(i).Button(2863)->isVisibleTo(&Strip(i)), i >= 4);
            ExpectFacesHaveRecipes(Strip(i));
        }
        EXPECT_TRUE(Strip(c.output).IsSelected());
    }
}

TEST_F(OutputPageTest, StripsSitAtTheirPitchAndBandColumnsAlign)
{
    const int w = Strip(1).width();
    EXPECT_EQ(Strip(0).x(), 330);
    for (int i = 1; i < 6; ++i) EXPECT_EQ(Strip(i).x(), 332 + (w + 4) * i) << i;
    for (int b = 0; b < 10; ++b) {
        const int x = m_pPage->Control(5200 + b)->x();
        EXPECT_EQ(m_pPage->Control(4500 + b)->x(), x) << b;
        EXPECT_EQ(m_pPage->Control(5000 + b)->x(), x) << b;
        EXPECT_EQ(m_pPage->Control(5280 + b)->x(), x) << b;
    }
    // The graphic layout shows its gain picture over the rows it frees, the fields still inside.
    m_pPage->SetGraphicEqLayout(1);
    EXPECT_FALSE(m_pPage->Control(5200)->isVisibleTo(m_pPage.get()));
    EXPECT_TRUE(m_pPage->Control(IDC_GEQ_PICTURE)->isVisibleTo(m_pPage.get()));
    ExpectLayoutRelations(*m_pPage, PageControls(*m_pPage), {{IDC_POLARITY_NORMAL, IDC_POLARITY_INVERTED}});
}

TEST_F(OutputPageTest, EnterTabAndEscapeNeverCloseThePage)
{
    auto* field = static_cast<CNumEdit*>(m_pPage->Control(5000));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        field->setFocus();
        QTest::keyClick(field, key);
        Pump();
        EXPECT_TRUE(m_pPage->isVisible());
    }
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_TRUE(m_pPage->isVisible());
}

TEST_F(OutputPageTest, StripEditsReachTheModelWithMarksWhileOnline)
{
    g_bOnline = 1;
    CKTV_OutData* out = m_Model.GetOutput(4);
    const int level = out->GetLevel();
    Click(Strip(4).Button(2844));  // one step down
    EXPECT_EQ(out->GetLevel(), level - 1);
    EXPECT_EQ(Strip(4).LevelSlider()->GetPos(), level - 1);
    EXPECT_NE(out->GetBasicChanged(), 0);

    out->SetBasicChanged(0);
    const int on = out->GetOn();
    Click(Strip(4).Button(1001));
    EXPECT_EQ(out->GetOn(), !on);
    EXPECT_EQ(Strip(4).Button(1001)->GetCheck(), !on);
    EXPECT_NE(out->GetBasicChanged(), 0);

    const int polarity = out->GetPolarity();
    Click(Strip(4).Button(4001));
    EXPECT_EQ(out->GetPolarity(), !polarity);

    // Shares: output 5's Mono takes the left input, Stereo both halves; the scene bytes follow.
    Click(Strip(4).Button(2862));
    EXPECT_EQ(out->GetLeftRatio(), 100);
    EXPECT_EQ(out->GetRightRatio(), 0);
    EXPECT_NE(out->GetMixChanged(), 0);
    Click(Strip(5).Button(2862));
    EXPECT_EQ(m_Model.GetOutput(5)->GetLeftRatio(), 0);
    EXPECT_EQ(m_Model.GetOutput(5)->GetRightRatio(), 100);
    Click(Strip(4).Button(2863));
    EXPECT_EQ(out->GetLeftRatio(), 50);
    EXPECT_EQ(out->GetRightRatio(), 50);
    const size_t mix = OutputBlockOffset(4) + CKTV_OutData::kMixRecord * kRecordSize;
    EXPECT_EQ(g_LiveScene[mix + 2], 50);
    EXPECT_EQ(g_LiveScene[mix + 3], 50);
    EXPECT_TRUE(Strip(4).Button(2863)->GetCheck());
    EXPECT_FALSE(Strip(4).Button(2862)->GetCheck());
}

TEST_F(OutputPageTest, LevelRaisedOnAnOffOutputSwitchesItOnAndPartnersFollow)
{
    CKTV_OutData* out = m_Model.GetOutput(0);
    out->SetOn(0);
    out->SetLevel(300);
    g_LinkGroups[0] = g_LinkGroups[1] = 7;
    m_pPage->RefreshAllChannels();
    Click(Strip(0).Button(2843));
    EXPECT_EQ(out->GetLevel(), 301);
    EXPECT_EQ(out->GetOn(), 1);
    EXPECT_TRUE(Strip(0).Button(1001)->GetCheck());
    EXPECT_EQ(Strip(1).LevelSlider()->GetPos(), m_Model.GetOutput(1)->GetLevel());
    // The ends: the down key at 0 changes nothing.
    out->SetLevel(0);
    m_pPage->RefreshAllChannels();
    Click(Strip(0).Button(2844));
    EXPECT_EQ(out->GetLevel(), 0);
    EXPECT_EQ(Strip(0).LevelEdit()->text(), QStringLiteral("OFF"));
}

TEST_F(OutputPageTest, TheChannelButtonSelectsTheCurrentOutput)
{
    Click(Strip(2).Button(2815));
    Pump();
    EXPECT_EQ(g_CurOutput, 2);
    EXPECT_TRUE(Strip(2).IsSelected());
    EXPECT_FALSE(Strip(0).IsSelected());
    EXPECT_TRUE(Strip(2).Button(2815)->GetCheck());
    Click(Strip(4).Button(2815));
    Pump();
    EXPECT_EQ(g_CurOutput, 4);
    EXPECT_EQ(m_pPage->BackgroundId(), OutputPageFaces::kBackEn56);
}

// What the strips post to the page, seen by a stand-in page port.
class StripPostTest : public OutputPageTest {
protected:
    void SetUp() override
    {
        OutputPageTest::SetUp();
        g_ChannelClipboard.Clear();
    }
};

TEST_F(StripPostTest, CtrlCAndCtrlVCopyAndPasteWithoutChangingTheCurrentOutput)
{
    YesBoxes boxes;
    Strip(1).LevelEdit()->setFocus();
    QTest::keyClick(Strip(1).LevelEdit(), Qt::Key_C, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(g_ChannelClipboard.source, 1);
    // Pasting onto the source itself does nothing.
    QTest::keyClick(Strip(1).LevelEdit(), Qt::Key_V, Qt::ControlModifier);
    Pump();
    EXPECT_TRUE(boxes.texts.empty());
    QTest::keyClick(Strip(3).LevelEdit(), Qt::Key_V, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("Whether copy CH2 data to CH4"));
    EXPECT_EQ(g_CurOutput, 0);
    EXPECT_EQ(g_ChannelClipboard.source, 1);  // can be pasted again elsewhere
}

TEST_F(StripPostTest, ThePasteMenuIsOffUntilACopyAndPastingOntoALinkedOutputIsRefused)
{
    YesBoxes boxes;
    auto menu = Strip(2).BuildCopyPasteMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Copy"));
    EXPECT_FALSE(menu->actions()[1]->isEnabled());
    Strip(0).OnMenuItem(COutRoute_Dlg::kCopyItem);
    EXPECT_TRUE(Strip(2).BuildCopyPasteMenu()->actions()[1]->isEnabled());

    g_LinkGroups[2] = g_LinkGroups[3] = 5;
    g_SpeakerMap.channelType[2] = SPK_REAR_L_FULL;
    Strip(2).OnMenuItem(COutRoute_Dlg::kPasteItem);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("RL-Full is linked; channel copy is not allowed"));
    Pump();
    EXPECT_EQ(g_CurOutput, 0);

    // From the menu an accepted paste makes the destination current; a No changes nothing.
    for (int i = 0; i < 6; ++i) g_LinkGroups[i] = 10 + i;
    boxes.answerYes = false;
    Strip(2).OnMenuItem(COutRoute_Dlg::kPasteItem);
    Pump();
    EXPECT_EQ(g_CurOutput, 0);
    boxes.answerYes = true;
    Strip(2).OnMenuItem(COutRoute_Dlg::kPasteItem);
    Pump();
    EXPECT_EQ(g_CurOutput, 2);
}

TEST_F(StripPostTest, TheTypeMenuShowsTheChannelsOwnTypeCheckedAndOthersUsedGreyed)
{
    g_SpeakerMap.channelType[0] = SPK_FRONT_L_FULL;
    g_SpeakerMap.channelType[1] = SPK_FRONT_R_FULL;
    SelectSpeakerType(SPK_FRONT_L_FULL, 0);
    SelectSpeakerType(SPK_FRONT_R_FULL, 1);
    QMenu* menu = Strip(0).PrepareTypeMenu();
    const auto item = [menu](int type) {
        std::function<QAction*(QMenu*)> find = [&](QMenu* m) -> QAction* {
            for (QAction* a : m->actions()) {
                if (a->menu()) {
                    if (QAction* f = find(a->menu())) return f;
                } else if (a->data().toInt() == 4100 + type) {
                    return a;
                }
            }
            return nullptr;
        };
        return find(menu);
    };
    EXPECT_TRUE(item(SPK_FRONT_L_FULL)->isChecked());
    EXPECT_TRUE(item(SPK_FRONT_L_FULL)->isEnabled());
    EXPECT_TRUE(item(SPK_FRONT_R_FULL)->isChecked());
    EXPECT_FALSE(item(SPK_FRONT_R_FULL)->isEnabled());
    EXPECT_EQ(g_SpeakerMap.channelType[0], SPK_FRONT_L_FULL);  // the map is as it was
}

// The strip's edits go out through the real link worker and arrive at the simulated processor.
using OutputStripDeviceTest = ViewWorkerFixture;

TEST_F(OutputStripDeviceTest, LevelPolarityAndSharesArriveAtTheDevice)
{
    g_bOnline = 1;
    COutputDlg& page = View().OutputPage();
    page.RefreshAllChannels();
    COutRoute_Dlg& strip = page.Strip(4);
    QTest::mouseClick(strip.Button(2844), Qt::LeftButton);
    QTest::mouseClick(strip.Button(4001), Qt::LeftButton);
    QTest::mouseClick(strip.Button(2862), Qt::LeftButton);
    CKTV_OutData* out = View().Data()->GetOutput(4);
    m_pWorker->StartTransfers();
    const auto device = [&] {
        const DeviceSimulator::Scene scene = m_Device.GetScene(0);
        SceneImage image;
        std::copy(scene.begin(), scene.end(), image.begin());
        auto model = std::make_unique<CKTV_Data>();
        model->LoadFromScene(image, 0);
        return model;
    };
    ASSERT_TRUE(PumpUntil([&] {
        const auto d = device();
        const CKTV_OutData* o = d->GetOutput(4);
        return o->GetLevel() == out->GetLevel() && o->GetPolarity() == out->GetPolarity() && o->GetLeftRatio() == 100 &&
               o->GetRightRatio() == 0;
    }));
}

}  // namespace

// A delay slider panel reports its slot and value to its parent, also at an end; SetValue is silent.
class SliderPanelTest : public testing::Test {
protected:
    struct Parent : QWidget, MessageTarget {
        std::vector<std::pair<int, int>> reports;
        intptr_t OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override
        {
            if (message == WM_DELAY_SLIDER_CHANGED)
                reports.emplace_back(static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        }
    };
    void SetUp() override
    {
        m_pPanel = new CSliderDlg(&m_Parent);
        m_pPanel->OnInitDialog();
        m_pPanel->SetSlot(4);
        m_Parent.show();
    }
    std::vector<std::pair<int, int>> Reports()
    {
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
        std::vector<std::pair<int, int>> out;
        out.swap(m_Parent.reports);
        return out;
    }
    Parent m_Parent;
    CSliderDlg* m_pPanel = nullptr;
};

TEST_F(SliderPanelTest, StepsReportTheSlotAndValueEvenAtAnEnd)
{
    using Reports_ = std::vector<std::pair<int, int>>;
    QTest::mouseClick(m_pPanel->DownButton(), Qt::LeftButton);
    EXPECT_EQ(Reports(), (Reports_{{4, 0}}));
    m_pPanel->SetValue(120);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(m_pPanel->Slider()->GetPos(), 120);
    QTest::mouseClick(m_pPanel->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Reports(), (Reports_{{4, 121}}));
    m_pPanel->SetValue(259);
    QTest::mouseClick(m_pPanel->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Reports(), (Reports_{{4, 259}}));
}

namespace {

TEST_F(OutputPageTest, ALanguageSwitchKeepsTheListSelectionsAndASixDbSlopeHasNoFamily)
{
    auto* family = dynamic_cast<CComBoxBtn*>(m_pPage->Control(IDC_LPF_FAMILY));
    auto* slope = dynamic_cast<CComBoxBtn*>(m_pPage->Control(IDC_LPF_SLOPE));
    family->SetCurSel(1);
    slope->SetCurSel(3);
    EXPECT_EQ(family->ShownText(), QStringLiteral("Bessel"));
    g_bChinese = 1;
    m_pPage->ApplyLanguage();
    EXPECT_EQ(family->GetCurSel(), 1);
    EXPECT_EQ(family->ShownText(), QStringLiteral("贝塞尔"));
    EXPECT_EQ(slope->GetCurSel(), 3);
    m_pPage->EnableFamilyList(0, *family);
    EXPECT_EQ(family->ShownText(), QStringLiteral("NULL"));
    m_pPage->EnableFamilyList(2, *family);
    EXPECT_EQ(family->ShownText(), QStringLiteral("贝塞尔"));
}

}  // namespace
