/*
 * Exercises CxSkinButton as push button, check box and radio button, with skins, masks and
 * auto-repeat, using real widgets on a shared parent. A small skin source supplies solid faces and
 * two mask images, so the face shown is known by its colour and the clickable area by the mask.
 * Some effects are immediate, while the unchecking of a radio group and the repeat reports come
 * through the event loop, and the tests run it where they expect them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "controls/xSkinButton.h"
#include "res/SkinStore.h"

namespace {

// Solid faces, and two masks: id 90 a 20 x 10 bar whose left half is black, id 91 all white.
class MaskSource : public ISkinSource {
public:
    QImage Draw(int id, bool) override
    {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The temporary painter ends with this statement, so the image is no longer being painted
        // on when it is returned. Mask 90 is black for x from 0 to 9 and white from 10 to 19.
        if (id == 90) QPainter(&image).fillRect(0, 0, 10, 10, Qt::black);
        if (id != 90 && id != 91) image.fill(SolidSkinSource::ColourOf(id));
        return image;
    }
    bool DependsOnLanguage(int) const override { return false; }
};

class xSkinButtonTest : public testing::Test {
protected:
    void SetUp() override { SkinStore::Instance().SetSource(std::make_unique<MaskSource>()); }
    void TearDown() override { SkinStore::Instance().SetSource(nullptr); }
    // The buttons are locals of the tests, so they are destroyed first and take themselves off the
    // parent, which then has nothing left to delete.
    QWidget parent;
};

TEST_F(xSkinButtonTest, KindComesFromTheStyle)
{
    struct Case {
        unsigned style;
        int kind;
    };
    // Both kinds are matched by their bits: 11 contains all the bits of 3 and of 9, and the check
    // box wins. 1 has only the bit these two share, which is not enough for either, so it is a
    // push button.
    const Case cases[] = {{0, CxSkinButton::KIND_PUSH},
                          {3, CxSkinButton::KIND_CHECK},
                          {9, CxSkinButton::KIND_RADIO},
                          {11, CxSkinButton::KIND_CHECK},
                          {1, CxSkinButton::KIND_PUSH}};
    for (const Case& c : cases) EXPECT_EQ(CxSkinButton(1, c.style).Kind(), c.kind) << c.style;
}

TEST_F(xSkinButtonTest, PushButtonClicksAndStaysUnchecked)
{
    CxSkinButton button(1781, CxSkinButton::BS_PUSHBUTTON, &parent);
    button.resize(40, 20);
    parent.show();
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    // A push button ignores the check, so the value reads back as 0.
    button.SetCheck(1);
    EXPECT_EQ(button.GetCheck(), 0);
}

TEST_F(xSkinButtonTest, CheckBoxFlipsOnlyBySpace)
{
    CxSkinButton box(1, CxSkinButton::BS_AUTOCHECKBOX, &parent);
    box.resize(40, 20);
    parent.show();
    QSignalSpy clicks(&box, &QAbstractButton::clicked);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);  // the owner hears the click and may set the check
    EXPECT_EQ(box.GetCheck(), 0);
    box.setFocus();
    // The space key changes the check by itself, 0 to 1 and then back to 0, unlike the mouse click
    // above.
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.GetCheck(), 1);
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.GetCheck(), 0);
}

TEST_F(xSkinButtonTest, CheckingARadioUnchecksItsGroupAfterwards)
{
    CxSkinButton a(1, CxSkinButton::BS_AUTORADIOBUTTON, &parent), b(2, CxSkinButton::BS_AUTORADIOBUTTON, &parent),
        c(3, CxSkinButton::BS_AUTOCHECKBOX, &parent), other(4, CxSkinButton::BS_AUTORADIOBUTTON, &parent);
    // The other three keep the default group, so the check box c belongs to the same group as the
    // radios a and b.
    other.SetGroup(1);
    for (CxSkinButton* button : {&a, &b, &c, &other}) button->resize(40, 20);
    b.move(0, 30);
    parent.show();
    b.SetCheck(1);
    c.SetCheck(1);
    other.SetCheck(1);
    QTest::mouseClick(&a, Qt::LeftButton);
    EXPECT_EQ(a.GetCheck(), 1);
    EXPECT_EQ(b.GetCheck(), 1);  // posted: the others change after this message
    QApplication::processEvents();
    EXPECT_EQ(b.GetCheck(), 0);
    // Unchecking goes by group and not by kind, so the check box is cleared along with the other
    // radio.
    EXPECT_EQ(c.GetCheck(), 0);
    EXPECT_EQ(other.GetCheck(), 1);  // another group

    // A double-click is a second press: it checks the radio as a click does.
    QTest::mouseDClick(&b, Qt::LeftButton);
    QTest::mouseRelease(&b, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(b.GetCheck(), 1);
    EXPECT_EQ(a.GetCheck(), 0);
}

TEST_F(xSkinButtonTest, SkinSettingsAreLimited)
{
    CxSkinButton button(1, 0, &parent);
    EXPECT_TRUE(button.HasBorder());
    struct Case {
        int drawMode, focusWidth, border, mode, width;
    };
    // The draw mode is held within 0 to 2, so 5 becomes 2 and -3 becomes 0. A negative focus width
    // becomes 0, while 3 is kept.
    const Case cases[] = {{5, 3, 0, 2, 3}, {-3, -1, 1, 0, 0}, {1, 0, 0, 1, 0}};
    for (const Case& c : cases) {
        // The call takes the border before the focus width, the reverse of their order in the row.
        button.SetSkin(10, 11, 12, 0, 0, 0, c.drawMode, c.border, c.focusWidth);
        EXPECT_EQ(button.DrawModeValue(), c.mode);
        EXPECT_EQ(button.FocusRectWidth(), c.width);
        EXPECT_EQ(button.HasBorder(), c.border != 0);
    }
}

TEST_F(xSkinButtonTest, FacesFollowTheStateAndDisabledTakesTheNormalSkin)
{
    CxSkinButton button(1, 0, &parent);
    button.resize(20, 10);
    EXPECT_TRUE(button.CurrentSkin().isNull());  // no skin: the plain button face
    button.SetSkin(10, 11, 12, 0, 0, 0, 1, 0, 0);
    parent.show();
    // Fetches the skin anew on each call, so every check sees the face for the state at that
    // moment.
    const auto colour = [&] { return button.CurrentSkin().toImage().pixelColor(1, 1); };
    EXPECT_EQ(colour(), SolidSkinSource::ColourOf(10));
    button.setDown(true);
    EXPECT_EQ(colour(), SolidSkinSource::ColourOf(11));
    // Released before it is disabled, so that the pressed face plays no part in the last check.
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_EQ(colour(), SolidSkinSource::ColourOf(10));
}

TEST_F(xSkinButtonTest, MaskShapesTheButtonAndTakesItsSizeInDrawModeZero)
{
    CxSkinButton button(1, 0, &parent);
    button.move(0, 0);
    button.resize(60, 30);
    parent.resize(100, 50);
    parent.show();
    button.SetSkin(10, 11, 0, 0, 0, 90, 0, 0, 0);
    // Draw mode 0 gives the button the size of the mask, 20 x 10 in place of 60 x 30. Its region
    // is the black half alone, 10 x 10.
    EXPECT_EQ(button.size(), QSize(20, 10));
    EXPECT_EQ(button.SkinRegion(), QRegion(0, 0, 10, 10));
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    // This point lies within the 20 x 10 rectangle but outside the region, so the press must not
    // count.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(15, 5));  // white: background
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(xSkinButtonTest, AnAllWhiteMaskLeavesNothingToSeeOrClick)
{
    CxSkinButton button(1, 0, &parent);
    button.resize(20, 10);
    parent.show();
    button.SetSkin(10, 0, 0, 0, 0, 91, 1, 0, 0);
    EXPECT_TRUE(button.SkinRegion().isEmpty());
    EXPECT_FALSE(button.mask().contains(QPoint(5, 5)));
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    // Setting an empty region in Qt removes a widget's mask instead of hiding everything, so an
    // empty SkinRegion alone would not prove the button unreachable. The click inside its
    // rectangle does.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(xSkinButtonTest, AHeldButtonReportsItsValueUntilReleased)
{
    CxSkinButton button(1837, 0, &parent);
    button.resize(40, 20);
    parent.show();
    QList<std::pair<int, int>> reports;
    // The queued connection delivers the reports through the event loop, so they are appended
    // while the test waits or processes events.
    QObject::connect(
        &button, &CxSkinButton::Repeat, &parent,
        [&](int id, int value) {
            reports.append({id, value});
        },
        Qt::QueuedConnection);
    button.SetRepeatPeriod(5);
    QTest::mousePress(&button, Qt::LeftButton);
    // Six periods of 5 ms, long enough for a report to appear if repeating were on.
    QTest::qWait(30);
    EXPECT_TRUE(reports.isEmpty());  // without EnableRepeat nothing is reported
    QTest::mouseRelease(&button, Qt::LeftButton);

    // The argument is the value sent with each report, next to the button's id: 1837 and 7.
    button.EnableRepeat(7);
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_TRUE(button.IsPressed());
    // Waits for two reports and not for a fixed time, so a slow machine does not fail the test.
    QTRY_VERIFY_WITH_TIMEOUT(reports.size() >= 2, 2000);
    QTest::mouseRelease(&button, Qt::LeftButton);
    // Reports queued before the release are delivered first and included in the count. Whatever
    // came during the wait after that would be a repeat that had not stopped.
    QApplication::processEvents();
    const qsizetype after = reports.size();
    QTest::qWait(30);
    EXPECT_EQ(reports.size(), after);
    EXPECT_EQ(reports.first(), std::make_pair(1837, 7));
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(xSkinButtonTest, TextColourReturnsThePreviousOne)
{
    CxSkinButton button(1, 0, &parent);
    // Black is the colour of a new button. The second call returns the white set here, which shows
    // that it was stored.
    EXPECT_EQ(button.SetTextColor(Qt::white), QColor(Qt::black));
    EXPECT_EQ(button.SetTextColor(Qt::cyan), QColor(Qt::white));
}

}  // namespace
