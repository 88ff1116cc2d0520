/*
 * Drives the output page's widgets with simulated clicks, keys and posted messages, then compares
 * what the widgets show with the model, the live scene bytes and the painted art. Most checks run
 * on a page over its own model; the device tests go through the view and link worker and decode
 * what the simulated processor holds. The tests share globals such as the current output,
 * language, link groups, clipboard and online flag, so the fixtures reset them. A posted message
 * is handled when the event loop runs, and a device edit arrives at the worker's pace, so checks
 * come after a pump or a wait.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <memory>

#include "../LayoutRelations.h"
#include "BoxTexts.h"
#include "DialogScript.h"
#include "OutputPageSetup.h"
#include "ViewWorkerFixture.h"
#include "app/UiState.h"
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ChEnEdit.h"
#include "controls/ComBoxBtn.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "dialogs/SaveDlg.h"
#include "link/LinkReset.h"
#include "model/Bytes.h"
#include "model/ChannelClipboard.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/ModelState.h"
#include "pages/OutRoute_Dlg.h"
#include "pages/OutputDlg.h"
#include "pages/OutputPageArt.h"
#include "pages/OutputPageLayout.h"
#include "res/OutputPageFaces.h"
#include "res/SkinCatalogue.h"
#include "ui/MessageBox.h"

namespace {

using namespace OutputPageIds;

// Answers every box with its first button (Yes, OK) and keeps the texts.
class YesBoxes : public IMessageBoxPresenter {
public:
    // The object's lifetime is the period in which it answers: the constructor installs it as the
    // presenter and the destructor removes it. It therefore has to be created before the click or
    // key that may raise a box.
    YesBoxes() { SetMessageBoxPresenter(this); }
    ~YesBoxes() override { SetMessageBoxPresenter(nullptr); }
    // Answers inside the call, so the code that raised the box carries on at once and no test has
    // to click it away. The text is kept whichever answer is given, which lets a test count boxes
    // it declined.
    void Present(CMessageBox& box) override
    {
        texts.push_back(box.TextStatic()->text());
        if (answerYes)
            box.OnOK();
        else
            box.OnCancel();
    }
    std::vector<QString> texts;
    // Read at each box, so a test can switch from No to Yes between two pastes with the same
    // presenter.
    bool answerYes = true;
};

// A page over a model of its own, as the view holds it, and what it is posted.
class OutputPageTest : public testing::Test, public MessageTarget {
protected:
    // The global state is reset before the page opens over the model, so the page does not open on
    // links, types or a current output left by an earlier test.
    void SetUp() override
    {
        ResetModelState();
        ResetLinkState();
        ResetUiState();
        m_pPage = OpenOutputPage(m_Model);
    }
    // The page goes first, while the model it was opened on still exists. The language is a global
    // that several tests switch, and it goes back to English for the tests that compare English
    // texts.
    void TearDown() override
    {
        m_pPage.reset();
        g_bChinese = 0;
    }
    intptr_t OnMessage(unsigned, uintptr_t, intptr_t) override { return 0; }

    COutRoute_Dlg& Strip(int i) { return m_pPage->Strip(i); }
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // A posted message is merely queued, so a check straight after PostMessage would still see the
    // old state. Several rounds leave room for a handler that posts a further message.
    static void Pump()
    {
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    }

    // Declared before the page, so that it is destroyed after it: members are destroyed in reverse
    // order of declaration.
    CKTV_Data m_Model;
    std::unique_ptr<COutputDlg> m_pPage;
};

// Joins the page's own controls with the panels lying directly on it, so that one layout check
// covers both. Panels get made-up keys from 90000 plus the current map size. The size grows with
// each insertion, so the keys differ: with 200 controls the first panel gets 90200 and the next
// 90201. Widgets inside a panel are left out, since they lie within their panel's area by design.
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
    // Outputs on both sides of the variant border (index 4) are paired with both languages, which
    // gives four different backgrounds. The last column is the number of band fields left visible.
    const Case cases[] = {{0, 0, OutputPageFaces::kBackEn, 10},
                          {3, 1, OutputPageFaces::kBackCn, 10},
                          {4, 0, OutputPageFaces::kBackEn56, 8},
                          {5, 1, OutputPageFaces::kBackCn56, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        g_bChinese = c.chinese;
        // The language is applied before the output is selected, so the background checked below
        // results from both. The selection is posted, hence the pump before the first check.
        m_pPage->ApplyLanguage();
        PostMessage(m_pPage->Port(), WM_SELECT_OUTPUT, c.output, 0);
        Pump();
        EXPECT_EQ(m_pPage->BackgroundId(), c.background);
        // The two polarity pictures take turns and are never both shown after a click on the
        // polarity button, so they are handed to the layout check as a pair.
        ExpectLayoutRelations(*m_pPage, PageControls(*m_pPage), {{IDC_POLARITY_NORMAL, IDC_POLARITY_INVERTED}});
        ExpectFacesHaveRecipes(*m_pPage);
        int shown = 0;
        // isVisibleTo asks whether the field would show if the page did, so the count does not
        // depend on the page's own window being shown. Each true adds one.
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

// The page keeps its art drawn once per layout; what it paints is always the art of the output
// and language shown now, also after a language switch and back.
TEST_F(OutputPageTest, ItPaintsTheArtOfTheShownLayoutInThePresentLanguage)
{
    // Draws the expected picture afresh, without the page. It reads the current output when
    // called, so it has to be called after the selection has been pumped.
    const auto art = [] {
        QImage image(OutputPageFaces::kPageSize, QImage::Format_RGB32);
        QPainter p(&image);
        PaintOutputPageArt(p, g_CurOutput >= 4);
        return image;
    };
    // Both sides are brought to the same pixel format, because QImage's comparison also takes the
    // format into account.
    const auto painted = [this] { return m_pPage->Background().toImage().convertToFormat(QImage::Format_RGB32); };
    m_pPage->show();
    struct Step {
        int chinese, output;
    };
    // The order matters: output 1 in English comes back after the eight-band art, then the
    // language changes on the same output, then the variant changes in Chinese, then the language
    // changes back on output 6. A stale picture kept from any earlier step would differ from the
    // fresh drawing.
    const Step steps[] = {{0, 0}, {0, 4}, {0, 0}, {1, 0}, {1, 5}, {0, 5}, {0, 1}};
    QImage english;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.chinese << " " << s.output);
        if (g_bChinese != s.chinese) {
            g_bChinese = s.chinese;
            m_pPage->ApplyLanguage();
        }
        PostMessage(m_pPage->Port(), WM_SELECT_OUTPUT, s.output, 0);
        Pump();
        EXPECT_EQ(painted(), art());
        // Kept from the English steps on output 1, which come before the Chinese one. The
        // inequality below proves that the switch changed the picture; without it, two equally
        // stale images would pass the comparison above.
        if (!s.chinese && s.output == 0) english = painted();
        if (s.chinese && s.output == 0) {
            EXPECT_NE(painted(), english);
        }
    }
    // grab() paints the child controls too, so the whole image cannot equal the bare art. One
    // pixel in the corner shows that the background really reaches the screen.
    const QImage shot = m_pPage->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.pixelColor(2, 2), art().pixelColor(2, 2));
}

TEST_F(OutputPageTest, StripsSitAtTheirPitchAndBandColumnsAlign)
{
    const int w = Strip(1).width();
    // The first strip stands two pixels left of the row's formula, which would give 332 for index
    // 0, so it is checked apart. For a strip width of 100 the others would start at 436, 540, 644
    // and so on.
    EXPECT_EQ(Strip(0).x(), 330);
    for (int i = 1; i < 6; ++i) EXPECT_EQ(Strip(i).x(), 332 + (w + 4) * i) << i;
    // The row from 5200 gives the reference, and the three other rows must share its x for the
    // same band. Moving one field of a column without the others fails here.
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

// Every value a field can hold fits it whole, in each delay unit: a field that scrolls its text
// shows "16000" as ".6000".
TEST_F(OutputPageTest, EveryFieldShowsItsWidestValueWhole)
{
    // The unit changes the text a delay field shows for the same position, so the widths are
    // measured again for each unit.
    for (int unit = 1; unit <= 3; ++unit) {
        m_pPage->SetDelayUnit(unit);
        for (const auto& [id, control] : m_pPage->Controls()) {
            // Fields are reached through their spin, which knows the range. Controls that are not
            // spins, and spins without a field, are passed over.
            auto* spin = dynamic_cast<CNumSpin*>(control);
            CNumEdit* field = spin ? spin->GetBuddy() : nullptr;
            if (!field) continue;
            int lower = 0, upper = 0;
            spin->GetRange32(lower, upper);
            // The walk below moves the spin through its range; the position is put back afterwards
            // so that the next unit starts from the same page.
            const int before = spin->GetPos();
            int widest = 0;
            QString widestText;
            // Short ranges take every value; long ones (frequencies) their ends.
            for (int v = lower; v <= upper; v = upper - lower > 400 && v < upper ? upper : v + 1) {
                // SetPos also rewrites the buddy's text, which is what gets measured. A range of 0
                // to 259 is walked value by value. A range of 20 to 20000 exceeds the limit of
                // 400, so v goes from 20 straight to 20000, and then to 20001, which ends the
                // loop.
                spin->SetPos(v);
                const int w = QFontMetrics(field->font()).horizontalAdvance(field->text());
                if (w > widest) widest = w, widestText = field->text();
            }
            spin->SetPos(before);
            // A line edit keeps two pixels each side and one for the cursor.
            EXPECT_LE(widest + 5, field->width())
                << "field " << field->ControlId() << " unit " << unit << ": " << widestText.toStdString();
        }
    }
}

TEST_F(OutputPageTest, EnterTabAndEscapeNeverCloseThePage)
{
    auto* field = static_cast<CNumEdit*>(m_pPage->Control(5000));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        // Focus is set again for each key, since the key before it may have moved it elsewhere.
        field->setFocus();
        QTest::keyClick(field, key);
        Pump();
        EXPECT_TRUE(m_pPage->isVisible());
    }
    field->setFocus();
    // Escape takes the focus out of the field and goes no further. In a plain QDialog the key
    // would reject the dialog, so the page has to stay visible here.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_TRUE(m_pPage->isVisible());
}

TEST_F(OutputPageTest, StripEditsReachTheModelWithMarksWhileOnline)
{
    // The test checks the change marks left by edits made online, so the flag is set before the
    // first click.
    g_bOnline = 1;
    CKTV_OutData* out = m_Model.GetOutput(4);
    const int level = out->GetLevel();
    Click(Strip(4).Button(2844));  // one step down
    EXPECT_EQ(out->GetLevel(), level - 1);
    EXPECT_EQ(Strip(4).LevelSlider()->GetPos(), level - 1);
    EXPECT_NE(out->GetBasicChanged(), 0);

    // The mark from the level step is cleared by hand; otherwise the check after the next click
    // would pass on the old mark.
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
    // Mono on output 6 is the mirror of Mono on output 5: it takes the right input alone, so the
    // shares are 0 and 100 instead of 100 and 0.
    Click(Strip(5).Button(2862));
    EXPECT_EQ(m_Model.GetOutput(5)->GetLeftRatio(), 0);
    EXPECT_EQ(m_Model.GetOutput(5)->GetRightRatio(), 100);
    Click(Strip(4).Button(2863));
    EXPECT_EQ(out->GetLeftRatio(), 50);
    EXPECT_EQ(out->GetRightRatio(), 50);
    // The shares live in the mix record, found by counting whole records from the start of the
    // output's block. Its third and fourth bytes hold them. The bytes are read straight from the
    // live scene, so this fails if an edit reaches the model but not the scene.
    const size_t mix = OutputBlockOffset(4) + CKTV_OutData::kMixRecord * kRecordSize;
    EXPECT_EQ(g_LiveScene[mix + 2], 50);
    EXPECT_EQ(g_LiveScene[mix + 3], 50);
    // The two share buttons exclude each other: choosing Stereo has to release the Mono button
    // pressed before.
    EXPECT_TRUE(Strip(4).Button(2863)->GetCheck());
    EXPECT_FALSE(Strip(4).Button(2862)->GetCheck());
}

TEST_F(OutputPageTest, LevelRaisedOnAnOffOutputSwitchesItOnAndPartnersFollow)
{
    CKTV_OutData* out = m_Model.GetOutput(0);
    out->SetOn(0);
    out->SetLevel(300);
    // Outputs with the same group number are linked. The number itself is free; 7 merely has to be
    // the same in both places.
    g_LinkGroups[0] = g_LinkGroups[1] = 7;
    // The values above were written to the model directly, so the strips are refreshed before the
    // click steps from them.
    m_pPage->RefreshAllChannels();
    Click(Strip(0).Button(2843));
    EXPECT_EQ(out->GetLevel(), 301);
    EXPECT_EQ(out->GetOn(), 1);
    EXPECT_TRUE(Strip(0).Button(1001)->GetCheck());
    // The partner's slider is held against the partner's own model level, not against 301, so the
    // check is that strip and model agree.
    EXPECT_EQ(Strip(1).LevelSlider()->GetPos(), m_Model.GetOutput(1)->GetLevel());
    // The ends: the down key at 0 changes nothing.
    out->SetLevel(0);
    m_pPage->RefreshAllChannels();
    Click(Strip(0).Button(2844));
    EXPECT_EQ(out->GetLevel(), 0);
    // Level 0 is shown as a word, not as a number, and the refused step leaves it standing.
    EXPECT_EQ(Strip(0).LevelEdit()->text(), QStringLiteral("OFF"));
}

TEST_F(OutputPageTest, TheMuteMessageTogglesThatOutputAndItsOnButtonOnly)
{
    m_Model.GetOutput(2)->SetOn(1);
    m_Model.GetOutput(3)->SetOn(1);
    m_pPage->RefreshAllChannels();
    // The message carries the zero-based output, so 2 is the third strip. PostMessage merely
    // reports that the message was queued; the toggle happens in the pump.
    ASSERT_TRUE(PostMessage(m_pPage->Port(), WM_TOGGLE_OUTPUT_MUTE, 2, 0));
    Pump();
    EXPECT_EQ(m_Model.GetOutput(2)->GetOn(), 0);
    EXPECT_FALSE(Strip(2).Button(1001)->GetCheck());
    EXPECT_EQ(m_Model.GetOutput(3)->GetOn(), 1);
    ASSERT_TRUE(PostMessage(m_pPage->Port(), WM_TOGGLE_OUTPUT_MUTE, 2, 0));
    Pump();
    EXPECT_EQ(m_Model.GetOutput(2)->GetOn(), 1);
    EXPECT_TRUE(Strip(2).Button(1001)->GetCheck());
    // A channel outside the six changes nothing.
    ASSERT_TRUE(PostMessage(m_pPage->Port(), WM_TOGGLE_OUTPUT_MUTE, 6, 0));
    Pump();
}

TEST_F(OutputPageTest, TheChannelButtonSelectsTheCurrentOutput)
{
    Click(Strip(2).Button(2815));
    Pump();
    EXPECT_EQ(g_CurOutput, 2);
    EXPECT_TRUE(Strip(2).IsSelected());
    EXPECT_FALSE(Strip(0).IsSelected());
    EXPECT_TRUE(Strip(2).Button(2815)->GetCheck());
    // Going from output 3 to output 5 crosses into the eight-band variant, so this selection also
    // has to change the background.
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
        // The clipboard is global and would otherwise carry a copy from an earlier test, which
        // would enable Paste before this test copies anything.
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
    // The source is a zero-based index: 1 is the channel that the question below calls CH2, and
    // index 3 is its CH4.
    EXPECT_EQ(g_ChannelClipboard.source, 1);
    // Pasting onto the source itself does nothing.
    QTest::keyClick(Strip(1).LevelEdit(), Qt::Key_V, Qt::ControlModifier);
    Pump();
    EXPECT_TRUE(NoBoxShown(boxes.texts));
    QTest::keyClick(Strip(3).LevelEdit(), Qt::Key_V, Qt::ControlModifier);
    Pump();
    // One box for both pastes together: the paste onto the source asked nothing, and the one onto
    // CH4 asked once.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("Whether copy CH2 data to CH4"));
    EXPECT_EQ(g_CurOutput, 0);
    EXPECT_EQ(g_ChannelClipboard.source, 1);  // can be pasted again elsewhere
}

TEST_F(StripPostTest, ThePasteMenuIsOffUntilACopyAndPastingOntoALinkedOutputIsRefused)
{
    YesBoxes boxes;
    // The menu takes its enabled state from the clipboard when it is built, so it is built anew
    // after the copy below instead of being looked at again.
    auto menu = Strip(2).BuildCopyPasteMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Copy"));
    EXPECT_FALSE(menu->actions()[1]->isEnabled());
    Strip(0).OnMenuItem(COutRoute_Dlg::kCopyItem);
    EXPECT_TRUE(Strip(2).BuildCopyPasteMenu()->actions()[1]->isEnabled());

    // Outputs 3 and 4 now share a group number, which makes output 3 a linked destination. Its
    // type is set because the refusal names the speaker and not the channel number.
    g_LinkGroups[2] = g_LinkGroups[3] = 5;
    g_SpeakerMap.channelType[2] = SPK_REAR_L_FULL;
    Strip(2).OnMenuItem(COutRoute_Dlg::kPasteItem);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("RL-Full is linked; channel copy is not allowed"));
    Pump();
    EXPECT_EQ(g_CurOutput, 0);

    // From the menu an accepted paste makes the destination current; a No changes nothing.
    for (int i = 0; i < 6; ++i) g_LinkGroups[i] = 10 + i;
    // The numbers 10 to 15 differ for all six outputs, so none is linked and the paste gets as far
    // as the question.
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
        // Searches the submenus depth first for the entry whose data is 4100 plus the type. An
        // entry that opens a submenu is searched but not matched itself. It is a std::function
        // because the lambda has to call itself by name.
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
    // Both types are in use and therefore checked. The difference is in the enabled state: the
    // channel's own type stays selectable, while the one held by output 2 is greyed.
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
    // The three edits are made before transfers start, so they wait together and all have to go
    // out once the worker runs.
    QTest::mouseClick(strip.Button(2844), Qt::LeftButton);
    QTest::mouseClick(strip.Button(4001), Qt::LeftButton);
    QTest::mouseClick(strip.Button(2862), Qt::LeftButton);
    CKTV_OutData* out = View().Data()->GetOutput(4);
    m_pWorker->StartTransfers();
    // Decodes the processor's scene 0 into a fresh model on each call, so the comparison is
    // between values and shares no state with the program's own model.
    const auto device = [&] {
        const DeviceSimulator::Scene scene = m_Device.GetScene(0);
        SceneImage image;
        std::copy(scene.begin(), scene.end(), image.begin());
        auto model = std::make_unique<CKTV_Data>();
        model->LoadFromScene(image, 0);
        return model;
    };
    // Polls until all the values agree at the same moment, since the edits may arrive one after
    // another. The shares are compared with fixed numbers: Mono on output 5 means 100 and 0.
    ASSERT_TRUE(PumpUntil([&] {
        const auto d = device();
        const CKTV_OutData* o = d->GetOutput(4);
        return o->GetLevel() == out->GetLevel() && o->GetPolarity() == out->GetPolarity() && o->GetLeftRatio() == 100 &&
               o->GetRightRatio() == 0;
    }));
}

// A full read from the device brings its outputs onto the page; the strips and the page's own
// message switch the output shown.
TEST_F(OutputStripDeviceTest, AFullReadShowsTheDevicesOutputsOneAndFive)
{
    {
        CKTV_Data source;
        CKTV_OutData* one = source.GetOutput(0);
        one->GetBand(0)->SetType(FILTER_LOW_SHELF);
        one->GetBand(0)->SetSlope(2, false);
        one->GetBand(2)->SetFrequency(1250, false);
        one->GetBand(2)->SetGainCode(260);
        one->GetBand(3)->SetGainCode(150);
        one->GetBand(3)->SetBypass(true);
        one->GetHighPass()->SetFrequency(80, false);
        one->SetPolarity(1);
        CKTV_OutData* five = source.GetOutput(4);
        five->GetBand(7)->SetType(FILTER_HIGH_SHELF);
        five->GetBand(1)->SetFrequency(90, false);
        five->GetLowPass()->SetFrequency(5000, false);
        // WriteLiveImage writes into the global live scene, so the lock is held until the bytes
        // have been copied out. The enclosing block releases it before transfers start.
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        source.WriteLiveImage();
        DeviceSimulator::Scene scene;
        std::copy(g_LiveScene.begin(), g_LiveScene.end(), scene.begin());
        m_Device.SetScene(0, scene);
    }
    COutputDlg& page = View().OutputPage();
    View().ShowPage(1, 1);
    View().PresetOps().ReadPreset(0, 1);
    m_pWorker->StartTransfers();
    // The page takes input again once the transfer is over.
    ASSERT_TRUE(PumpUntil([&] {
        // An enabled button alone would not do, as it may still be enabled before the transfer
        // begins. The low pass of 5000 was set in the source model, so seeing it in the view's
        // model proves that the read has arrived.
        return page.Strip(4).Button(2815)->isEnabled() &&
               View().Data()->GetOutput(4)->GetLowPass()->GetFrequency() == 5000;
    }));
    // These helpers look the control up at each call, so they give the state at the moment of the
    // check.
    const auto text = [&](int id) { return dynamic_cast<CNumEdit*>(page.Control(id))->text(); };
    const auto checked = [&](int id) { return dynamic_cast<CBitButton*>(page.Control(id))->GetCheck(); };
    const auto shown = [&](int id) { return page.Control(id)->isVisibleTo(&page); };
    struct Field {
        int id;
        const char* text;
    };
    struct Case {
        int output;
        std::vector<Field> fields;
        std::vector<int> shownIds, hiddenIds, checkedIds;
    };
    // Ids are a row base plus the band: 5202 is the third band's frequency, 5002 its gain. Band 4
    // of output 1, stored with gain code 150 and bypass, is expected to read 0.0. The fields 4500
    // and 4507 are hidden because those bands are shelves, and 5208 and 5209 because output 5 has
    // eight bands.
    const Case cases[] = {
        {0,
         {{5202, "1250"}, {5002, "6.0"}, {5003, "0.0"}, {1004, "80Hz"}, {1005, "20000Hz"}},
         {2823, IDC_POLARITY_INVERTED, 5209},
         {4500, IDC_POLARITY_NORMAL, IDC_HPF_SLOPE_18},
         {IDC_POLARITY, 2818, IDC_HPF_ON}},
        {4,
         {{5201, "90"}, {1005, "5000Hz"}, {1004, "20Hz"}},
         {2825, IDC_POLARITY_NORMAL, IDC_HPF_SLOPE_18, IDC_LPF_SLOPE_24},
         {4507, 5208, 5209, 2823, IDC_POLARITY_INVERTED},
         {2822, 2820, IDC_LPF_ON}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        // Output 1 is shown already, so just the second case clicks. The wait covers both, since
        // the click leads to the selection through a posted message.
        if (c.output == 4) QTest::mouseClick(page.Strip(4).Button(2815), Qt::LeftButton);
        ASSERT_TRUE(PumpUntil([&] { return g_CurOutput == c.output; }));
        for (const Field& f : c.fields) EXPECT_EQ(text(f.id), QString::fromUtf8(f.text)) << f.id;
        for (int id : c.shownIds) EXPECT_TRUE(shown(id)) << id;
        for (int id : c.hiddenIds) EXPECT_FALSE(shown(id)) << id;
        for (int id : c.checkedIds) EXPECT_TRUE(checked(id)) << id;
        EXPECT_TRUE(page.Strip(c.output).IsSelected());
    }
    EXPECT_EQ(dynamic_cast<CXPButton*>(page.Control(5320 + 3))->IsOn(),
              View().Data()->GetOutput(4)->GetBand(3)->IsBypassed());

    // Back to output 1 by message: its bands and pictures return; the same output again changes nothing.
    PostMessage(page.Port(), WM_SELECT_OUTPUT, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(text(5202), QStringLiteral("1250"));
    EXPECT_TRUE(shown(5209));
    EXPECT_TRUE(shown(IDC_POLARITY_INVERTED));
    EXPECT_FALSE(shown(IDC_HPF_SLOPE_18));
    EXPECT_FALSE(page.Strip(4).IsSelected());
    // A marker that no refresh would write. If selecting the same output again refilled the
    // fields, "1250" would replace it.
    dynamic_cast<CNumEdit*>(page.Control(5202))->setText(QStringLiteral("x"));
    PostMessage(page.Port(), WM_SELECT_OUTPUT, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(text(5202), QStringLiteral("x"));
}

// The master volume by its field, its buttons and its slider, and the polarity button, reach the device.
TEST_F(OutputStripDeviceTest, MasterVolumeAndPolarityArriveAtTheDevice)
{
    g_bOnline = 1;
    COutputDlg& page = View().OutputPage();
    View().ShowPage(1, 1);
    // The master is switched off in the settings directly and the page refreshed, so the typed
    // volume below finds it off.
    g_DeviceSettings[kDevMasterOn] = 0;
    page.RefreshMasterVolume();
    m_pWorker->StartTransfers();
    const auto deviceVolume = [&] { return GetS16(m_Device.GetDeviceSettings().data(), kDevMasterVolume); };
    // Waits for the volume and the on flag together; a volume that arrived with the master still
    // off would not count.
    const auto arrived = [&](int volume) {
        return PumpUntil([&] { return deviceVolume() == volume && m_Device.GetDeviceSettings()[kDevMasterOn] == 1; });
    };

    // Typing a volume with the master off switches it on.
    auto* field = dynamic_cast<CNumEdit*>(page.Control(IDC_MASTER));
    // The old text is selected so that typing replaces it. The click on a bare spot of the page
    // ends the edit, and the value goes out. The stored volume is the shown one plus 60: -12 gives
    // 48.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "-12");
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(arrived(48));
    EXPECT_TRUE(dynamic_cast<CBitButton*>(page.Control(IDC_MASTER_ON))->GetCheck());
    auto* slider = dynamic_cast<CBitmapSlider*>(page.Control(IDC_MASTER_SLIDER));
    EXPECT_EQ(slider->GetPos(), 48);

    QTest::mouseClick(page.Control(IDC_MASTER_UP), Qt::LeftButton);
    ASSERT_TRUE(arrived(49));
    // Two clicks take 49 to 47, and 47 - 60 gives the -13dB expected in the field.
    QTest::mouseClick(page.Control(IDC_MASTER_DOWN), Qt::LeftButton);
    QTest::mouseClick(page.Control(IDC_MASTER_DOWN), Qt::LeftButton);
    ASSERT_TRUE(arrived(47));
    EXPECT_EQ(field->text(), QStringLiteral("-13dB"));

    // The slider dragged to its left end: the volume follows to 0.
    const QPoint thumb = slider->ThumbRect().center();
    QTest::mousePress(slider, Qt::LeftButton, {}, thumb);
    // The move is built by hand so that it carries the left button as held; in Qt a move event
    // itself has no button, just the set of those down. The point lies 200 pixels left of the
    // slider, beyond its end, so the position has to stop at 0.
    QMouseEvent move(QEvent::MouseMove, QPointF(-200, thumb.y()), slider->mapToGlobal(QPointF(-200, thumb.y())),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(-200, thumb.y()));
    ASSERT_TRUE(arrived(0));
    // At the end the down button changes nothing.
    QTest::mouseClick(page.Control(IDC_MASTER_DOWN), Qt::LeftButton);
    EXPECT_EQ(slider->GetPos(), 0);

    // The polarity of the current output: the button, the picture and the device.
    QTest::mouseClick(page.Control(IDC_POLARITY), Qt::LeftButton);
    // The pictures swap as soon as the click is handled, so they are checked without waiting; the
    // device's copy needs the wait below.
    EXPECT_TRUE(page.Control(IDC_POLARITY_INVERTED)->isVisibleTo(&page));
    EXPECT_FALSE(page.Control(IDC_POLARITY_NORMAL)->isVisibleTo(&page));
    EXPECT_TRUE(PumpUntil([&] {
        const DeviceSimulator::Scene scene = m_Device.GetScene(0);
        SceneImage image;
        std::copy(scene.begin(), scene.end(), image.begin());
        CKTV_Data model;
        model.LoadFromScene(image, 0);
        return model.GetOutput(0)->GetPolarity() == 1;
    }));
}

// The preset panel stores the live settings into a bank under a typed name and recalls them.
TEST_F(OutputStripDeviceTest, ThePresetPanelStoresAndRecallsThroughTheDevice)
{
    g_bOnline = 1;
    COutputDlg& page = View().OutputPage();
    View().ShowPage(1, 1);
    CKTV_OutData* out = View().Data()->GetOutput(2);
    // A distinctive level, so that finding 321 in the bank, and later after the recall, cannot be
    // a coincidence with a default.
    out->SetLevel(321);
    m_pWorker->StartTransfers();
    CLoadSaveDlg& panel = page.PresetPanel();
    {
        // The script answers the name dialog that the slot click opens, so it has to be in place
        // before the clicks. The block keeps it alive until one dialog has been shown.
        ScriptedDialogs script([](QDialog& d) {
            auto& dialog = static_cast<CSaveDlg&>(d);
            dialog.NameEdit()->clear();
            QTest::keyClicks(dialog.NameEdit(), "Bass");
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        });
        QTest::mouseClick(panel.Button(CLoadSaveDlg::IDC_STORE_MODE), Qt::LeftButton);
        // The mode button comes first and decides what the slot click does. IDC_SLOT_1 + 2 is the
        // third slot, which is bank 3 on the device; scene 0 is the live one.
        QTest::mouseClick(panel.Button(CLoadSaveDlg::IDC_SLOT_1 + 2), Qt::LeftButton);
        ASSERT_TRUE(PumpUntil([&] { return script.m_nShown == 1; }));
    }
    const auto deviceLevel = [&](int bank) {
        const DeviceSimulator::Scene scene = m_Device.GetScene(bank);
        SceneImage image;
        std::copy(scene.begin(), scene.end(), image.begin());
        CKTV_Data model;
        model.LoadFromScene(image, bank);
        return model.GetOutput(2)->GetLevel();
    };
    ASSERT_TRUE(PumpUntil([&] {
        const DeviceSimulator::Scene scene = m_Device.GetScene(3);
        // Five bytes are compared, the four letters and the terminating zero, so a longer name
        // beginning with "Bass" would not match.
        return std::memcmp(scene.data() + kSceneNameOffset, "Bass", 5) == 0 && deviceLevel(3) == 321;
    }));

    // The recall brings the stored level back over a changed one that has not gone out yet: the
    // worker waits for an answer the device holds back while the level changes and the recall is
    // asked for.
    ASSERT_TRUE(PumpUntil([&] { return panel.Button(CLoadSaveDlg::IDC_SLOT_1 + 2)->isEnabled(); }));
    m_Bus.HoldAnswers(true);
    // An unread report shows that an answer is being held back, so the level is changed while the
    // worker is still waiting.
    ASSERT_TRUE(PumpUntil([&] { return m_Bus.ReportsUnread(m_Path) > 0; }));
    out->SetLevel(100);
    QTest::mouseClick(panel.Button(CLoadSaveDlg::IDC_RECALL_MODE), Qt::LeftButton);
    QTest::mouseClick(panel.Button(CLoadSaveDlg::IDC_SLOT_1 + 2), Qt::LeftButton);
    // The recall takes the edit with the scene it changed; the worker could not have sent it.
    EXPECT_TRUE(PumpUntil([&] { return out->GetBasicChanged() == 0; }));
    m_Bus.HoldAnswers(false);
    ASSERT_TRUE(PumpUntil([&] { return View().Data()->GetOutput(2)->GetLevel() == 321; }));
    // Further polls show that the worker is running freely again. With 40 polls so far, the wait
    // lasts until 43. The checks after it would catch the overwritten level of 100 if it were
    // still sent late.
    const int polls = m_Device.PollCount();
    ASSERT_TRUE(PumpUntil([&] { return m_Device.PollCount() > polls + 2; }));  // nothing left to send
    EXPECT_EQ(View().Data()->GetOutput(2)->GetLevel(), 321);
    EXPECT_EQ(deviceLevel(0), 321);
    EXPECT_EQ(m_Device.GetCurrentBank(), 3);
}

}  // namespace

// A delay slider panel reports its slot and value to its parent, also at an end; SetValue is silent.
class SliderPanelTest : public testing::Test {
protected:
    // Stands in for the page: a widget, so that the panel can be its child, and a message target,
    // so that it receives the reports. Other messages are ignored.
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
        // The parent widget owns the panel and deletes it, so the plain pointer needs no delete.
        // The slot is set to 4, the number expected in each report.
        m_pPanel = new CSliderDlg(&m_Parent);
        m_pPanel->OnInitDialog();
        m_pPanel->SetSlot(4);
        m_Parent.show();
    }
    // Pumps first, since the reports are posted, then hands over and empties the list. Each call
    // thus returns what came since the previous call.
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
    // A new panel stands at 0, so the down step cannot move it, yet 0 is reported.
    QTest::mouseClick(m_pPanel->DownButton(), Qt::LeftButton);
    EXPECT_EQ(Reports(), (Reports_{{4, 0}}));
    m_pPanel->SetValue(120);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(m_pPanel->Slider()->GetPos(), 120);
    // The step counts from the value set silently: 120 gives 121. At the top, 259 stays 259 and is
    // still reported.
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
    // Selections away from the first entry, so that a list refilled and left at its start would be
    // noticed.
    family->SetCurSel(1);
    slope->SetCurSel(3);
    EXPECT_EQ(family->ShownText(), QStringLiteral("Bessel"));
    g_bChinese = 1;
    m_pPage->ApplyLanguage();
    EXPECT_EQ(family->GetCurSel(), 1);
    EXPECT_EQ(family->ShownText(), QStringLiteral("贝塞尔"));
    EXPECT_EQ(slope->GetCurSel(), 3);
    // Slope index 0 replaces the shown family with NULL but does not forget the choice: index 2
    // brings back the same family, in the present language.
    m_pPage->EnableFamilyList(0, *family);
    EXPECT_EQ(family->ShownText(), QStringLiteral("NULL"));
    m_pPage->EnableFamilyList(2, *family);
    EXPECT_EQ(family->ShownText(), QStringLiteral("贝塞尔"));
}

}  // namespace
