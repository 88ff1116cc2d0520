/*
 * Sends synthesized mouse events to CBtnPng and tells from one pixel which image id it chose. A
 * fake skin source gives ids their own colours, so an expected state is written as an id and
 * compared through SolidSkinSource::ColourOf. The fixture installs that source and resets the
 * language flag around a test, since both are global. Tests first give a button its images, then
 * use the fixture's helpers to enter, rest, move or leave, and finally check the hover flag,
 * colour, size or signals.
 */
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "controls/BtnPng.h"
#include "model/ProgramResources.h"
#include "res/SkinStore.h"

namespace {

// Ids 1..99 paint their colour over the right half only; the left half stays transparent.
class HalfSkinSource : public ISkinSource {
public:
    // Ids outside 1..99 yield a null image, which is how a test asks for a missing one: both 0 and
    // 500 do so.
    QImage Draw(int id, bool) override
    {
        if (id <= 0 || id >= 100) return {};
        QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // The temporary painter is destroyed at the end of this statement, so painting has
        // finished before the image is returned.
        QPainter(&image).fillRect(QRect(10, 0, 10, 10), SolidSkinSource::ColourOf(id));
        return image;
    }
    // The same id looks the same in both languages, so a Chinese row can pass only if the button
    // asks for a different id.
    bool DependsOnLanguage(int) const override { return false; }
};

class BtnPngTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_bChinese = 0;
        SkinStore::Instance().SetSource(std::make_unique<HalfSkinSource>());
    }
    void TearDown() override
    {
        g_bChinese = 0;
        SkinStore::Instance().SetSource(nullptr);
    }
    static void Enter(QWidget* w, QPoint at = {15, 5})
    {
        QEnterEvent event(at, w->mapToGlobal(at), w->mapToGlobal(at));
        QCoreApplication::sendEvent(w, &event);
    }
    static void Leave(QWidget* w)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(w, &event);
    }
    static void Move(QWidget* w, QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent event(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
    // The mouse arrives and rests for the hover time.
    static void Rest(CBtnPng* b)
    {
        // The default point (15, 5) lies in the painted half. A timeout here ends only this
        // helper; the calling test records the failure and runs on.
        Enter(b);
        ASSERT_TRUE(QTest::qWaitFor([b] { return b->IsHover(); }, 1000));
    }
    // Samples inside the painted half, x 10 to 19. A null image gives an invalid colour instead of
    // a pixel read.
    static QColor Shown(CBtnPng& b)
    {
        return b.CurrentImage().isNull() ? QColor() : b.CurrentImage().pixelColor(15, 5);
    }
};

TEST_F(BtnPngTest, StateAndLanguageChooseTheImage)
{
    // The flags describe the button's situation and id is the image it must then show. For
    // example, checked, hover and pressed with the Chinese set in use want 25, the last of the six
    // ids given to SetChinesePngImages.
    struct Case {
        bool checked, hover, pressed, enabled, chinese, chineseSet, disabledSet;
        int id;
    };
    const Case kCases[] = {
        // English set.
        {false, false, false, true, false, true, false, 10},
        {false, true, false, true, false, true, false, 11},
        {false, true, true, true, false, true, false, 12},
        {false, false, true, true, false, true, false, 10},  // pressed counts only while hovering
        {true, false, false, true, false, true, false, 13},
        {true, true, false, true, false, true, false, 14},
        {true, true, true, true, false, true, false, 15},
        // Chinese set while g_bChinese; the normal set when none was given.
        {false, false, false, true, true, true, false, 20},
        {false, true, true, true, true, true, false, 22},
        {true, true, false, true, true, true, false, 24},
        {true, true, true, true, true, true, false, 25},
        {true, false, false, true, true, false, false, 13},
        {false, true, false, true, true, false, false, 11},
        // Disabled: its own images, else the normal (or checked normal) image of the language.
        {false, true, false, false, false, true, true, 30},
        {true, false, false, false, false, true, true, 31},
        {false, false, false, false, false, true, false, 10},
        {true, true, false, false, false, true, false, 13},
        {true, false, false, false, true, true, false, 23},
    };
    for (const Case& c : kCases) {
        g_bChinese = c.chinese;
        CBtnPng button(4600);
        button.SetPngImages(10, 11, 12);
        button.SetCheckedPngImages(13, 14, 15);
        if (c.chineseSet) button.SetChinesePngImages(20, 21, 22, 23, 24, 25);
        if (c.disabledSet) button.SetDisabledPngImages(30, 31);
        button.SetCheck(c.checked);
        if (c.hover) Rest(&button);
        if (c.pressed) QTest::mousePress(&button, Qt::LeftButton, {}, {15, 5});
        // Disabling comes last, so rows with hover and no enabled flag gain their hover while the
        // button is still live.
        button.setEnabled(c.enabled);
        EXPECT_EQ(Shown(button), SolidSkinSource::ColourOf(c.id))
            << c.checked << c.hover << c.pressed << c.enabled << c.chinese << c.chineseSet << " want " << c.id;
    }
}

TEST_F(BtnPngTest, AMissingImageShowsTheNearestStateBeforeIt)
{
    CBtnPng button(6810);
    button.SetPngImages(10, 11, 12);  // no checked images
    EXPECT_EQ(button.size(), QSize(20, 10));
    button.SetCheck(true);
    EXPECT_EQ(Shown(button), SolidSkinSource::ColourOf(12));  // the pressed image while checked
    Rest(&button);
    EXPECT_EQ(Shown(button), SolidSkinSource::ColourOf(12));

    CBtnPng noHover(6811);
    // Hover has id 0 and pressed has an id without an image, so both states fall back to 10.
    noHover.SetPngImages(10, 0, 500);  // 500 has no image
    Rest(&noHover);
    EXPECT_EQ(Shown(noHover), SolidSkinSource::ColourOf(10));
    QTest::mousePress(&noHover, Qt::LeftButton, {}, {15, 5});
    EXPECT_EQ(Shown(noHover), SolidSkinSource::ColourOf(10));

    CBtnPng empty(6812);
    // A size other than the expected one, so the 0 x 0 below must come from SetPngImages.
    empty.resize(30, 30);
    empty.SetPngImages(0, 0, 0);
    EXPECT_EQ(empty.size(), QSize(0, 0));
    EXPECT_TRUE(empty.CurrentImage().isNull());
}

TEST_F(BtnPngTest, HoverComesOnlyAfterTheMouseRests)
{
    CBtnPng button(4601);
    button.SetPngImages(10, 11, 12);
    button.SetHoverTime(20);
    Enter(&button);
    Move(&button, {15, 5});
    // Events are sent synchronously and no event loop has run since Enter, so no timer can have
    // fired yet.
    EXPECT_FALSE(button.IsHover());
    EXPECT_EQ(Shown(button), SolidSkinSource::ColourOf(10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return button.IsHover(); }, 1000));
    EXPECT_EQ(Shown(button), SolidSkinSource::ColourOf(11));
    Leave(&button);
    EXPECT_FALSE(button.IsHover());
}

TEST_F(BtnPngTest, DrawsOverTheParentsPresentBackground)
{
    struct Backdrop : QWidget {
        QColor colour{Qt::blue};
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
    } parent;
    parent.resize(60, 40);
    // The parent owns the button and deletes it.
    auto* button = new CBtnPng(4602, &parent);
    button->SetPngImages(10, 11, 12);
    button->move(20, 10);
    parent.show();

    QImage shot = parent.grab().toImage();
    // With the button at (20, 10), this is its own pixel (2, 2); x 35 below is its x 15, in the
    // painted half.
    EXPECT_EQ(shot.pixelColor(22, 12), QColor(Qt::blue));  // the image's transparent half
    EXPECT_EQ(shot.pixelColor(35, 12), SolidSkinSource::ColourOf(10));
    // Only the colour changes, so the second grab fails if the button kept a copy of the earlier
    // background.
    parent.colour = Qt::green;
    shot = parent.grab().toImage();
    EXPECT_EQ(shot.pixelColor(22, 12), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(35, 12), SolidSkinSource::ColourOf(10));
}

TEST_F(BtnPngTest, LinkedButtonsAndCheckChanges)
{
    CBtnPng main(1), first(2), second(3);
    for (CBtnPng* b : {&main, &first, &second}) b->SetPngImages(10, 11, 12);
    main.SetLinkedButtons(&first, &second);
    Rest(&main);
    EXPECT_TRUE(first.IsHover());
    EXPECT_TRUE(second.IsHover());
    Leave(&main);
    EXPECT_FALSE(first.IsHover());

    // Gives the linked button a hover of its own, so the next checks can tell which SetCheck call
    // clears it.
    Rest(&first);
    main.SetCheck(false);  // unchanged: the linked button keeps its hover
    EXPECT_TRUE(first.IsHover());
    main.SetCheck(true);  // a checked button passes nothing
    EXPECT_TRUE(first.IsHover());
    main.SetCheck(false);  // unchecking clears the linked hover
    EXPECT_FALSE(first.IsHover());

    Rest(&main);
    main.hide();  // hiding forgets the links and the hover look
    EXPECT_FALSE(main.IsHover());
    // Drops the hover passed on before hiding; otherwise the last check could not show that the
    // link is gone.
    Leave(&second);
    main.show();
    Rest(&main);
    EXPECT_FALSE(second.IsHover());
}

TEST_F(BtnPngTest, ReportsHoverClicksAndKeepsItsTag)
{
    CBtnPng button(4603);
    button.SetPngImages(10, 11, 12);
    EXPECT_EQ(button.GetChannelTag(), -1);
    button.SetChannelTag(4);
    EXPECT_EQ(button.GetChannelTag(), 4);
    QSignalSpy hover(&button, &CBtnPng::CtrlHover);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    Move(&button, {3, 3});
    EXPECT_EQ(hover.count(), 0);
    button.EnableHoverReport(true);
    Move(&button, {4, 3});
    // Repeats the same point, so the two moves together must give a single report.
    Move(&button, {4, 3});
    ASSERT_EQ(hover.count(), 1);
    EXPECT_EQ(hover[0][1].toInt(), 4603);
    QTest::mouseClick(&button, Qt::LeftButton, {}, {15, 5});
    EXPECT_EQ(clicked.count(), 1);
    // A click emits clicked but does not toggle the check by itself.
    EXPECT_FALSE(button.GetCheck());
}

}  // namespace
