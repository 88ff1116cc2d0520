/*
 * Drives CLoadSaveDlg with clicks, keys and direct handler calls, and checks what comes out: the
 * messages posted to its parent window, two direct calls to its owner, check marks, image ids and
 * the remembered slot. A recording page takes the parent's place on both routes. Posted messages
 * arrive only when the event loop runs, so tests collect them through Taken(), which pumps events
 * first. The last test does without the fixture to run the panel with no parent at all.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>

#include <vector>

#include "controls/BitButton.h"
#include "dialogs/LoadSaveDlg.h"
#include "res/SkinStore.h"

namespace {

struct Posted {
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
    bool operator==(const Posted&) const = default;
};

// The output page's side: what the panel posts, and its two direct calls.
class RecordingPage : public MessageTarget, public IPresetPanelOwner {
public:
    intptr_t OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override
    {
        m_Posted.push_back({message, wParam, lParam});
        return 0;
    }
    void OnPanelLinkLR() override { m_Calls.push_back("link"); }
    void OnPanelResetMap() override { m_Calls.push_back("reset"); }
    // Events are processed first because a posted message waits in the queue until then. The
    // exchange leaves the list empty, so each call returns just what arrived since the previous
    // one.
    std::vector<Posted> Taken()
    {
        QCoreApplication::processEvents();
        return std::exchange(m_Posted, {});
    }
    std::vector<Posted> m_Posted;
    std::vector<std::string> m_Calls;
};

class PresetPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        SkinStore::Instance().SetSource(std::make_unique<SolidSkinSource>());
        m_Panel.SetParentWindow(m_Page.Port(), &m_Page);
        m_Panel.show();
    }
    // The store is a singleton that outlives the fixture, so the source is taken out before
    // another test runs.
    void TearDown() override { SkinStore::Instance().SetSource(nullptr); }
    void Click(int id) { QTest::mouseClick(m_Panel.Button(id), Qt::LeftButton, {}, {4, 4}); }
    bool Checked(int id) const { return m_Panel.Button(id)->GetCheck(); }

    // Declared before the panel and so destroyed after it, which keeps the panel's pointer to the
    // page valid.
    RecordingPage m_Page;
    CLoadSaveDlg m_Panel;
};

TEST_F(PresetPanelTest, OpensInRecallModeWithSixSlotsAndTheFileButtons)
{
    EXPECT_EQ(m_Panel.GetMode(), CLoadSaveDlg::ModeRecall);
    EXPECT_TRUE(Checked(2831));
    EXPECT_FALSE(Checked(2832));
    EXPECT_EQ(m_Panel.size(), QSize(163, 133));
    struct Case {
        int id;
        bool shown;
        unsigned normal;
    };
    // For a hidden button the 0 is only filler, since image and position are compared for shown
    // buttons alone.
    const Case kCases[] = {{2831, true, 816}, {2832, true, 815}, {2833, true, 818}, {2834, true, 821},
                           {2835, true, 824}, {2836, true, 827}, {2837, true, 830}, {2838, true, 833},
                           {2839, false, 0},  {2840, true, 839}, {2841, true, 842}, {2842, false, 0},
                           {2843, false, 0}};
    for (const Case& c : kCases) {
        CBitButton* button = m_Panel.Button(c.id);
        ASSERT_NE(button, nullptr) << c.id;
        EXPECT_EQ(button->isVisible(), c.shown) << c.id;
        EXPECT_EQ(button->isEnabled(), c.shown) << c.id;
        if (c.shown) {
            EXPECT_EQ(button->CurrentImageId(), c.normal) << c.id;
            EXPECT_TRUE(m_Panel.rect().contains(button->geometry())) << c.id;
        }
    }
    EXPECT_EQ(m_Panel.grab().toImage().pixelColor(1, 1), SolidSkinSource::ColourOf(783));
}

TEST_F(PresetPanelTest, SlotsPostTheModeAndTheSlot)
{
    struct Step {
        int click;
        Posted posted;
        int mode;
    };
    // The steps share one panel, so a mode click decides the wParam of the slot posts after it.
    // The lParam is the button id minus 2832: 2836 gives slot 4. An empty Posted has message 0 and
    // means that the click must post nothing.
    const Step kSteps[] = {
        {2834, {WM_PRESET_SLOT, 1, 2}, 1},
        {2832, {}, 2},
        {2836, {WM_PRESET_SLOT, 2, 4}, 2},  // slot 4 in store mode
        {2832, {}, 2},  // the checked mode stays checked
        {2838, {WM_PRESET_SLOT, 2, 6}, 2},
        {2831, {}, 1},
        {2833, {WM_PRESET_SLOT, 1, 1}, 1},
        {2841, {WM_SAVE_PRESETS_FILE, 0, 0}, 1},
        {2840, {WM_LOAD_PRESETS_FILE, 0, 0}, 1},
    };
    for (const Step& s : kSteps) {
        Click(s.click);
        const std::vector<Posted> posted = m_Page.Taken();
        if (s.posted.message) {
            ASSERT_EQ(posted.size(), 1u) << s.click;
            EXPECT_EQ(posted[0], s.posted) << s.click;
        } else {
            EXPECT_TRUE(posted.empty()) << s.click;
        }
        EXPECT_EQ(m_Panel.GetMode(), s.mode) << s.click;
        EXPECT_EQ(Checked(2831), s.mode == 1) << s.click;
        EXPECT_EQ(Checked(2832), s.mode == 2) << s.click;
    }
    // Slot 1 was the last slot clicked; the two file buttons after it leave the remembered slot
    // alone.
    EXPECT_EQ(m_Panel.GetLastSlot(), 1);
    EXPECT_TRUE(m_Page.m_Calls.empty());
}

TEST_F(PresetPanelTest, HiddenButtonsRunThePagesActionAndFlipTheirCheck)
{
    // Two link calls flip 2843 on and off again, while the single reset leaves 2842 on.
    m_Panel.OnLinkLR();
    m_Panel.OnLinkLR();
    m_Panel.OnResetMap();
    m_Panel.OnSlot(7);
    EXPECT_EQ(m_Page.m_Calls, (std::vector<std::string>{"link", "link", "reset"}));
    EXPECT_FALSE(Checked(2843));
    EXPECT_TRUE(Checked(2842));
    EXPECT_EQ(m_Page.Taken(), (std::vector<Posted>{{WM_PRESET_SLOT, 1, 7}}));
    EXPECT_EQ(m_Panel.GetLastSlot(), 7);
}

TEST_F(PresetPanelTest, EnterAndEscapeCloseNothing)
{
    // The panel sits inside a real dialog here, because a key it ignored would travel up to the
    // parent, and QDialog closes on Escape.
    QDialog page;
    CLoadSaveDlg panel(&page);
    page.show();
    panel.setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(&panel, key);
        EXPECT_TRUE(page.isVisible()) << key;
        EXPECT_TRUE(panel.isVisible()) << key;
    }
}

TEST_F(PresetPanelTest, ThePageSetsTheSkinsOfItsLanguage)
{
    m_Panel.SetBackground(844);
    // The first of the three ids is the one an untouched button shows, hence 850 and 853 below.
    m_Panel.SetLoadAllBitmaps(850, 849, 851);
    m_Panel.SetSaveAllBitmaps(853, 852, 854);
    EXPECT_EQ(m_Panel.Button(2840)->CurrentImageId(), 850u);
    EXPECT_EQ(m_Panel.Button(2841)->CurrentImageId(), 853u);
    EXPECT_EQ(m_Panel.grab().toImage().pixelColor(1, 1), SolidSkinSource::ColourOf(844));
}

TEST(PresetPanelAlone, WithoutAPageNothingIsPosted)
{
    // Without SetParentWindow the panel must still keep its own state: 2835 is remembered as slot
    // 3 and the link call still flips its check.
    CLoadSaveDlg panel;
    panel.show();
    QTest::mouseClick(panel.Button(2835), Qt::LeftButton, {}, {4, 4});
    panel.OnLinkLR();
    EXPECT_EQ(panel.GetLastSlot(), 3);
    EXPECT_TRUE(panel.Button(2843)->GetCheck());
}

}  // namespace
