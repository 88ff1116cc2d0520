/*
 * Checks the tab control's colour arithmetic, the colours it picks from the look flags, its
 * gradient bands, its painted border and its hand cursor. The colour functions are called directly
 * and compared with exact values, while painting is checked on single pixels of a grabbed image.
 * The look flags are one global shared by the tab controls, so TearDown clears them before the
 * next test.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

#include "controls/EnTabCtrl.h"

namespace {

class TabCtrlTest : public testing::Test {
protected:
    void TearDown() override { g_TabLookFlags = 0; }
};

TEST_F(TabCtrlTest, DarkerAndLighterClampTheirFactors)
{
    struct Case {
        bool lighter;
        QColor in;
        double factor;
        QColor out;
    };
    // Products are cut, not rounded: 222 * 0.9 is 199.8 and gives 199. Lightening stops at the top
    // of the range, so 227 * 1.5, which is 340.5, gives 255.
    const Case cases[] = {
        {false, {255, 0, 0}, 0.9, {229, 0, 0}},
        {false, {127, 168, 222}, 0.9, {114, 151, 199}},
        {false, {227, 228, 238}, 0.75, {170, 171, 178}},
        {false, {100, 100, 100}, 1.5, {100, 100, 100}},  // 1 or more is taken as 1
        {false, {100, 100, 100}, -1.0, {0, 0, 0}},
        {true, {227, 228, 238}, 1.5, {255, 255, 255}},
        {true, {100, 50, 10}, 1.4, {140, 70, 14}},
        {true, {100, 50, 10}, 0.5, {100, 50, 10}},  // below 1 is taken as 1
        {true, {0, 0, 0}, 1.9, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lighter ? TabLighter(c.in, c.factor) : TabDarker(c.in, c.factor), c.out) << c.factor;
}

TEST_F(TabCtrlTest, TabColourFollowsTheLookFlags)
{
    CEnTabCtrl tabs(1368);
    tabs.SetBkgndColor(QColor(10, 20, 30));
    const QColor face = CBaseTabCtrl::SystemButtonFace();
    struct Case {
        unsigned flags;
        bool selected;
        QColor colour;
    };
    // For an unselected tab, 0x01 alone gives the background colour, but 0x11 gives the darkened
    // face again, just as no flags do.
    const Case cases[] = {
        {0x04 | 0x02, true, {0, 0, 0}},      {0x04, true, TabLighter(face, 1.4)}, {0x00, true, face},
        {0x1F, false, {227, 228, 238}},  // tab 3 drawn last (the start value)
        {0x00, false, TabDarker(face, 0.9)}, {0x01, false, {10, 20, 30}},  // the background colour
        {0x11, false, TabDarker(face, 0.9)},
    };
    for (const Case& c : cases) {
        CEnTabCtrl::EnableCustomLook(true, c.flags);
        EXPECT_EQ(tabs.GetTabColor(c.selected), c.colour) << c.flags << " " << c.selected;
    }
    // The text colours are read with the flags of the last row, 0x11, still in force.
    EXPECT_EQ(tabs.GetTabTextColor(true), QColor(229, 0, 0));
    EXPECT_EQ(tabs.GetTabTextColor(false), QColor(229, 229, 229));
    // Switching the look off clears the flags, whatever value is passed along with it.
    CEnTabCtrl::EnableCustomLook(false, 0x1F);
    EXPECT_EQ(g_TabLookFlags, 0u);
}

TEST_F(TabCtrlTest, GradientBandsRunFromTheTabColourToTheEnd)
{
    // A length of 10 is cut into five bands of 2, each a fifth of the way further. Red falls from
    // 200 to 100 in steps of 20, so the band at 2 has 180 and the band at 8 has 120. The end
    // colour itself is not reached.
    const auto bands = TabFillBands(QColor(200, 100, 0), QColor(100, 0, 0), 10, true);
    ASSERT_EQ(bands.size(), 5u);
    EXPECT_EQ(bands[0], std::make_pair(0, QColor(200, 100, 0)));
    EXPECT_EQ(bands[1], std::make_pair(2, QColor(180, 80, 0)));
    EXPECT_EQ(bands[4], std::make_pair(8, QColor(120, 20, 0)));
    const auto flat = TabFillBands(QColor(200, 100, 0), QColor(100, 0, 0), 10, false);
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0].second, QColor(200, 100, 0));
}

TEST_F(TabCtrlTest, WithoutTabsOnlyTheBackgroundAndMainBorderShow)
{
    CEnTabCtrl tabs(1368);
    tabs.resize(200, 100);
    tabs.SetBkgndColor(QColor(227, 228, 238));
    EXPECT_TRUE(tabs.EnableDraw(TDM_CUSTOM_PAINT));
    // An unknown mode is refused and leaves the mode set before in force.
    EXPECT_FALSE(tabs.EnableDraw(3));
    EXPECT_EQ(tabs.DrawMode(), TDM_CUSTOM_PAINT);
    CEnTabCtrl::EnableCustomLook(true, 0x1F);
    const QImage image = tabs.grab().toImage();
    // The border colours follow from the background: 227, 228 and 238 times 1.5 all stop at 255
    // for the top and left edges, and times 0.75 they give 170, 171 and 178 for the right and
    // bottom.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(0, 50), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(199, 50), QColor(170, 171, 178));
    EXPECT_EQ(image.pixelColor(100, 99), QColor(170, 171, 178));
    EXPECT_EQ(image.pixelColor(100, 50), QColor(227, 228, 238));
    // Two pixels go on each side: 200 - 4 is 196 and 100 - 4 is 96.
    EXPECT_EQ(tabs.DisplayRect(), QRect(2, 2, 196, 96));
}

TEST_F(TabCtrlTest, HandCursorOverSelectableTabsButNeverTabThree)
{
    CEnTabCtrl tabs(1);
    tabs.SetItemSize(50, 20);
    tabs.resize(400, 100);
    for (int k = 0; k < 5; ++k) tabs.InsertItem(k, QString("Tab %1").arg(k));
    struct Case {
        int tab;
        bool hand;
    };
    const Case cases[] = {{0, false}, {1, true}, {3, false}, {4, true}, {-1, false}};
    for (const Case& c : cases) {
        // Tab -1 stands for a point away from the tabs, near the lower right corner.
        const QPoint at = c.tab < 0 ? QPoint(390, 90) : tabs.GetItemRect(c.tab).center();
        // The event is sent straight to the control, so its handler has run when the next check
        // reads the state, and neither a visible window nor a real pointer is needed.
        QMouseEvent move(QEvent::MouseMove, at, tabs.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&tabs, &move);
        EXPECT_EQ(tabs.IsHandOverTab(), c.hand) << c.tab;
    }
    // The page area begins 4 pixels below the height of the tabs, 20 + 4.
    EXPECT_EQ(tabs.DisplayRect().top(), 24);
    tabs.EnableDraw(TDM_CUSTOM_PAINT);
    EXPECT_FALSE(tabs.grab().isNull());  // paints every tab through the drawing operations
}

}  // namespace
