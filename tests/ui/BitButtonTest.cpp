/*
 * Checks a skinned button: which image it shows in each state, when it reports the mouse, how it
 * passes its hover to linked buttons and where it puts its caption. The skin store gets a source
 * that paints each image id in a colour of its own, so one pixel of a grabbed button tells which
 * image was drawn. Mouse events are sent straight to the widget, so the tests do not depend on the
 * real pointer. Hover, press, check and enabled state together choose the image, and setting the
 * check is left to the button's owner.
 */
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "controls/BitButton.h"
#include "controls/MouseKeys.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"

namespace {

// The skin store is one object shared by the whole process, so the source set for a test is taken
// out again afterwards and does not leak into the next one.
class BitButtonTest : public testing::Test {
protected:
    void SetUp() override { SkinStore::Instance().SetSource(std::make_unique<SolidSkinSource>()); }
    void TearDown() override { SkinStore::Instance().SetSource(nullptr); }

    static void Enter(QWidget* w, QPoint at = {5, 5})
    {
        QEnterEvent event(at, w->mapToGlobal(at), w->mapToGlobal(at));
        QCoreApplication::sendEvent(w, &event);
    }
    static void Leave(QWidget* w)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(w, &event);
    }
    // A move event names no button that caused it; the buttons held down meanwhile go in the
    // separate set, from which the hover report takes its key flags.
    static void Move(QWidget* w, QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent event(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
};

// Disabled wins over hover and press, checked picks the second set of images, and the pressed
// image needs the hover too. The alternative image replaces only the normal one: with it on, the
// button shows 30 at rest but still 11 under the mouse.
TEST_F(BitButtonTest, StateChoosesTheImage)
{
    struct Case {
        bool enabled;
        bool checked;
        bool hover;
        bool pressed;
        bool alt;
        unsigned id;
    };
    const Case kCases[] = {
        {true, false, false, false, false, 10}, {true, false, true, false, false, 11},
        {true, false, true, true, false, 12},   {true, false, false, true, false, 10},  // pressed, mouse gone
        {true, false, false, false, true, 30},  {true, false, true, false, true, 11},
        {true, true, false, false, false, 13},  {true, true, true, false, false, 14},
        {true, true, true, true, false, 15},    {true, true, false, false, true, 31},
        {false, false, true, true, false, 20},  {false, true, false, false, false, 21},
    };
    for (const Case& c : kCases) {
        CBitButton button(2561);
        button.SetBitmaps(10, 11, 12, 13, 14, 15);
        button.SetDisabledBitmaps(20, 21);
        button.SetAltNormalBitmaps(30, 31);
        button.SetAltNormal(c.alt);
        button.SetCheck(c.checked);
        if (c.hover) Enter(&button);
        if (c.pressed) QTest::mousePress(&button, Qt::LeftButton, {}, {5, 5});
        // Disabling comes last because a disabled widget no longer takes the press, and the test
        // wants a button that was hovered and pressed beforehand.
        button.setEnabled(c.enabled);
        const unsigned expected = c.id;
        EXPECT_EQ(button.CurrentImageId(), expected) << c.enabled << c.checked << c.hover << c.pressed << c.alt;
        // The id alone would not prove the painting, so a pixel is compared with that id's colour
        // as well.
        EXPECT_EQ(button.grab().toImage().pixelColor(2, 2), SolidSkinSource::ColourOf(int(expected)));
    }
}

// The fallback works state by state: a checked button takes 10 at rest, 11 under the mouse and 12
// while pressed when its own ids are 0.
TEST_F(BitButtonTest, CheckedIdsOfZeroTakeTheUncheckedOnes)
{
    CBitButton button(1);
    button.SetBitmaps(10, 11, 12, 0, 0, 0);
    button.SetCheck(true);
    EXPECT_EQ(button.CurrentImageId(), 10u);
    Enter(&button);
    EXPECT_EQ(button.CurrentImageId(), 11u);
    QTest::mousePress(&button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(button.CurrentImageId(), 12u);
}

TEST_F(BitButtonTest, TakesTheSizeOfItsImageAndKeepsItsSizeForIdZero)
{
    CBitButton button(1);
    button.resize(77, 33);
    // Id 0 means no image: the size set by the owner stays at 77 x 33 and the panel colour is
    // painted.
    button.SetBitmaps(0, 0, 0);
    EXPECT_EQ(button.size(), QSize(77, 33));
    EXPECT_EQ(button.grab().toImage().pixelColor(3, 3), SkinColour::kPanel);

    button.SetBitmaps(4300, 4301, 4302);  // a catalogue id: its recipe's size
    EXPECT_EQ(button.size(), QSize(120, 30));
    button.SetBitmaps(10, 11, 12);
    EXPECT_EQ(button.size(), SolidSkinSource::kDefaultSize);
}

// Hover state and hover reports are separate: the state follows the mouse even with reports off. A
// report carries the key flags and the control's id, and is sent only for a point other than the
// last one reported.
TEST_F(BitButtonTest, HoverIsReportedOnlyWhenThePointChanges)
{
    CBitButton button(2772);
    button.SetBitmaps(10, 11, 12);
    QSignalSpy spy(&button, &CBitButton::CtrlHover);
    Move(&button, {5, 5});
    EXPECT_EQ(spy.count(), 0);  // reports are off
    EXPECT_TRUE(button.IsHover());

    button.EnableHoverReport(true);
    Move(&button, {6, 5});
    Move(&button, {6, 5});
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toUInt(), 0u);
    EXPECT_EQ(spy[0][1].toInt(), 2772);
    Move(&button, {7, 5}, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[1][0].toUInt(), unsigned(MK_LBUTTON));

    Leave(&button);
    EXPECT_FALSE(button.IsHover());
    Enter(&button, {7, 5});
    // Leaving does not clear the remembered point, so (7, 5) adds no third report although the
    // mouse was away in between.
    Move(&button, {7, 5});  // back at the last point reported
    EXPECT_EQ(spy.count(), 2);
    EXPECT_TRUE(button.IsHover());
}

// The link works one way, from the main button to the other two. SetCheck acts only on a change of
// value, and a change to unchecked clears the hover of the linked buttons even if they got it from
// the mouse themselves.
TEST_F(BitButtonTest, LinkedButtonsShareTheHoverWhileUnchecked)
{
    CBitButton main(1), first(2), second(3);
    main.SetLinkedButtons(&first, &second);
    Enter(&main);
    EXPECT_TRUE(first.IsHover());
    EXPECT_TRUE(second.IsHover());
    Leave(&main);
    EXPECT_FALSE(first.IsHover());

    main.SetCheck(true);
    Enter(&main);  // a checked button keeps its hover to itself
    EXPECT_FALSE(first.IsHover());
    Leave(&main);

    Enter(&first);
    main.SetCheck(true);  // the same value: nothing happens
    EXPECT_TRUE(first.IsHover());
    main.SetCheck(false);  // unchecking clears the linked hover
    EXPECT_FALSE(first.IsHover());
    Enter(&first);
    main.SetCheck(false);  // again the same value: the linked hover stays
    EXPECT_TRUE(first.IsHover());
}

// The buttons are linked, not owned, so either may be deleted first, and the main button must
// notice. Hiding drops the links, and showing it again does not bring them back; an owner that
// wants them must link anew.
TEST_F(BitButtonTest, HidingUnlinksForGoodAndADeletedLinkIsForgotten)
{
    CBitButton main(1), first(2);
    auto* second = new CBitButton(3);
    main.SetLinkedButtons(&first, second);
    delete second;
    Enter(&main);  // must not touch the deleted one
    EXPECT_TRUE(first.IsHover());
    Leave(&main);

    main.hide();
    main.show();
    Enter(&main);
    EXPECT_FALSE(first.IsHover());
}

// A click only emits the signal. An owner that wants a toggle has to call SetCheck in its handler.
TEST_F(BitButtonTest, AClickIsReportedButTheCheckStaysWithTheOwner)
{
    CBitButton button(2856);
    button.SetBitmaps(10, 11, 12);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(button.GetCheck());
    button.SetUserValue(4);
    EXPECT_EQ(button.GetUserValue(), 4);
}

}  // namespace

// A button with a drop arrow centres its caption in the width left of the arrow's 19 pixels.
TEST(BitButtonCaptionTest, ADropArrowMovesTheCaptionLeftOfIt)
{
    // Grabs the button and returns the middle between the leftmost and rightmost red pixel, which
    // is the centre of the caption as drawn.
    const auto captionCentre = [](bool dropArrow) {
        CBitButton button(2636);
        button.resize(100, 20);
        button.setText(QStringLiteral("WWWW"));
        const QColor red(255, 0, 0);
        // All the text colours are the same red, so the search works whichever of them the button
        // picks.
        button.SetTextColors(red, red, red, red, red, red);
        button.m_bDropArrow = dropArrow;
        const QImage image = button.grab().toImage();
        int left = image.width(), right = -1;
        // The limits accept strong red only, so the pale edges of smoothed letters do not widen
        // the span.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)).red() > 200 && QColor(image.pixel(x, y)).green() < 80) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // Without any red pixel the answer is -1, which is far from both expected centres and
        // fails the check.
        return right < 0 ? -1 : (left + right) / 2;
    };
    EXPECT_NEAR(captionCentre(false), 50, 2);
    // (100 - 19) / 2 gives 40, ten pixels left of the plain centre at 50, so a tolerance of 2
    // cannot confuse the two.
    EXPECT_NEAR(captionCentre(true), (100 - 19) / 2, 2);
}
