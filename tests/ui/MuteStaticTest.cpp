/*
 * Drives two small controls with simulated mouse and key events and checks what they show. The
 * mute tile takes its text and colours from its on state, and a click only reports the control id,
 * leaving the owner to change the state. The password field filters typed characters but still
 * obeys editing keys.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controls/MuteStatic.h"
#include "controls/PassWordEdit.h"

namespace {

TEST(MuteStaticTest, ShowsItsStateAndReportsClicksWithoutChangingIt)
{
    CMuteStatic tile(3100);
    tile.resize(40, 20);
    tile.show();
    EXPECT_EQ(tile.ShownText(), "On");
    EXPECT_EQ(tile.ShownTextColor(), QColor(255, 255, 255));
    EXPECT_EQ(tile.ShownBkColor(), QColor(100, 105, 109));
    tile.SetOn(false);
    EXPECT_EQ(tile.ShownText(), "OFF");
    EXPECT_EQ(tile.ShownTextColor(), QColor(255, 0, 0));
    EXPECT_EQ(tile.ShownBkColor(), QColor(200, 201, 205));

    QSignalSpy clicked(&tile, &CMuteStatic::Clicked);
    QTest::mouseClick(&tile, Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 3100);
    EXPECT_FALSE(tile.IsOn());
}

TEST(MuteStaticTest, ResetTextsBringsBackOnAndOff)
{
    CMuteStatic tile(3100);
    tile.SetTexts("Live", "Muted");
    EXPECT_EQ(tile.ShownText(), "Live");
    tile.ResetTexts(7);
    EXPECT_EQ(tile.ShownText(), "On");
    tile.SetOn(false);
    EXPECT_EQ(tile.ShownText(), "OFF");
}

TEST(PassWordEditTest, TakesOnlyAsciiLettersDigitsAndBackspace)
{
    CPassWordEdit edit;
    edit.show();
    QTest::keyClicks(&edit, "a-1 B_");
    EXPECT_EQ(edit.text(), "a1B");
    // Sent as hand-built events because these characters arrive as text without a usable key code,
    // so the filter has to judge the text itself.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("é"));
    QCoreApplication::sendEvent(&edit, &accented);
    QKeyEvent control(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x07)));
    QCoreApplication::sendEvent(&edit, &control);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);  // a control character as well
    EXPECT_EQ(edit.text(), "a1B");
    // From "a1B", Backspace leaves "a1", Left puts the cursor before the 1 and Delete removes it.
    // The filter must therefore let keys without printable text through.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "a");
}

}  // namespace
