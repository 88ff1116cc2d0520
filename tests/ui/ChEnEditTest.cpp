/*
 * Checks what a length-limited edit accepts from typing, input methods, the clipboard and program
 * code, in two settings. The NameEdit fixture refuses characters beyond ASCII and limits the text
 * to 13, while the plain tests leave double-byte characters allowed and count them as two bytes.
 * User input is filtered and cut to the limit, whereas text set by the program is shown as it is.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include "controls/ChEnEdit.h"

namespace {

// Types each character as a key with that text; QTest's own typing knows ASCII only.
void Type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // Characters beyond ASCII have no key code of their own here, so they travel in the
        // event's text under Key_unknown. sendEvent delivers at once, so the edit has changed by
        // the time Type returns and the event may live on the stack.
        QKeyEvent press(QEvent::KeyPress, c.unicode() < 0x80 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown,
                        Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

class NameEdit : public testing::Test {
protected:
    void SetUp() override
    {
        m_Edit.AllowDoubleByte(false);
        m_Edit.LimitText(13);
        m_Edit.show();
    }
    void Paste(const QString& text)
    {
        // Goes through the application's real clipboard and the Ctrl+V shortcut, so the edit's own
        // paste handling is what runs.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&m_Edit, Qt::Key_V, Qt::ControlModifier);
    }
    void Compose(const QString& text)
    {
        QInputMethodEvent event;
        // A commit string without any preedit text is how an input method hands over finished
        // characters; no key event is involved.
        event.setCommitString(text);
        QCoreApplication::sendEvent(&m_Edit, &event);
    }
    CChEnEdit m_Edit{2726};
};

TEST_F(NameEdit, TakesThirteenTypedAsciiCharacters)
{
    // The text has 14 characters, so the final 2 is dropped. Backspace then leaves 12, which gives
    // room for x but not for y.
    QTest::keyClicks(&m_Edit, "Front stage 12");
    EXPECT_EQ(m_Edit.text(), "Front stage 1");
    QTest::keyClick(&m_Edit, Qt::Key_Backspace);
    QTest::keyClicks(&m_Edit, "xy");
    EXPECT_EQ(m_Edit.text(), "Front stage x");
}

TEST_F(NameEdit, RefusesTypedAndComposedCharactersBeyondAscii)
{
    // Accepted and refused characters alternate, which shows that a refused one does not stop
    // those after it.
    Type(&m_Edit, QString::fromUtf8("ab中cé"));
    EXPECT_EQ(m_Edit.text(), "abc");
    Compose(QString::fromUtf8("汽车"));
    EXPECT_EQ(m_Edit.text(), "abc");
    Compose("d");
    EXPECT_EQ(m_Edit.text(), "abcd");
    EXPECT_EQ(m_Edit.cursorPosition(), 4);
}

TEST_F(NameEdit, PastedTextIsFilteredThenCutToTheLimit)
{
    struct Case {
        const char* before;
        int cursor;
        int selected;
        const char* pasted;
        const char* after;
        int cursorAfter;
    };
    // In the fourth case é, tab and newline are filtered out, leaving 12 characters. "Left" leaves
    // room for 13 - 4 = 9 of them, so 123456789 goes in at position 2 and the cursor ends at 2 + 9
    // = 11, with the tail "ft" kept.
    const Case kCases[] = {
        {"", 0, 0, "Car 中 1", "Car  1", 6},
        {"", 0, 0, "abcdefghijklmnopq", "abcdefghijklm", 13},
        {"", 0, 0, "中abcdefghijklmnop", "abcdefghijklm", 13},  // filtered first, so 13 remain
        {"Left", 2, 0, "é1\t2\n3456789xyz", "Le123456789ft", 11},
        {"Sub woofer", 4, 6, "中Bass", "Sub Bass", 8},  // replaces the selection
        {"abcdefghijklm", 13, 0, "x", "abcdefghijklm", 13},
        {"abc", 3, 0, "中文", "abc", 3},
    };
    for (const Case& c : kCases) {
        m_Edit.SetWindowText(c.before);
        m_Edit.setCursorPosition(c.cursor);
        // Zero stands for no selection and leaves the plain cursor of the line above in place.
        if (c.selected) m_Edit.setSelection(c.cursor, c.selected);
        Paste(QString::fromUtf8(c.pasted));
        EXPECT_EQ(m_Edit.text(), c.after) << c.pasted;
        EXPECT_EQ(m_Edit.cursorPosition(), c.cursorAfter) << c.pasted;
    }
}

TEST_F(NameEdit, ANameFromTheDeviceIsShownWholeAndKeptWhileEditing)
{
    const QString stored = QString::fromLatin1("Caf\xE9 front 12345");  // 16 characters, one beyond ASCII
    // Neither the ASCII filter nor the limit of 13 applies to text set by the program, so a longer
    // stored name is not damaged by being displayed.
    m_Edit.SetWindowText(stored);
    EXPECT_EQ(m_Edit.text(), stored);
    m_Edit.setCursorPosition(4);
    QTest::keyClicks(&m_Edit, "x");  // no room
    EXPECT_EQ(m_Edit.text(), stored);
    QTest::keyClick(&m_Edit, Qt::Key_End);
    // Four deletions take 16 characters down to 12, one below the limit, so a single 9 fits again.
    // The é typed by nobody stays.
    for (int k = 0; k < 4; ++k) QTest::keyClick(&m_Edit, Qt::Key_Backspace);
    QTest::keyClicks(&m_Edit, "9");
    EXPECT_EQ(m_Edit.text(), QString::fromLatin1("Caf\xE9 front 19"));
}

TEST(ChEnEditTest, DoubleByteCharactersStartAtEvenByteOffsets)
{
    CChEnEdit edit(1);
    edit.show();
    // Three single bytes put the next character at offset 3, so a space is inserted and 中 starts
    // at 4. 文 then starts at 6 without one, and the length is 3 + 1 + 2 + 2 = 8.
    QTest::keyClicks(&edit, "abc");
    Type(&edit, QString::fromUtf8("中"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("abc 中"));
    Type(&edit, QString::fromUtf8("文"));  // already even
    EXPECT_EQ(edit.text(), QString::fromUtf8("abc 中文"));
    EXPECT_EQ(CChEnEdit::ByteLength(edit.text()), 8);

    struct Case {
        const char* before;
        const char* after;
    };
    // Each inserted space shifts what follows: in "a中b文" 中 moves to offset 2, b sits at 4, and 文
    // would start at 5, so it needs a space of its own.
    const Case kCases[] = {
        {"a中", "a 中"}, {"ab中", "ab中"}, {"中a文b", "中a 文b"}, {"abc", "abc"}, {"a中b文", "a 中b 文"},
    };
    for (const Case& c : kCases) {
        edit.SetWindowText(QString::fromUtf8(c.before));
        // The event is sent directly, so the alignment on losing focus runs without a second
        // widget to take the focus.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(&edit, &out);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.after)) << c.before;
    }
}

TEST(ChEnEditTest, TheLimitCountsDoubleByteCharactersTwice)
{
    CChEnEdit edit(1);
    // 中文 uses 4 of 5 bytes, so 字 with its 2 bytes is refused although one byte is free. The letter
    // a then fills that byte and b finds no room.
    edit.LimitText(5);
    edit.show();
    Type(&edit, QString::fromUtf8("中文字"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("中文"));
    QTest::keyClicks(&edit, "ab");
    EXPECT_EQ(edit.text(), QString::fromUtf8("中文a"));
}

}  // namespace
