/*
 * Checks the drop-down controls from the inside out: plain functions for the list's height and
 * place, the list box with its groups, then the two buttons that open it. A click on a button
 * opens the list window next to its face; a click on a row sets the button's text, closes the list
 * and posts DropListSelect, which does not arrive until events are processed. A pick also needs
 * the mouse cursor in the list, so the tests move the real cursor and put it back afterwards.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "controls/ComBoxBtn.h"
#include "controls/DropBtn.h"
#include "controls/DropListBox.h"
#include "controls/DropListWnd.h"
#include "res/SkinStore.h"

namespace {

TEST(DropListPlaceTest, HeightFollowsTheItemsUpToTheLimit)
{
    struct Case {
        int count, itemHeight, max, height;
    };
    // The height is item count times item height, cut at the limit: 9 * 14 = 126 fits under 130,
    // 10 * 14 = 140 does not. An empty list takes the full limit rather than no height.
    const Case kCases[] = {{9, 14, 130, 126}, {10, 14, 130, 130}, {20, 14, 130, 130},
                           {0, 14, 130, 130}, {3, 15, 100, 45},   {10, 15, 100, 100}};
    for (const Case& c : kCases) EXPECT_EQ(DropListHeight(c.count, c.itemHeight, c.max), c.height) << c.count;
}

TEST(DropListPlaceTest, TheListOpensBelowOrAboveWhenTheWorkAreaEnds)
{
    const QRect work(0, 0, 800, 600);
    const QRect button(100, 200, 90, 20);  // bottom edge at y 220
    // QRect's bottom() is 200 + 20 - 1 = 219, so the list covers the button's last pixel row. The
    // extra pixel, 127 instead of 126, makes it end where it would have ended without the overlap.
    EXPECT_EQ(DropListRect(button, 90, 126, work, true), QRect(100, 219, 90, 127));
    const QRect low(100, 500, 90, 20);
    // Below, the list would end at 519 + 127 - 1 = 645, past the work area's last row 599. Above
    // there is no overlap, so it keeps its 126 and starts at 500 - 126 = 374.
    EXPECT_EQ(DropListRect(low, 90, 126, work, true), QRect(100, 374, 90, 126));  // bottom at the button's top
    // With the last argument false the work area does not matter and the list runs past its end.
    EXPECT_EQ(DropListRect(low, 90, 126, work, false), QRect(100, 519, 90, 127));
    // The button's last row is 473, and 473 + 127 - 1 = 599 still counts as fitting.
    const QRect justFits(100, 454, 90, 20);  // the list ends on the work area's last row
    EXPECT_EQ(DropListRect(justFits, 90, 126, work, true).bottom(), 599);
}

TEST(DropListBoxTest, GroupsHeadersAndFont)
{
    CDropListBox list;
    list.AddString("6dB");
    EXPECT_EQ(list.GroupCount(), 1);
    EXPECT_EQ(list.GetCurSel(), -1);
    list.AddString("12dB");
    EXPECT_EQ(list.GetCurSel(), 0);  // the second item selects the saved selection
    EXPECT_FALSE(list.IsGroupHeader(0));
    // The second argument is the group number. The plain items made group 1, so 3 would skip a
    // number and is refused with -1, while 2 starts a new group whose first item, at index 2, is
    // its header.
    EXPECT_EQ(list.AddGroupItem("Rear", 3, Qt::yellow, Qt::white), -1);
    EXPECT_EQ(list.AddGroupItem("Rear", 2, Qt::yellow, Qt::white), 2);
    EXPECT_TRUE(list.IsGroupHeader(2));
    EXPECT_EQ(list.AddGroupItem("Woofer", 2, Qt::yellow, Qt::white), 3);
    EXPECT_FALSE(list.IsGroupHeader(3));
    EXPECT_EQ(list.GroupCount(), 2);
    // Takes out Rear together with Woofer, so four items fall to two.
    EXPECT_EQ(list.DeleteString(2), 2);  // the header goes with its group
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GroupCount(), 1);
    EXPECT_EQ(list.DeleteString(5), -1);

    QFont first("Arial");
    first.setPixelSize(20);
    QFont second("Arial");
    second.setPixelSize(8);
    list.SetListFont(first);
    // The first font stays: this second call leaves the pixel size at 20, and the item height
    // follows the first font too.
    list.SetListFont(second);
    EXPECT_EQ(list.font().pixelSize(), 20);
    EXPECT_EQ(list.GetItemHeight(), QFontMetrics(first).height());
    EXPECT_EQ(list.BoldFont().weight(), QFont::Bold);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GroupCount(), 0);
}

class ComBoxBtnTest : public testing::Test {
protected:
    void SetUp() override { SkinStore::Instance().SetSource(std::make_unique<SolidSkinSource>()); }
    void TearDown() override
    {
        QCursor::setPos(0, 0);
        SkinStore::Instance().SetSource(nullptr);
    }

    // A page window with one combo button at the given screen point, filled with count items.
    void Build(QPoint at, int count)
    {
        page.setGeometry(QRect(at, QSize(200, 40)));
        // 1012 is the control's own id; 1015, given to CreateDropList, is the one that
        // DropListSelect reports. The page is the button's parent and deletes it.
        button = new CComBoxBtn(1012, &page);
        button->SetBitmaps(697, 698);
        button->move(0, 0);
        ASSERT_TRUE(button->CreateDropList(&page, 1015));
        for (int k = 0; k < count; ++k) button->AddString(QStringLiteral("%1dB/Oct").arg(6 * (k + 1)));
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
    CDropListBox* List() const { return button->DropList()->List(); }
    // A delta of 120 is one notch in Qt's units; a positive one steps up, towards item 0.
    void Wheel(int delta)
    {
        const QPointF at(5, 5);
        QWheelEvent event(at, button->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(button, &event);
    }
    void Move(QPoint at)
    {
        QMouseEvent event(QEvent::MouseMove, at, button->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
    }
    // A click in the list on the given row, the mouse cursor in the list.
    void ClickRow(int row)
    {
        // The cursor is moved as well as the event sent, since a selection change counts as a pick
        // only with the cursor in the list.
        const QRect item = List()->visualItemRect(List()->item(row));
        QCursor::setPos(List()->viewport()->mapToGlobal(item.center()));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, item.center());
    }
    QRect Screen() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    QWidget page;
    CComBoxBtn* button = nullptr;
};

TEST_F(ComBoxBtnTest, ThePressOpensTheListBelowWithTheHeightOfItsItems)
{
    Build(Screen().topLeft() + QPoint(50, 50), 4);
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5});
    CDropListWnd* drop = button->DropList();
    ASSERT_TRUE(drop->IsShown());
    const QRect face(button->mapToGlobal(QPoint(0, 0)), button->size());
    const int height = 4 * List()->GetItemHeight();
    EXPECT_EQ(button->ListRect(), QRect(face.left(), face.bottom(), face.width(), height + 1));
    EXPECT_EQ(drop->geometry(), button->ListRect());
    EXPECT_TRUE(drop->windowFlags() & Qt::WindowStaysOnTopHint);

    // A press on the button outside the open list closes it.
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_FALSE(drop->IsShown());
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
}

TEST_F(ComBoxBtnTest, NearTheBottomOfTheWorkAreaTheListOpensAbove)
{
    // Only about 60 pixels lie between the page's top and the end of the work area, so the 130
    // high list has no room below.
    Build(Screen().bottomLeft() - QPoint(-50, 60), 12);
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5});
    const QRect face(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_EQ(button->ListRect(), QRect(face.left(), face.top() - 130, face.width(), 130));
    EXPECT_EQ(button->DropList()->geometry(), button->ListRect());
}

TEST_F(ComBoxBtnTest, APickTakesTheTextAndIsPostedAfterwards)
{
    Build(Screen().topLeft() + QPoint(50, 50), 4);
    QSignalSpy spy(button, &CComBoxBtn::DropListSelect);
    button->SetCurSel(0);
    EXPECT_EQ(button->text(), "6dB/Oct");
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5});
    ClickRow(2);
    EXPECT_FALSE(button->DropList()->IsShown());
    EXPECT_EQ(button->text(), "18dB/Oct");
    EXPECT_EQ(List()->GetSavedSel(), 2);
    // The signal is posted, not sent: a receiver runs after the list has closed and the button has
    // its new text.
    EXPECT_EQ(spy.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 1015);  // the selection id, not the control id
    EXPECT_EQ(spy[0][1].toInt(), 2);
}

TEST_F(ComBoxBtnTest, AHeaderIsNoPickAndAChangeFromOutsideIsNotTaken)
{
    Build(Screen().topLeft() + QPoint(50, 50), 2);
    List()->AddGroupItem("Rear", 2, Qt::yellow, Qt::white);
    List()->AddGroupItem("Sub", 2, Qt::white, Qt::white);
    QSignalSpy spy(button, &CComBoxBtn::DropListSelect);
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5});
    ClickRow(2);
    EXPECT_TRUE(button->DropList()->IsShown());
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 0);

    List()->SetSavedSel(1);
    List()->SetCurSel(0);
    QCursor::setPos(Screen().bottomRight() - QPoint(2, 2));
    QTest::keyClick(List(), Qt::Key_Down);  // a keyboard move with the mouse elsewhere
    EXPECT_FALSE(button->DropList()->IsShown());
    EXPECT_EQ(List()->GetCurSel(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(ComBoxBtnTest, TheListClosesWhenItLosesTheFocus)
{
    Build(Screen().topLeft() + QPoint(50, 50), 3);
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5});
    CDropListWnd* drop = button->DropList();
    // Focus comes from the window system and may take a while; until the list has it, there is
    // none to lose below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return List()->hasFocus(); }, 2000));
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !drop->IsShown(); }, 2000));
    // The press that took the focus away does not open the list again.
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_FALSE(drop->IsShown());
}

TEST_F(ComBoxBtnTest, WheelStepsOnlyAFullEnabledListAndPostsEveryStep)
{
    Build(Screen().topLeft() + QPoint(50, 50), 0);
    QSignalSpy spy(button, &CComBoxBtn::DropListSelect);
    Wheel(120);  // empty list
    Wheel(-120);
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 0);

    for (int k = 0; k < 4; ++k) button->AddString(QString::number(k));
    button->SetCurSel(-1);
    Wheel(-120);  // no selection: one step gives item 0
    // Part notches add up: 40 + 40 = 80 falls short of 120, so nothing moves until the third one.
    Wheel(40);
    Wheel(40);
    EXPECT_EQ(button->GetCurSel(), 0);
    Wheel(40);  // three small notches make one step; at item 0 it stays and is posted again
    Wheel(-120);
    Wheel(-120);
    Wheel(-120);
    Wheel(-120);  // at the last item: stays
    QCoreApplication::processEvents();
    std::vector<int> posted;
    for (const QList<QVariant>& args : spy) posted.push_back(args[1].toInt());
    // One entry for each full step: 0 from no selection, 0 again at the top, then 1, 2, 3, and 3
    // again at the end. Steps that leave the item unchanged are posted too, and posts are not
    // merged.
    EXPECT_EQ(posted, (std::vector<int>{0, 0, 1, 2, 3, 3}));
    EXPECT_EQ(button->text(), "3");

    button->EnableWindow(false);
    Wheel(120);
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 6);
}

TEST_F(ComBoxBtnTest, ADisabledButtonShowsNull)
{
    Build(Screen().topLeft() + QPoint(50, 50), 4);
    button->SetDisabledBitmap(699);
    button->SetCurSel(1);
    button->EnableWindow(false);
    EXPECT_EQ(button->CurrentImageId(), 699u);
    EXPECT_EQ(button->ShownText(), "12dB/Oct");  // no "NULL" flag: the text stays until SetCurSel
    // SetCurSel on a disabled button writes NULL in place of the item's text, and without the
    // flag, enabling the button does not undo it.
    button->SetCurSel(2);
    EXPECT_EQ(button->text(), "NULL");
    button->EnableWindow(true);
    EXPECT_EQ(button->text(), "NULL");  // only the flag puts the item text back

    button->SetNullWhenDisabled(true);
    button->EnableWindow(false);
    button->SetCurSel(3);
    button->EnableWindow(true);
    EXPECT_EQ(button->text(), "24dB/Oct");
    button->EnableWindow(false);
    EXPECT_EQ(button->ShownText(), "NULL");

    // A window disabled for a while (under a read's progress) is no disabled button.
    button->SetNullWhenDisabled(false);
    button->EnableWindow(true);
    // Disabling the page makes Qt report the child button as disabled too. SetCurSel has to go by
    // the button's own EnableWindow state, or it would write NULL here.
    page.setEnabled(false);
    button->SetCurSel(1);
    page.setEnabled(true);
    EXPECT_EQ(button->ShownText(), "12dB/Oct");
}

TEST_F(ComBoxBtnTest, HoverReportsSayWhetherTheListIsOpen)
{
    Build(Screen().topLeft() + QPoint(50, 50), 3);
    button->EnableHoverReport(true);
    QSignalSpy spy(button, &CComBoxBtn::CtrlHover);
    button->setFocus();
    Move({5, 6});  // the focus is here already: nothing to report
    EXPECT_EQ(spy.count(), 0);
    button->clearFocus();
    Move({6, 6});
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][1].toInt(), 1012);
    EXPECT_TRUE(button->IsHover());
    EXPECT_EQ(button->CurrentImageId(), 698u);
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5});
    button->setFocus();
    Move({7, 6});
    ASSERT_EQ(spy.count(), 2);
    // The click above opened the list, and the first argument of the report now says so.
    EXPECT_EQ(spy[1][0].toUInt(), CComBoxBtn::kHoverListOpen);
}

TEST(DropBtnTest, OpensBelowAndPostsThePick)
{
    QWidget page;
    page.setGeometry(
        QRect(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(40, 40), QSize(200, 60)));
    auto* button = new CDropBtn(&page);
    button->setGeometry(0, 0, 120, 24);
    // Invalid colours select the defaults, as the face colour shows; 77 is the id that
    // DropListSelect reports.
    ASSERT_TRUE(button->Create(77, QColor(), QColor(), QColor(), QColor(), nullptr));
    EXPECT_EQ(button->FaceColour(), CDropBtn::kDefaultBk);
    CDropListBox* list = button->DropList()->List();
    for (const char* text : {"A", "B", "C"}) list->AddString(text);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    QSignalSpy spy(button, &CDropBtn::DropListSelect);
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5});
    ASSERT_TRUE(button->DropList()->IsShown());
    EXPECT_EQ(button->ListRect().height(), 3 * list->GetItemHeight() + 1);
    EXPECT_EQ(button->ListRect().width(), 120);
    const QRect item = list->visualItemRect(list->item(1));
    QCursor::setPos(list->viewport()->mapToGlobal(item.center()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(button->text(), "B");
    QCoreApplication::processEvents();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 77);
    EXPECT_EQ(spy[0][1].toInt(), 1);
    // There is no fixture here whose TearDown would put the cursor back.
    QCursor::setPos(0, 0);
}

}  // namespace
