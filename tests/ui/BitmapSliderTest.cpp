/*
 * Checks a slider drawn from bitmaps: its geometry, its mouse, key and wheel input, its reports
 * and its ties to an edit field and a filter band. Input changes a position, which is clamped to
 * the range; the value mode turns it into a gain or frequency, and the margins and thumb size turn
 * it into a pixel. SliderMoving reports go out while a move is in progress and when the slider
 * gets the focus, SliderMoved when a step or drag is complete. The fixture collects both in one
 * list, and Taken empties it so that each check sees only what is new.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "model/Filter.h"
#include "res/SkinCatalogue.h"
#include "res/SkinStore.h"

namespace {

constexpr QRgb kFrame = 0xFFFF00FF;  // the key colour of every framed image

// Each image is its id's solid colour inside a one-pixel frame of the key colour, so an image
// keyed on its corner shows only its inside. Ids without a recipe have none.
class FramedSkinSource : public ISkinSource {
public:
    // An id without a recipe gives a null image, which is how the tests make loading a bitmap
    // fail.
    QImage Draw(int id, bool) override
    {
        const SkinRecipe* recipe = FindSkinRecipe(id);
        if (!recipe) return {};
        QImage image(recipe->size, QImage::Format_ARGB32);
        image.fill(kFrame);
        for (int y = 1; y < image.height() - 1; ++y)
            for (int x = 1; x < image.width() - 1; ++x) image.setPixel(x, y, ColourOf(id).rgb());
        return image;
    }
    bool DependsOnLanguage(int) const override { return false; }
    static QColor ColourOf(int id) { return SolidSkinSource::ColourOf(id); }
};

// The defaulted comparison lets whole lists of reports be compared, so their order and number are
// checked along with their content.
struct Report {
    std::string kind;
    int id;
    int position;
    bool operator==(const Report&) const = default;
};

// The test framework uses this to print a report in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Report& r)
{
    return out << r.kind << "(" << r.id << ", " << r.position << ")";
}

// A page with one band gain slider: channel 610 (18 x 44), thumb 611 / active 613 (11 x 8),
// margins 4, 1, 1, 1, range 0..240 in the gain mode, at 0 dB (position 120, thumb centre y 22).
class BitmapSliderTest : public testing::Test {
protected:
    // The range and mode come before the value, because the mode turns the value into a position
    // and the range clamps it. In the gain mode the position is 320 minus the value, so 200
    // becomes 120.
    void SetUp() override
    {
        SkinStore::Instance().SetSource(std::make_unique<FramedSkinSource>());
        // The slider and the field are children of the page, which deletes them; the pointers here
        // own nothing.
        m_pSlider = new CBitmapSlider(5100, &m_Page);
        m_pSlider->move(10, 10);
        EXPECT_TRUE(m_pSlider->SetBitmapChannel(610, 0, false, 0, 0, 0));
        EXPECT_TRUE(m_pSlider->SetBitmapThumb(611, 613, true, CBitmapSlider::kKeyFromPixel, 0, 0));
        m_pSlider->SetRange(0, 240, true);
        m_pSlider->SetValueMode(SVM_GAIN);
        m_pSlider->SetMargin(4, 1, 1, 1);
        m_pSlider->SetValue(200);
        m_pEdit = new CNumEdit(5000, &m_Page);
        m_pEdit->setGeometry(40, 10, 40, 14);
        m_pSlider->SetBuddyEdit(m_pEdit);
        // A short period keeps the wait for a timer report brief.
        m_pSlider->SetMovingPeriod(5);
        QObject::connect(m_pSlider, &CBitmapSlider::SliderMoving, &m_Page, [this](int id, int p) {
            m_Reports.push_back({"moving", id, p});
        });
        QObject::connect(m_pSlider, &CBitmapSlider::SliderMoved, &m_Page, [this](int id, int p) {
            m_Reports.push_back({"moved", id, p});
        });
        m_Page.resize(100, 100);
        m_Page.show();
        m_Page.activateWindow();
        // Only a widget in the active window gets the keyboard focus, and many checks here depend
        // on the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Page));
    }
    void TearDown() override { SkinStore::Instance().SetSource(nullptr); }

    // Turns the event loop first so that reports still on their way arrive, then hands out the
    // list and leaves it empty.
    std::vector<Report> Taken()
    {
        QApplication::processEvents();
        std::vector<Report> out;
        out.swap(m_Reports);
        return out;
    }
    void Press(int y) { QTest::mousePress(m_pSlider, Qt::LeftButton, {}, {9, y}); }
    void Release(int y) { QTest::mouseRelease(m_pSlider, Qt::LeftButton, {}, {9, y}); }
    // The event always carries the left button as held, even when no press came before, so a test
    // can also show that such a move is ignored.
    void DragTo(int y)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(9, y), m_pSlider->mapToGlobal(QPointF(9, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_pSlider, &move);
    }
    void Wheel(int delta)
    {
        QWheelEvent wheel(QPointF(9, 22), m_pSlider->mapToGlobal(QPointF(9, 22)), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_pSlider, &wheel);
    }
    QColor Shown(int x, int y) { return m_pSlider->grab().toImage().pixelColor(x, y); }

    QWidget m_Page;
    CBitmapSlider* m_pSlider = nullptr;
    CNumEdit* m_pEdit = nullptr;  // the gain field of the slider's band
    std::vector<Report> m_Reports;
};

// The thumb's travel is 44 less the margins 1 and 1 and its own height 8, which is 34. Position
// 120 of 240 is 17 pixels along, and with the top margin 1 and half a thumb 4 the centre is 22.
// The thumb therefore covers rows 18 to 25.
TEST_F(BitmapSliderTest, AGrabbedSliderShowsItsThumbAtTheComputedPixel)
{
    EXPECT_EQ(m_pSlider->size(), QSize(18, 44));  // the channel sizes the window
    EXPECT_EQ(m_pSlider->PositionToPixel(120), 22);
    EXPECT_EQ(m_pSlider->ThumbRect(), QRect(4, 18, 11, 8));
    const QColor thumb = FramedSkinSource::ColourOf(611), channel = FramedSkinSource::ColourOf(610);
    EXPECT_EQ(Shown(9, 22), thumb);
    EXPECT_EQ(Shown(9, 19), thumb);
    // Row 18 is the thumb's keyed frame, while row 19 is already its solid inside.
    EXPECT_EQ(Shown(9, 18), channel);  // the thumb's keyed frame lets the channel through
    EXPECT_EQ(Shown(9, 26), channel);
    // Gain 320 is position 0, which puts the thumb against the top margin: more gain is higher up.
    m_pSlider->SetValue(320);
    EXPECT_EQ(m_pSlider->ThumbRect().top(), 1);
    EXPECT_EQ(Shown(9, 2), thumb);
}

// SetPos bypasses the value mode, and position 60 of 66 lies near the right end, so the position
// grows from left to right without being turned round.
TEST_F(BitmapSliderTest, AHorizontalSliderTakesTheRawPosition)
{
    CBitmapSlider master(2571, &m_Page);
    ASSERT_TRUE(master.SetBitmapChannel(357, 0, false, 0, 0, 0));
    ASSERT_TRUE(master.SetBitmapThumb(358, 282, true, CBitmapSlider::kKeyFromPixel, 0, 0));
    master.SetRange(0, 66, true);
    master.SetVertical(false);
    master.SetMargin(2, 2, 0, 2);
    master.SetPos(60);
    EXPECT_EQ(master.GetPos(), 60);
    EXPECT_EQ(master.ThumbRect(), QRect(76, 2, 10, 14));
    const QImage image = master.grab().toImage();
    EXPECT_EQ(image.pixelColor(80, 8), FramedSkinSource::ColourOf(358));
    EXPECT_EQ(image.pixelColor(74, 8), FramedSkinSource::ColourOf(357));
}

// The press takes the focus, which alone gives one moving report. After that the position follows
// the mouse at once, but the report waits for the timer, and the release stops the timer and sends
// the final one.
TEST_F(BitmapSliderTest, APressOnTheThumbDragsAndReportsWhileMovingAndOnRelease)
{
    Press(22);
    EXPECT_TRUE(m_pSlider->hasFocus());
    EXPECT_TRUE(m_pSlider->IsDragging());
    EXPECT_EQ(m_pSlider->GetPos(), 120);
    EXPECT_EQ(Taken(), (std::vector<Report>{{"moving", 5100, 120}}));  // the focus
    EXPECT_EQ(Shown(9, 22), FramedSkinSource::ColourOf(613));  // the active thumb while dragged

    DragTo(30);
    // The drag of 8 pixels over a travel of 34 is 8 * 240 / 34 = 56 whole positions, and 120 + 56
    // = 176.
    EXPECT_EQ(m_pSlider->GetPos(), 176);
    std::vector<Report> tick;
    // Taken empties the list with every call, so the reports are kept in tick for the comparison
    // that follows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(tick = Taken()).empty(); }, 1000));  // the moving timer
    EXPECT_EQ(tick, (std::vector<Report>{{"moving", 5100, 176}}));
    Release(30);
    EXPECT_FALSE(m_pSlider->MovingTimer().isActive());
    EXPECT_EQ(Taken(), (std::vector<Report>{{"moved", 5100, 176}}));
    // 320 - 176 = 144: dragging down lowers the gain.
    EXPECT_EQ(m_pSlider->GetValue(), 144);
}

// A press beside the thumb is a single step, so the later move is ignored. The focus report still
// carries 120 because the focus arrives before the step; the release then reports 121.
TEST_F(BitmapSliderTest, APressBesideTheThumbStepsOneTowardItWithoutDragging)
{
    Press(27);  // one pixel below the thumb
    EXPECT_FALSE(m_pSlider->IsDragging());
    EXPECT_EQ(m_pSlider->GetPos(), 121);
    DragTo(40);
    EXPECT_EQ(m_pSlider->GetPos(), 121);
    Release(40);
    EXPECT_EQ(Taken(), (std::vector<Report>{{"moving", 5100, 120}, {"moved", 5100, 121}}));

    Press(17);  // above
    Release(17);
    EXPECT_EQ(m_pSlider->GetPos(), 120);
    EXPECT_EQ(Taken(), (std::vector<Report>{{"moved", 5100, 120}}));  // the focus was already there
}

// Page keys move by 13, hence 107 and 133 from 120, and Home and End go to the ends of the range.
// Each key sends one moved report and no moving one.
TEST_F(BitmapSliderTest, KeysStepThePositionAndReportEach)
{
    struct Case {
        Qt::Key key;
        int position;
    };
    const Case kCases[] = {
        {Qt::Key_PageUp, 107}, {Qt::Key_PageDown, 133}, {Qt::Key_End, 240},  {Qt::Key_Home, 0},
        {Qt::Key_Up, 119},     {Qt::Key_Left, 119},     {Qt::Key_Down, 121}, {Qt::Key_Right, 121},
    };
    m_pSlider->setFocus();
    // Throws away the focus report so that it does not show up in the first case.
    Taken();
    for (const Case& c : kCases) {
        // Setting the position from code sends no report, so the list below holds only the key's
        // own.
        m_pSlider->SetPos(120);
        QTest::keyClick(m_pSlider, c.key);
        EXPECT_EQ(m_pSlider->GetPos(), c.position) << c.key;
        EXPECT_EQ(Taken(), (std::vector<Report>{{"moved", 5100, c.position}})) << c.key;
    }
    m_pSlider->SetPos(120);
    QTest::keyClick(m_pSlider, Qt::Key_Up);
    EXPECT_EQ(m_pSlider->GetValue(), 201);  // up raises the gain
    m_pSlider->SetPos(0);
    QTest::keyClick(m_pSlider, Qt::Key_PageUp);
    // A page step at the start is clamped to 0 rather than going negative.
    EXPECT_EQ(m_pSlider->GetPos(), 0);
    Taken();
    QTest::keyClick(m_pSlider, Qt::Key_A);
    EXPECT_TRUE(Taken().empty());
}

// A notch is 120 units, and smaller amounts add up until one is complete: 40 and 40 leave the
// position at 120, and a third 40 makes it 119. Turning by 240 at once gives two steps.
TEST_F(BitmapSliderTest, TheWheelStepsByWholeNotches)
{
    struct Case {
        std::vector<int> deltas;
        int position;
    };
    const Case kCases[] = {
        {{120}, 119}, {{-120}, 121}, {{240}, 118}, {{40, 40}, 120}, {{40, 40, 40}, 119}, {{-60, -60}, 121},
    };
    for (const Case& c : kCases) {
        // Each case has a slider of its own, so no remainder of a notch carries over from the case
        // before.
        CBitmapSlider slider(7, &m_Page);
        slider.SetRange(0, 240, false);
        slider.SetPos(120);
        std::vector<int> moved;
        QObject::connect(&slider, &CBitmapSlider::SliderMoved, &m_Page, [&moved](int, int p) { moved.push_back(p); });
        for (int delta : c.deltas) {
            QWheelEvent wheel(QPointF(2, 2), QPointF(2, 2), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(&slider, &wheel);
        }
        QApplication::processEvents();
        EXPECT_EQ(slider.GetPos(), c.position) << c.deltas.size();
        // A report comes even when the part of a notch was too small to move the thumb, so a
        // receiver must cope with an unchanged position.
        EXPECT_EQ(moved.size(), c.deltas.size());  // every wheel message reports
    }
}

// Disabling blocks whatever would change the position, but the page still learns which control the
// mouse is over.
TEST_F(BitmapSliderTest, ADisabledSliderIgnoresMouseKeysAndWheelButStillReportsHovers)
{
    int hovers = 0;
    QObject::connect(m_pSlider, &CBitmapSlider::CtrlHover, &m_Page, [&hovers](unsigned, int id) {
        EXPECT_EQ(id, 5100);
        ++hovers;
    });
    m_pSlider->EnableHoverReport(true);
    m_pSlider->Enable(false);
    Press(30);
    Release(30);
    m_pSlider->setFocus();
    Taken();
    QTest::keyClick(m_pSlider, Qt::Key_Down);
    Wheel(120);
    EXPECT_EQ(m_pSlider->GetPos(), 120);
    EXPECT_TRUE(Taken().empty());
    DragTo(12);
    DragTo(12);
    EXPECT_EQ(hovers, 1);  // the same point is reported once
    DragTo(13);
    EXPECT_EQ(hovers, 2);
}

TEST_F(BitmapSliderTest, DisablingMidDragReportsThePendingMoveAndStopsTheTimer)
{
    // With the timer out of the way, the report after disabling can only come from Enable(false)
    // itself.
    m_pSlider->SetMovingPeriod(60000);  // no tick during the test
    Press(22);
    DragTo(30);
    Taken();
    m_pSlider->Enable(false);
    EXPECT_FALSE(m_pSlider->IsDragging());
    EXPECT_FALSE(m_pSlider->MovingTimer().isActive());
    EXPECT_EQ(Taken(), (std::vector<Report>{{"moving", 5100, 176}}));
    // The drag is over, so moving on and releasing the button neither changes the position nor
    // sends a moved report.
    DragTo(40);
    Release(40);
    EXPECT_EQ(m_pSlider->GetPos(), 176);
    EXPECT_TRUE(Taken().empty());

    // Without a move since the last report there is nothing to tell.
    m_pSlider->Enable(true);
    Press(m_pSlider->PositionToPixel(176));
    // This drops the reports of the press itself; whatever follows would come from disabling.
    Taken();
    m_pSlider->Enable(false);
    EXPECT_TRUE(Taken().empty());
    Release(m_pSlider->PositionToPixel(176));

    // A step beside the thumb with the button still held is a press in progress too.
    m_pSlider->Enable(true);
    Press(40);
    Taken();
    m_pSlider->Enable(false);
    EXPECT_FALSE(m_pSlider->MovingTimer().isActive());
    // The step took the position from 176 to 177 and was not reported before the button went dead,
    // so it is sent as a moving report.
    EXPECT_EQ(Taken(), (std::vector<Report>{{"moving", 5100, 177}}));
}

TEST_F(BitmapSliderTest, TheFocusHighlightsTheBuddyAndShowsTheActiveThumb)
{
    // A second widget that accepts the focus is needed to take it away from the slider and the
    // field.
    QWidget other(&m_Page);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    m_pSlider->setFocus();
    EXPECT_TRUE(m_pEdit->IsHighlighted());
    EXPECT_TRUE(m_pSlider->HasFocusState());
    EXPECT_EQ(Taken(), (std::vector<Report>{{"moving", 5100, 120}}));
    other.setFocus();
    EXPECT_FALSE(m_pEdit->IsHighlighted());
    EXPECT_EQ(Shown(9, 22), FramedSkinSource::ColourOf(611));

    // The field being typed in gives the slider its focus look.
    QObject::connect(m_pEdit, &CNumEdit::FocusStateChanged, m_pSlider, &CBitmapSlider::SetFocusState);
    m_pEdit->setFocus();
    EXPECT_TRUE(m_pSlider->HasFocusState());
    EXPECT_EQ(Shown(9, 22), FramedSkinSource::ColourOf(613));
    other.setFocus();
    EXPECT_FALSE(m_pSlider->HasFocusState());
    EXPECT_EQ(Shown(9, 22), FramedSkinSource::ColourOf(611));
    // Only the real focus sends a moving report; the borrowed focus look sends none.
    EXPECT_TRUE(Taken().empty());

    // A field that is gone is not highlighted.
    delete m_pEdit;
    m_pSlider->setFocus();
    EXPECT_TRUE(m_pSlider->HasFocusState());
}

TEST_F(BitmapSliderTest, EveryValueIsClampedToTheRange)
{
    m_pSlider->SetValue(400);
    // 320 - 400 gives -80, which is clamped to 0.
    EXPECT_EQ(m_pSlider->GetPos(), 0);
    m_pSlider->SetPos(-80);
    EXPECT_EQ(m_pSlider->GetPos(), 0);
    m_pSlider->SetPos(500);
    EXPECT_EQ(m_pSlider->GetPos(), 240);
    m_pSlider->SetRange(5, 50, true);
    // The lower end passed as 5 is not taken over; the range still starts at 0.
    EXPECT_EQ(m_pSlider->GetMinimum(), 0);
    EXPECT_EQ(m_pSlider->GetPos(), 50);  // a shorter range takes the thumb along
    m_pSlider->SetMirroredPos(20);
    // The mirrored position counts from the far end: 50 - 20 = 30.
    EXPECT_EQ(m_pSlider->GetPos(), 30);
    EXPECT_EQ(m_pSlider->GetMirroredPos(), 20);
    // SetPage returns the previous page size, the 13 behind the page keys.
    EXPECT_EQ(m_pSlider->SetPage(5), 13);

    // An empty range keeps the thumb at the start and ignores the wheel.
    m_pSlider->SetRange(0, 0, true);
    EXPECT_EQ(m_pSlider->GetPos(), 0);
    // With no range to divide by, the thumb stays at the top: margin 1 plus half its height 4
    // gives 5.
    EXPECT_EQ(m_pSlider->PositionToPixel(0), 5);
    Taken();
    Wheel(-120);
    EXPECT_TRUE(Taken().empty());
}

// The same slider follows a band in either mode and ignores the quantity its mode does not show.
// Gain 260 is position 60, and a frequency of 1000 lies 136 positions from the far end, at 104.
TEST_F(BitmapSliderTest, ABandMovesItsLinkedSlider)
{
    CFilter band;
    band.SetLinkedSlider(m_pSlider);
    IBandFollower* follower = m_pSlider;
    follower->FollowGainCode(260);
    EXPECT_EQ(m_pSlider->GetValue(), 260);
    follower->FollowFrequency(5000);  // a gain slider only keeps its place
    EXPECT_EQ(m_pSlider->GetValue(), 260);
    m_pSlider->SetValueMode(SVM_FREQUENCY);
    follower->FollowFrequency(1000);
    EXPECT_EQ(m_pSlider->GetPos(), 240 - 136);
    EXPECT_EQ(m_pSlider->GetFrequency(), 1000);
    // Unlinks the slider before the local band is destroyed, so neither keeps a tie to the other.
    band.SetLinkedSlider(nullptr);
}

// A thumb id equal to the loaded one skips loading altogether, the active image included, so a new
// active thumb needs a new thumb id too. If either image cannot be loaded, both old ones stay.
TEST_F(BitmapSliderTest, ThumbImagesLoadOnceAndAMissingOneChangesNothing)
{
    EXPECT_TRUE(m_pSlider->SetBitmapThumb(611, 612, true, CBitmapSlider::kKeyFromPixel, 0, 0));
    // With the focus look on, the active thumb is the one painted, so the pixel checks below read
    // that image.
    m_pSlider->SetFocusState(true);
    EXPECT_EQ(Shown(9, 22), FramedSkinSource::ColourOf(613));  // the same id: the old active thumb stays

    EXPECT_FALSE(m_pSlider->SetBitmapThumb(612, 99999, true, CBitmapSlider::kKeyFromPixel, 0, 0));
    EXPECT_FALSE(m_pSlider->SetBitmapChannel(99999, 0, false, 0, 0, 0));
    EXPECT_EQ(m_pSlider->size(), QSize(18, 44));
    EXPECT_EQ(Shown(9, 22), FramedSkinSource::ColourOf(613));

    // The grey thumb of a band outside the pass band serves as thumb and active thumb.
    EXPECT_TRUE(m_pSlider->SetBitmapThumb(612, 612, true, CBitmapSlider::kKeyFromPixel, 0, 0));
    EXPECT_EQ(Shown(9, 22), FramedSkinSource::ColourOf(612));
    // Without a mask the frame shows too.
    EXPECT_TRUE(m_pSlider->SetBitmapThumb(611, 613, false, 0, 0, 0));
    EXPECT_EQ(Shown(9, 18), QColor(kFrame));
    // Id 0 takes the thumb away and counts as success, so the channel shows where the thumb was.
    EXPECT_TRUE(m_pSlider->SetBitmapThumb(0, 0, false, 0, 0, 0));
    EXPECT_EQ(Shown(9, 22), FramedSkinSource::ColourOf(610));
}

// The disabled thumb is chosen while painting, and enabling brings the normal one back without
// loading anything again.
TEST_F(BitmapSliderTest, ADisabledHorizontalSliderShowsItsDisabledThumbOnItsTrack)
{
    CBitmapSlider delay(2845, &m_Page);
    ASSERT_TRUE(delay.SetBitmapChannel(772, 772, false, 0, 0, 0));
    ASSERT_TRUE(delay.SetBitmapThumb(777, 778, true, CBitmapSlider::kKeyFromPixel, 0, 0));
    ASSERT_TRUE(delay.SetBitmapThumbDisabled(612));
    delay.SetRange(0, 259, true);
    delay.SetVertical(false);
    delay.SetMargin(1, 1, 1, 1);
    delay.SetPos(259);
    delay.Enable(false);
    const QRect thumb = delay.ThumbRect();
    // At the end of the range the thumb touches the right margin: channel width 48, less margin 1,
    // less thumb width 9, gives 38.
    EXPECT_EQ(thumb.left(), 48 - 1 - 9);
    const QImage image = delay.grab().toImage();
    // The pixel lies inside the thumb's frame of one pixel, so it shows the image's own colour and
    // not the channel behind it.
    EXPECT_EQ(image.pixelColor(thumb.left() + 2, thumb.top() + 3), FramedSkinSource::ColourOf(612));
    delay.Enable(true);
    EXPECT_EQ(delay.grab().toImage().pixelColor(thumb.left() + 2, thumb.top() + 3), FramedSkinSource::ColourOf(777));
}

}  // namespace
