/*
 * Drives a CXPButton with synthetic mouse events and checks which image it wants, which one it
 * shows and what it signals. The fixture installs a skin source that paints each id in a colour of
 * its own, so a single pixel of a grab tells which image was drawn. Paints and repeat signals
 * arrive through the event loop, so the tests count them before and after running it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "controls/MouseKeys.h"
#include "controls/XPButton.h"
#include "res/SkinStore.h"

namespace {

class XPButtonTest : public testing::Test {
protected:
    void SetUp() override { SkinStore::Instance().SetSource(std::make_unique<SolidSkinSource>()); }
    // The store is shared by the whole process, so the solid colours must not stay behind for
    // other tests.
    void TearDown() override { SkinStore::Instance().SetSource(nullptr); }

    // Sends the event straight to the widget without moving the real cursor. sendEvent returns
    // after the widget has handled it, so the new state can be checked at once and the event can
    // live on the stack.
    static void Move(QWidget* w, QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent event(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
    static void Leave(QWidget* w)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(w, &event);
    }
};

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        // False lets the paint go on to the button; true would swallow it and change what is being
        // counted.
        return false;
    }
};

TEST_F(XPButtonTest, OnStateAndMouseChooseTheImage)
{
    struct Case {
        bool on, hover, pressed, latched, disabled;
        unsigned id;
    };
    // Disabled beats latched, and latched beats hover and press: on, hovered, pressed and latched
    // gives 40, not 8834, and on, hovered, latched and disabled gives 50, not 40. Without those
    // two, the on state picks from 8832, 8833 and 8834 and the off state from 8830, 8831 and 8835,
    // for normal, hover and pressed.
    const Case kCases[] = {
        {true, false, false, false, false, 8832}, {true, true, false, false, false, 8833},
        {true, true, true, false, false, 8834},   {false, false, false, false, false, 8830},
        {false, true, false, false, false, 8831}, {false, true, true, false, false, 8835},
        {true, true, true, true, false, 40},      {false, false, false, true, false, 41},
        {true, true, false, true, true, 50},      {false, false, false, false, true, 51},
    };
    for (const Case& c : kCases) {
        CXPButton button(5320);
        button.SetBitmaps(8832, 8833, 8834, 8830, 8831, 8835);
        button.SetLatchedBitmaps(40, 41);
        button.SetDisabledBitmaps(50, 51);
        button.SetOn(c.on);
        // The mouse comes first and disabling last, because a disabled widget takes no mouse input
        // and the row's hover would be lost.
        if (c.hover) Move(&button, {3, 3});
        if (c.pressed) QTest::mousePress(&button, Qt::LeftButton, {}, {3, 3});
        button.SetLatched(c.latched);
        if (c.disabled) button.SetDisabled(true);
        EXPECT_EQ(button.WantedImageId(), c.id) << c.on << c.hover << c.pressed << c.latched << c.disabled;
        // The wanted id is only the choice; the pixel shows that this image was really painted.
        EXPECT_EQ(button.grab().toImage().pixelColor(2, 2), SolidSkinSource::ColourOf(int(c.id)));
        EXPECT_EQ(button.isEnabled(), !c.disabled);
    }
}

TEST_F(XPButtonTest, AnImageOfZeroKeepsWhatWasShownLast)
{
    CXPButton button(5687);
    // Only two of the six states have an image: off is 359 and off pressed is 360. The on states
    // and off hover are 0.
    button.SetBitmaps(0, 0, 0, 359, 0, 360);
    button.SetOn(false);
    EXPECT_EQ(button.ShownImageId(), 359u);
    Move(&button, {3, 3});
    EXPECT_EQ(button.WantedImageId(), 0u);
    EXPECT_EQ(button.ShownImageId(), 359u);
    QTest::mousePress(&button, Qt::LeftButton, {}, {3, 3});  // hover image 0: pressed is never reached
    // The pressed state has an image, so it replaces 359. After the release the button is back in
    // the hover state, whose id is 0, and 360 stays.
    EXPECT_EQ(button.ShownImageId(), 360u);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, {3, 3});
    EXPECT_EQ(button.ShownImageId(), 360u);
    EXPECT_EQ(button.grab().toImage().pixelColor(2, 2), SolidSkinSource::ColourOf(360));
}

TEST_F(XPButtonTest, SetOnRepaintsAlsoWithThePresentValueAndNeverChangesOnAClick)
{
    CXPButton button(1976);
    button.SetBitmaps(10, 11, 12, 13, 14, 15);
    button.show();
    // The first paints belong to showing the window, so the counter is installed only once they
    // are over.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    PaintCounter counter;
    button.installEventFilter(&counter);
    // Each SetOn asks for a paint, which comes with the rest of the window from the event loop.
    button.SetOn(true);
    EXPECT_EQ(counter.paints, 0);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    // The value is already true, yet a paint must follow.
    button.SetOn(true);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 2);
    // Several settings before it paint once.
    button.SetOn(false);
    button.SetOn(true);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 3);

    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, {3, 3});
    EXPECT_EQ(clicked.count(), 1);
    // A click is only reported; the on state changes through SetOn alone.
    EXPECT_TRUE(button.IsOn());
}

TEST_F(XPButtonTest, TakesTheSizeOfTheImageItShows)
{
    CXPButton button(8801);
    // Starts at a size different from the image's, so that 96 x 28 can only come from SetBitmaps.
    button.resize(10, 10);
    button.SetBitmaps(8701, 8710, 8710, 8710, 8710, 8710);  // catalogue ids: 96 x 28
    EXPECT_EQ(button.size(), QSize(96, 28));
}

TEST_F(XPButtonTest, HoverIsReportedOncePerArrival)
{
    CXPButton button(5321);
    button.SetBitmaps(10, 11, 12, 13, 14, 15);
    button.EnableHoverReport(true);
    QSignalSpy spy(&button, &CXPButton::CtrlHover);
    Move(&button, {4, 4}, Qt::LeftButton);
    // Still inside the button, so this is no new arrival. The point last reported stays at 4,4.
    Move(&button, {5, 4});
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toUInt(), unsigned(MK_LBUTTON));
    EXPECT_EQ(spy[0][1].toInt(), 5321);
    EXPECT_TRUE(button.IsHovered());
    Leave(&button);
    EXPECT_FALSE(button.IsHovered());
    Move(&button, {4, 4});  // arrives again at the very point last reported
    // The pointer did leave and return, but a report also needs a point other than the last one
    // reported. The arrival at 6,6 below meets both conditions.
    EXPECT_EQ(spy.count(), 1);
    Leave(&button);
    Move(&button, {6, 6});
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(XPButtonTest, AHeldButtonPostsNumberedRepeats)
{
    CXPButton button(2844);
    button.SetBitmaps(10, 11, 12, 13, 14, 15);
    QSignalSpy spy(&button, &CXPButton::ButtonRepeat);
    QTest::mousePress(&button, Qt::LeftButton, {}, {3, 3});
    EXPECT_FALSE(button.RepeatTimer().isActive());  // repeat is off
    QTest::mouseRelease(&button, Qt::LeftButton, {}, {3, 3});

    button.EnableRepeat(true);
    QTest::mousePress(&button, Qt::LeftButton, {}, {3, 3});
    ASSERT_TRUE(button.RepeatTimer().isActive());
    EXPECT_EQ(button.RepeatTimer().interval(), CXPButton::kRepeatPeriodMs);
    // Blocking its signals keeps real timeouts from adding ticks, while the timer still counts as
    // active. It stays blocked for the second hold below.
    button.RepeatTimer().blockSignals(true);  // the test drives the ticks: 400 ms held
    for (int tick = 0; tick < 5; ++tick) button.OnTimer(CXPButton::kRepeatTimerId);
    button.OnTimer(1);  // another timer counts nothing
    EXPECT_EQ(spy.count(), 0);  // posted, not sent
    QCoreApplication::processEvents();
    ASSERT_EQ(spy.count(), 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(spy[k][0].toInt(), 2844);
        // Each posted repeat carries its own number, 1 to 5, although all five are delivered
        // together after the last tick.
        EXPECT_EQ(spy[k][1].toInt(), k + 1);
    }
    QTest::mouseRelease(&button, Qt::LeftButton, {}, {3, 3});
    EXPECT_FALSE(button.RepeatTimer().isActive());
    // The release clears the count, so the next hold starts again at 1 and does not go on with 6.
    EXPECT_EQ(button.GetRepeatCount(), 0);
    QTest::mousePress(&button, Qt::LeftButton, {}, {3, 3});
    button.OnTimer(CXPButton::kRepeatTimerId);
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.last()[1].toInt(), 1);
}

}  // namespace
